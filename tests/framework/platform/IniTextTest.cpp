/*
 * Tests the text layer under IniRegistry: FormatIni turns a RegistryTable into INI text, and
 * ParseIni fills a table from text and returns how many lines it skipped. RoundTrip chains the two
 * and requires zero skipped lines, so each case passed through it shows that the formatter escapes
 * whatever the parser would misread. Further tests pin the exact line format, tolerance of
 * hand-edited files, and the skipping of damaged lines and headers. They also cover the
 * IsWritableKey and IsWritableValue checks, and RegistryTable's case-insensitive matching, which
 * keeps the first spelling and the insertion order.
 */
#include <gtest/gtest.h>

#include "framework/platform/detail/IniText.h"

namespace Quor::Platform::detail {

namespace {

// Builds a binary value by setting its fields one by one.
RegistryValue Binary(std::vector<uint8_t> bytes) {
  RegistryValue value;
  value.type = RegistryValue::Type::Binary;
  value.bytes = std::move(bytes);
  return value;
}

// Writes the table out and reads it back into a new one, which must hold the same values.
RegistryTable RoundTrip(const RegistryTable& table) {
  RegistryTable read;
  // FormatIni is called a second time only for the failure message, so the text the parser
  // rejected is printed.
  EXPECT_EQ(ParseIni(FormatIni(table), read), 0u) << FormatIni(table);
  return read;
}

}  // namespace

TEST(IniTextTest, StringsSurviveARoundTrip) {
  // Each string holds something the format could mistake for syntax: separators, header brackets,
  // escape-like text, comment markers, blanks at the edges, a NUL byte and control bytes; the NUL
  // case passes an explicit length of 10 because a plain literal would end at the NUL.
  const std::string cases[] = {
      "",
      "plain",
      "a = b = c",
      "[SOFTWARE\\Other]",
      "ends with ]",
      "line\nbreak\r\nand more",
      "back\\slash and \\n literally",
      "\\x41 is not an escape here",
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x9C\x93 \xD0\x9F\xD1\x80\xD0\xB8",
      "  leading and trailing blanks  ",
      "\ttabs\t",
      "; looks like a comment",
      "# looks like a comment",
      "string:nested type",
      std::string("nul\0inside", 10),
      "control \x01 and \x7F",
  };
  for (const std::string& text : cases) {
    RegistryTable table;
    table.Set("SOFTWARE\\Zundo", "Text", RegistryValue::FromString(text));
    const RegistryTable readBack = RoundTrip(table);
    const RegistryValue* read = readBack.Find("SOFTWARE\\Zundo", "Text");
    ASSERT_NE(read, nullptr) << text;
    // On a mismatch the formatted file is printed, which shows how the string was escaped.
    EXPECT_EQ(*read, RegistryValue::FromString(text)) << FormatIni(table);
  }
}

TEST(IniTextTest, NamesSurviveARoundTrip) {
  // Each name must still be found after the round trip: names with '=', a leading bracket or
  // comment marker, blanks at the edges, a backslash, a newline, or nothing at all; each char
  // pointer is copied into a std::string.
  for (const std::string name :
       {"MusicVolume", "a=b", "[bracket", ";semicolon", "#hash", " blank ", "back\\slash", "new\nline", ""}) {
    RegistryTable table;
    table.Set("SOFTWARE\\Zundo", name, RegistryValue::FromDWord(7));
    const RegistryTable readBack = RoundTrip(table);
    const RegistryValue* read = readBack.Find("SOFTWARE\\Zundo", name);
    ASSERT_NE(read, nullptr) << FormatIni(table);
    EXPECT_EQ(read->AsDWord(), 7u);
  }
}

TEST(IniTextTest, NumbersAndBinariesSurviveARoundTrip) {
  std::vector<uint8_t> everyByte;
  // Covers all 256 byte values, so every hex pair from 00 to ff passes through the binary form.
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<uint8_t>(byte));
  RegistryTable table;
  table.Set("SOFTWARE\\Zundo", "Zero", RegistryValue::FromDWord(0));
  // 0 and 0xFFFFFFFF are the two ends of the DWord range.
  table.Set("SOFTWARE\\Zundo", "Max", RegistryValue::FromDWord(0xFFFFFFFF));
  // An empty binary must come back as a present value with no bytes, not as a missing one.
  table.Set("SOFTWARE\\Zundo\\Test3D", "Empty", Binary({}));
  table.Set("SOFTWARE\\Zundo\\Test3D", "EveryByte", Binary(everyByte));
  const RegistryTable read = RoundTrip(table);
  EXPECT_EQ(read.Find("SOFTWARE\\Zundo", "Zero")->AsDWord(), 0u);
  EXPECT_EQ(read.Find("SOFTWARE\\Zundo", "Max")->AsDWord(), 0xFFFFFFFFu);
  EXPECT_EQ(*read.Find("SOFTWARE\\Zundo\\Test3D", "Empty"), Binary({}));
  EXPECT_EQ(*read.Find("SOFTWARE\\Zundo\\Test3D", "EveryByte"), Binary(everyByte));
}

