#pragma once

#include <string>

// A number read from data text the way the C library reads it (strtol, strtod): leading blanks are
// skipped, the longest number-looking prefix counts and text that starts with no number reads as 0.
// `whole` tells whether the text was exactly one number (blanks around it allowed) within range, so
// readers can point out values that were not what their author meant.
template <typename T>
struct CTextNumber {
  T value{};
  bool whole = false;
};

// Decimal only ("0x10" reads as 0); values beyond the 32-bit range saturate.
CTextNumber<int> TextToInt(const std::string& text);
// Also accepts what strtod accepts, among it exponents, hexadecimal floats, "inf" and "nan".
CTextNumber<double> TextToDouble(const std::string& text);
