#include "game/data/TextNumber.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

bool OnlyBlanksFrom(const char* rest) {
  while (*rest == ' ' || *rest == '\t' || *rest == '\n' || *rest == '\r') ++rest;
  return *rest == '\0';
}

}  // namespace

CTextNumber<int> TextToInt(const std::string& text) {
  const char* const start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(start, &end, 10);
  const bool overflowed = errno == ERANGE || parsed > INT_MAX || parsed < INT_MIN;
  CTextNumber<int> result;
  result.value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
  result.whole = end != start && !overflowed && OnlyBlanksFrom(end);
  return result;
}

CTextNumber<double> TextToDouble(const std::string& text) {
  const char* const start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(start, &end);
  CTextNumber<double> result;
  result.value = parsed;
  // ERANGE also flags underflow to a tiny value, which is harmless; only overflow is out of range.
  const bool overflowed = errno == ERANGE && (parsed > 1.0 || parsed < -1.0);
  result.whole = end != start && !overflowed && OnlyBlanksFrom(end);
  return result;
}
