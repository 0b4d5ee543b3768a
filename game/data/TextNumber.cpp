#include "game/data/TextNumber.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// What strtol skips before a number: isspace in the C locale.
template <typename Char>
bool IsSpace(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// What may follow a whole number.
template <typename Char>
bool IsBlank(Char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// strtol in base 10, narrowed to 32 bits by saturation; written out so that wide text reads alike.
template <typename Char>
CTextNumber<int32_t> ReadInt(std::basic_string_view<Char> text) {
  text = text.substr(0, text.find(Char{0}));
  size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t firstDigit = at;
  // Past 2^32 every number is beyond the range, however long it goes on.
  constexpr int64_t kBeyond = int64_t{1} << 32;
  int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    magnitude = std::min(magnitude * 10 + (text[at] - '0'), kBeyond);
  const int64_t exact = negative ? -magnitude : magnitude;
  CTextNumber<int32_t> number;
  number.value = static_cast<int32_t>(std::clamp<int64_t>(exact, INT32_MIN, INT32_MAX));
  number.whole =
      at > firstDigit && number.value == exact && std::all_of(text.begin() + at, text.end(), IsBlank<Char>);
  return number;
}

}  // namespace

CTextNumber<int32_t> TextToInt(std::string_view text) { return ReadInt(text); }

CTextNumber<int32_t> TextToInt(std::u16string_view text) { return ReadInt(text); }

CTextNumber<double> TextToDouble(const std::string& text) {
  const char* const start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(start, &end);
  CTextNumber<double> result;
  result.value = parsed;
  // ERANGE also flags underflow to a tiny value, which is harmless; only overflow is out of range.
  const bool overflowed = errno == ERANGE && (parsed > 1.0 || parsed < -1.0);
  const auto rest = std::string_view(end);
  result.whole = end != start && !overflowed && std::all_of(rest.begin(), rest.end(), IsBlank<char>);
  return result;
}