TEST(IniTextTest, WritesOneReadableLinePerValue) {
  RegistryTable table;
  table.Set("SOFTWARE\\Zundo", "MusicVolume", RegistryValue::FromDWord(80));
  table.Set("SOFTWARE\\Zundo", "Name", RegistryValue::FromString("a\\b\nc"));
  table.Set("SOFTWARE\\Zundo\\Test3D", "Data", Binary({0x0A, 0xFF}));
  const std::string text = FormatIni(table);
  // In strings a backslash is written as two backslashes and a newline as backslash-n; the C++
  // literal doubles each backslash again.
  EXPECT_NE(text.find("[SOFTWARE\\Zundo]\nMusicVolume = dword:80\nName = string:a\\\\b\\nc\n"),
            std::string::npos)
      << text;
  // Binary values are written as two lowercase hex digits per byte: 0x0A and 0xFF become 0aff.
  EXPECT_NE(text.find("[SOFTWARE\\Zundo\\Test3D]\nData = binary:0aff\n"), std::string::npos) << text;
}

TEST(IniTextTest, ReadsHandWrittenFiles) {
  RegistryTable table;
  // The input is written by hand: CRLF line endings, comment lines starting with ';' or '#', a
  // blank line, blanks around the header, the '=' and the value, and type names in mixed case.
  const size_t skipped = ParseIni(
      "; comment\r\n# another\r\n\r\n  [SOFTWARE\\Zundo]  \r\n  MusicVolume=dword: 80 \r\n"
      "Title =  STRING:  Zundo\\x20 \r\nData = Binary:0A0b\r\nMusicVolume = dword:70\r\n",
      table);
  EXPECT_EQ(skipped, 0u);
  EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "MusicVolume")->AsDWord(), 70u);  // the last line wins
  // Blanks after "STRING:" and at the end of the line are trimmed, so a trailing space survives
  // only as the \x20 escape.
  EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "Title")->AsString(), "Zundo ");
  EXPECT_EQ(*table.Find("SOFTWARE\\Zundo", "Data"), Binary({0x0A, 0x0B}));
}

TEST(IniTextTest, DamagedLinesAreSkippedAndTheRestIsRead) {
  // Each line breaks one rule: a missing '=', an empty, non-decimal, negative, hex or out-of-range
  // dword (4294967296 is one past the maximum), an unknown or missing type, a bad or unfinished
  // escape, an odd-length or non-hex binary, a name ending in a lone backslash, garbage bytes, and
  // a bare '='.
  const std::string broken[] = {
      "Broken dword:1",
      "Broken = dword:",
      "Broken = dword:12x",
      "Broken = dword:4294967296",
      "Broken = dword:-1",
      "Broken = dword:0x10",
      "Broken = qword:1",
      "Broken = 42",
      "Broken = string:bad \\q escape",
      "Broken = string:ends in \\",
      "Broken = string:short \\x4",
      "Broken = binary:abc",
      "Broken = binary:zz",
      "Broken\\ = dword:1",
      "\x01\x02\xFF\xFE garbage",
      "=",
  };
  for (const std::string& line : broken) {
    RegistryTable table;
    const size_t skipped =
        ParseIni("[SOFTWARE\\Zundo]\nBefore = dword:1\n" + line + "\nAfter = string:kept\n", table);
    EXPECT_EQ(skipped, 1u) << line;
    EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "Before")->AsDWord(), 1u) << line;
    EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "After")->AsString(), "kept") << line;
    // No entry named Broken may appear, not even a partial one.
    EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "Broken"), nullptr) << line;
  }
}

