/*
 * TextToInt is checked on narrow text and on a UTF-16 copy of the same text. Both must give the
 * same value and the same whole flag, and each expected value is itself checked against strtol
 * clamped to the int32_t range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "game/data/TextNumber.h"

// Every file of the game, narrow or UTF-16, reads its integers through one reader, which must give what the
// C library gives, held at the ends of the 32-bit range.
TEST(TextNumberTest, ReadsIntegersLikeTheCLibraryButHoldsThemInRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    std::string text;
    int32_t value;
    bool whole;
  };
  // whole is true only when every character after optional leading space is used by an in-range
  // decimal number. Trailing letters, a lone sign, hex and overflow all clear it; overflow still
  // yields the clamped end. The embedded-NUL case stops at the NUL, so "12" counts as whole.
  const Case cases[] = {
      {"42", 42, true},
      {"  -17abc", -17, false},
      {"+8", 8, true},
      {"abc", 0, false},
      {"", 0, false},
      {"- 5", 0, false},
      {"-", 0, false},
      {" 7\t\r\n", 7, true},
      {"\v\f9", 9, true},
      {"9\v", 9, false},
      {"0x10", 0, false},
      {"2147483647", kMax, true},
      {"2147483648", kMax, false},
      {"-2147483648", kMin, true},
      {"-2147483649", kMin, false},
      {"-99999999999999999999999", kMin, false},
      {"99999999999999999999999", kMax, false},
      {std::string("12\0 x", 5), 12, true},
      {"\xC0"
       "5",
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Whether long is 32 or 64 bits, "2147483648" ends at kMax after the clamp, so the table holds
    // on either platform.
    const long expected = std::strtol(c.text.c_str(), nullptr, 10);
    EXPECT_EQ(c.value, std::clamp<long>(expected, kMin, kMax)) << "the table itself follows strtol";
    const CTextNumber<int32_t> narrow = TextToInt(c.text);
    EXPECT_EQ(narrow.value, c.value);
    EXPECT_EQ(narrow.whole, c.whole);
    // Each char becomes one char16_t unit, so the wide copy keeps the embedded NUL and the same
    // length as the narrow text.
    const CTextNumber<int32_t> wide = TextToInt(std::u16string(c.text.begin(), c.text.end()));
    EXPECT_EQ(wide.value, c.value);
    EXPECT_EQ(wide.whole, c.whole);
  }
}
