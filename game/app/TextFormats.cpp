/*
 * Formats numbers and minute:second times with snprintf, then widens the ASCII result byte by byte
 * into UTF-16. It also splices a number into a text at the text's first "%i".
 */
#include "game/app/TextFormats.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::u16string_view kNumberCode = u"%i";

// The C library writes the digits; they are ASCII, so widening them is exact.
std::u16string Widen(const char* ascii) {
  return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

}  // namespace

std::u16string FormatNumber(int32_t value) {
  // The longest int32, "-2147483648", takes 11 characters plus the terminator, so 16 always fits.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%i", static_cast<int>(value));
  return Widen(digits);
}

std::u16string FormatTime(int32_t minutes, int32_t seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%i:%.2i", static_cast<int>(minutes), static_cast<int>(seconds));
  return Widen(time);
}

std::u16string FormatText(std::u16string_view format, int32_t value) {
  std::u16string text(format);
  const size_t code = text.find(kNumberCode);
  // Only the first code is replaced, so "Level %i" with 4 gives "Level 4". A format without the
  // code comes back unchanged.
  if (code != std::u16string::npos) text.replace(code, kNumberCode.size(), FormatNumber(value));
  return text;
}
