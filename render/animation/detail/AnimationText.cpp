/*
 * Line and number rules for ".anm" parsing: a line reader over a string view, a splitter on
 * spaces, and readers that turn unreadable or out-of-range numbers into 0, so content never makes
 * parsing fail.
 */
#include "render/animation/detail/AnimationText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Quor::detail {

std::string AnimationLineReader::NextLine() {
  std::string line;
  while (position < text.size()) {
    const char c = text[position++];
    if (c == '\n') {
      // A line feed that would end an empty line is skipped, so blank lines vanish.
      if (line.empty()) continue;
      break;
    }
    // Dropping carriage returns makes CRLF files read like LF ones.
    if (c == '\r') continue;
    if (c == '\t') {
      line.append(4, ' ');
      continue;
    }
    line.push_back(c);
  }
  return line;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t space = line.find(' ', start);
    if (space == std::string::npos) {
      fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, space - start));
    // Skips the whole run of spaces; npos means only trailing spaces were left, so no empty field
    // is added.
    start = line.find_first_not_of(' ', space);
    if (start == std::string::npos) break;
  }
  return fields;
}

int32_t ReadInt(const std::string& field) {
  // strtol sets errno only on failure, so it is cleared first.
  errno = 0;
  const long value = std::strtol(field.c_str(), nullptr, 10);
  // long may be wider than 32 bits, so the int32 range is checked separately.
  if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

float ReadFloat(const std::string& field) {
  const double value = std::strtod(field.c_str(), nullptr);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(value);
}

}  // namespace Quor::detail
