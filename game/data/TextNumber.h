#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A number read from data text the way the C library reads it (strtol, strtod): leading blanks are
// skipped, the longest number-looking prefix counts and text that starts with no number reads as 0. The
// text ends at its first zero character, as a C string does.
// `whole` tells whether the text was exactly one number (blanks around it allowed) within range, so
// readers can point out values that were not what their author meant.
template <typename T>
struct CTextNumber {
  T value{};
  bool whole = false;
};

// Every integer the game reads from its files: decimal only ("0x10" reads as 0); values beyond the 32-bit
// range stop at its ends instead of wrapping. The players' UTF-16 text files read the same way.
CTextNumber<int32_t> TextToInt(std::string_view text);
CTextNumber<int32_t> TextToInt(std::u16string_view text);
// Also accepts what strtod accepts, among it exponents, hexadecimal floats, "inf" and "nan".
CTextNumber<double> TextToDouble(const std::string& text);
