/*
 * Checks UTF-8 and UTF-16 conversion in both directions, including a four-byte character. A bad
 * byte, an overlong form, a cut sequence and a lone surrogate must each come out as U+FFFD.
 */
#include <gtest/gtest.h>

#include "framework/app/Utf.h"

namespace Quor {

TEST(UtfTest, RoundTripsAndReplacesInvalidInput) {
  const std::u16string text = u"Zundo \u0416\u00e9 \U0001F600";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u0416"), "\xD0\x96");
  EXPECT_EQ(ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(ToUtf16("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD") << "overlong forms are rejected";
  EXPECT_EQ(ToUtf16("\xD0"), u"\uFFFD") << "a cut sequence is replaced";
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD") << "a lone surrogate is replaced";
}

}  // namespace Quor