TEST(IniTextTest, LinesOutsideAGoodHeaderAreSkipped) {
  RegistryTable table;
  // Three lines are lost: the entry before any header, the unclosed header, and the entry under
  // it; the next good header resumes reading.
  const size_t skipped = ParseIni(
      "Orphan = dword:1\n[SOFTWARE\\Zundo]\nKept = dword:2\n[SOFTWARE\\Broken\nLost = dword:3\n"
      "[SOFTWARE\\Zundo\\Test3D]\nAlsoKept = dword:4\n",
      table);
  EXPECT_EQ(skipped, 3u);
  EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "Kept")->AsDWord(), 2u);
  EXPECT_EQ(table.Find("SOFTWARE\\Zundo\\Test3D", "AlsoKept")->AsDWord(), 4u);
  // The entry after the bad header is kept neither under the previous section nor under the broken
  // one.
  EXPECT_EQ(table.Find("SOFTWARE\\Zundo", "Lost"), nullptr);
  EXPECT_EQ(table.Find("SOFTWARE\\Broken", "Lost"), nullptr);
  EXPECT_EQ(table.Find("", "Orphan"), nullptr);
}

TEST(IniTextTest, KeysThatAHeaderCannotHoldAreRefused) {
  // Header text may be empty or contain ']', but not line breaks, tabs, or blanks at either end.
  for (const char* key : {"SOFTWARE\\Zundo", "SOFTWARE\\Zundo\\Test3D", "", "with ] bracket"})
    EXPECT_TRUE(IsWritableKey(key)) << key;
  for (const char* key : {"new\nline", "carriage\rreturn", " leading", "trailing ", "tab\tinside"})
    EXPECT_FALSE(IsWritableKey(key)) << key;
  EXPECT_TRUE(IsWritableValue(RegistryValue::FromDWord(1)));
  // A DWord must have exactly four bytes to be writable.
  RegistryValue shortDWord{RegistryValue::Type::DWord, {1, 2, 3}};
  EXPECT_FALSE(IsWritableValue(shortDWord));
}

TEST(RegistryTableTest, KeepsTheFirstSpellingAndOrder) {
  RegistryTable table;
  EXPECT_TRUE(table.Set("SOFTWARE\\Zundo", "MusicVolume", RegistryValue::FromDWord(1)));
  // Set returns true when it stores a new or changed value, and false when the value is already
  // equal, as the third call shows.
  EXPECT_TRUE(table.Set("software\\zundo", "musicvolume", RegistryValue::FromDWord(2)));
  EXPECT_FALSE(table.Set("SOFTWARE\\ZUNDO", "MUSICVOLUME", RegistryValue::FromDWord(2)));
  ASSERT_EQ(table.Sections().size(), 1u);
  // The key and the name keep the spelling of the first Set.
  EXPECT_EQ(table.Sections()[0].key, "SOFTWARE\\Zundo");
  ASSERT_EQ(table.Sections()[0].entries.size(), 1u);
  EXPECT_EQ(table.Sections()[0].entries[0].name, "MusicVolume");
  EXPECT_EQ(table.Find("Software\\Zundo", "musicVOLUME")->AsDWord(), 2u);
  // Removing the only entry also drops its section, and a second Remove finds nothing and returns
  // false.
  EXPECT_TRUE(table.Remove("SOFTWARE\\zundo", "MusicVolume"));
  EXPECT_FALSE(table.Remove("SOFTWARE\\zundo", "MusicVolume"));
  EXPECT_TRUE(table.Sections().empty());
}

TEST(RegistryTableTest, CaseFoldingCoversAsciiLettersOnly) {
  // Only ASCII letters fold: a trailing blank breaks equality, and '[' and '{', which differ by
  // the same 0x20 bit as letter cases, stay different.
  EXPECT_TRUE(EqualsIgnoringCase("Test3D", "TEST3d"));
  EXPECT_FALSE(EqualsIgnoringCase("Test3D", "Test3D "));
  EXPECT_FALSE(EqualsIgnoringCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä stay different
  EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
}

}  // namespace Quor::Platform::detail
