/*
 * Tests how store text is decoded and encoded. DecodeStoreText accepts little-endian UTF-16
 * without a mark, UTF-16 with a mark in either byte order, and UTF-8 with or without a mark, and
 * it reports whether the text ended cleanly. EncodeStoreText writes little-endian UTF-16 with no
 * mark. The wide line readers then split such text into lines.
 */
#include <gtest/gtest.h>

#include "game/players/detail/WideText.h"
#include "tests/game/players/PlayersTestSupport.h"

TEST(WideTextTest, DecodesLittleEndianWithoutByteOrderMark) {
  const CDecodedText decoded = DecodeStoreText(LittleEndian(u"Zo\u00eb \u0416\U0001F600\n"));
  EXPECT_EQ(decoded.text, u"Zo\u00eb \u0416\U0001F600\n");
  EXPECT_TRUE(decoded.complete);
  EXPECT_EQ(EncodeStoreText(u"A\u0416\n"), std::string("A\0\x16\x04\n\0", 6))
      << "no byte-order mark is written";
}

TEST(WideTextTest, ReadsFilesConvertedByHand) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool complete;
  };
  // complete turns false for a trailing odd byte, a missing final line break, or broken UTF-8,
  // where the bad byte becomes U+FFFD. Empty text counts as complete.
  const Case cases[] = {
      {"byte-order mark", "\xFF\xFE" + LittleEndian(u"Ann\n"), u"Ann\n", true},
      {"big-endian", std::string("\xFE\xFF\0A\x04\x16\0\n", 8), u"A\u0416\n", true},
      {"UTF-8 with mark", std::string("\xEF\xBB\xBF") + "Zo\xC3\xAB\n", u"Zo\u00eb\n", true},
      {"UTF-8 without mark", "Bob\nAlice\n", u"Bob\nAlice\n", true},
      {"odd byte count", LittleEndian(u"Ann\n") + "x", u"Ann\n", false},
      {"no line break at the end", LittleEndian(u"Ann"), u"Ann", false},
      {"broken UTF-8 with mark", std::string("\xEF\xBB\xBF") + "a\xFF\n", u"a\uFFFD\n", false},
      {"empty", "", u"", true},
  };
  for (const Case& c : cases) {
    const CDecodedText decoded = DecodeStoreText(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.complete, c.complete) << c.name;
  }
}

TEST(WideTextTest, TheWideLineReaderSkipsEmptyLinesAndExpandsEscapesAndTabs) {
  // The empty line and the line holding only CRLF are skipped, the escaped n becomes a line break,
  // the tab becomes four spaces, a backslash-b stays as written, and the last line is kept without
  // a break.
  EXPECT_EQ(ReadWideLines(u"one\n\n\r\ntwo\\nlines\r\n\ta\\b\nlast"),
            (std::vector<std::u16string>{u"one", u"two\nlines", u"    a\\b", u"last"}));
  // In "a\r\r\n\nb\r" the first CR stays with a, the CR of the CRLF pair is dropped, the blank
  // line gives an empty view, and the final CR with no line feed after it stays.
  EXPECT_EQ(SplitWideLines(u"a\r\r\n\nb\r"), (std::vector<std::u16string_view>{u"a\r", u"", u"b\r"}))
      << "only a carriage return right before a line feed is dropped";
}
