/*
 * Checks that ToUtf8 and ToUtf16 round-trip mixed text, and that invalid input in either direction
 * becomes U+FFFD.
 */
#include <gtest/gtest.h>

#include "framework/platform/Utf.h"

namespace Quor {

TEST(UtfTest, RoundTripsAndReplacesLoneSurrogates) {
  const std::u16string text = u"Zundo \u0416\u00e9 \U0001F600";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u0416"), "\xD0\x96");
  // The literal is split so that b is not read as part of the hex escape.
  EXPECT_EQ(ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD") << "a lone surrogate is replaced";
}

}  // namespace Quor
