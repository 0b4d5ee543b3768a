#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quor::detail {

// The line rules of ".anm" files: carriage returns dropped, a tab counts as four spaces, blank lines
// skipped everywhere, and the end of the text ends the last line. Past the end, lines are empty.
class AnimationLineReader {
 public:
  explicit AnimationLineReader(std::string_view data) : text(data) {}

  std::string NextLine();
  bool AtEnd() const { return position >= text.size(); }

 private:
  std::string_view text;
  size_t position = 0;
};

// Cuts a line at spaces, a run of spaces counting as one separator. A line that starts with a space
// gets an empty first field; trailing spaces add none.
std::vector<std::string> SplitFields(const std::string& line);

// The C library's reading of numbers: leading blanks skipped, trailing text ignored, unreadable text
// 0. Values beyond the type's range, infinities and NaN also read as 0: no animation needs them and
// they would only poison the drawing.
int32_t ReadInt(const std::string& field);
float ReadFloat(const std::string& field);

}  // namespace Quor::detail
