/*
 * Tests how DecodeWideText chooses an encoding and handles line endings over a table of byte
 * strings, then ReadWideTextFile on a large file and on a missing one. A byte-order mark overrides
 * the UnmarkedText argument, which only applies to bytes without a mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files/WideTextFile.h"
#include "framework/platform/Utf.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor {
namespace {

// The string_view's length is used, so the embedded NUL bytes of the UTF-16 cases are copied too.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(WideTextFile, AByteOrderMarkDecidesTheEncodingElseTheCallerDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    UnmarkedText unmarked;
    std::u16string text;
  };
  using std::string_literals::operator""s;
  // The s suffix keeps embedded NULs in the literals; in "odd last byte" the unpaired trailing b
  // is dropped, and a mark alone decodes to nothing.
  const Case cases[] = {
      {"UTF-16LE mark",
       "\xFF\xFE"
       "A\0\x36\x04"s,
       UnmarkedText::kSingleByte, u"A\u0436"},
      {"UTF-16BE mark",
       "\xFE\xFF"
       "\0A\x04\x36"s,
       UnmarkedText::kSingleByte, u"A\u0436"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "A\xD0\xB6"s,
       UnmarkedText::kUtf16LittleEndian, u"A\u0436"},
      {"unmarked UTF-16LE", "A\0\x36\x04"s, UnmarkedText::kUtf16LittleEndian, u"A\u0436"},
      {"unmarked single bytes", "A\xE9"s, UnmarkedText::kSingleByte, u"A\u00E9"},
      {"CR LF becomes LF, a lone CR stays", "a\r\nb\rc\r\n"s, UnmarkedText::kSingleByte, u"a\nb\rc\n"},
      {"UTF-16 CR LF",
       "\xFF\xFE"
       "a\0\r\0\n\0"s,
       UnmarkedText::kSingleByte, u"a\n"},
      {"odd last byte", "a\0b"s, UnmarkedText::kUtf16LittleEndian, u"a"},
      {"only a mark", "\xFF\xFE"s, UnmarkedText::kSingleByte, u""},
      {"empty", ""s, UnmarkedText::kUtf16LittleEndian, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf8(DecodeWideText(Bytes(c.bytes), c.unmarked)), ToUtf8(c.text));
  }
}

TEST(WideTextFile, ReadsWholeFilesAndReportsMissingOnes) {
  const Platform::Testing::TempDir folder;
  std::string big = "\xFF\xFE";
  for (int i = 0; i < 20000; ++i) big += std::string{static_cast<char>('a' + i % 26), '\0'};
  Platform::Testing::WriteTextFile(folder.File("texts.txt"), big);
  const std::optional<std::u16string> text =
      ReadWideTextFile(folder.File("texts.txt"), UnmarkedText::kSingleByte);
  ASSERT_TRUE(text.has_value());
  ASSERT_EQ(text->size(), 20000u);
  // Unit 19999 is 'a' + 19999 % 26 = 'a' + 5, the letter f.
  EXPECT_EQ((*text)[19999], u'a' + 19999 % 26);
  // A missing file gives no value at all, not an empty string.
  EXPECT_FALSE(ReadWideTextFile(folder.File("missing.txt"), UnmarkedText::kSingleByte).has_value());
}

}  // namespace
}  // namespace Quor
