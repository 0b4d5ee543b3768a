/*
 * Tests the text format of the best-results tables, which is wide little-endian text. Each line
 * holds a table name (big, medium or small), a player name, a score and a second number.
 * ParseBestResults builds the three tables from such bytes and FormatBestResults writes them back.
 * The round trip is also checked for names the plain line format cannot hold as they are.
 */
#include <gtest/gtest.h>

#include "game/data/TextNumber.h"
#include "game/players/detail/BestResultsFile.h"
#include "game/players/detail/WideText.h"
#include "tests/game/players/PlayersTestSupport.h"

TEST(BestResultsFileTest, ReadsLinesOfFourPiecesIntoTheirTables) {
  // Only the Ann, Bob, Cy and Eve lines are kept. "huge" names no table, "Ann Lee" splits into
  // five pieces and "big 100 20" into three, the empty line is skipped, "12x" reads as 12, and
  // Eve's too-large numbers are clamped to the int32 range.
  const CBestResultTables tables =
      ParseBestResults(LittleEndian(u"big Ann 500 61 \n"
                                    u"small   Bob  300 75\r\n"
                                    u"medium Cy 12x -4 \n"
                                    u"huge Dee 1 1 \n"
                                    u"big Ann Lee 100 20 \n"
                                    u"big 100 20 \n"
                                    u"\n"
                                    u"small Eve 99999999999999 -99999999999999 \n"));
  EXPECT_EQ(tables.big, (std::vector<CBestResult>{{500, 61, u"Ann"}}));
  EXPECT_EQ(tables.medium, (std::vector<CBestResult>{{12, -4, u"Cy"}}));
  EXPECT_EQ(tables.small,
            (std::vector<CBestResult>{{300, 75, u"Bob"}, {2147483647, -2147483647 - 1, u"Eve"}}));
  // Complete because the text ends with a line break.
  EXPECT_TRUE(tables.complete);
}

TEST(BestResultsFileTest, WritesTheLineFormatBigMediumSmall) {
  // The struct's members run small, medium, big, while the file lists big first. An empty name is
  // written as the word empty, and a name holding %20 but no space is written as it stands, with
  // no leading zero on its score.
  const CBestResultTables tables{{{300, 75, u"Bob"}}, {{0, 0, u""}}, {{-5, 9, u"Zo\u00eb%20"}}};
  EXPECT_EQ(FormatBestResults(tables),
            LittleEndian(u"big Zo\u00eb%20 -5 9 \nmedium empty 0 0 \nsmall Bob 300 75 \n"));
}

// A name with a space is written escaped, with a leading zero on its score to say so. Every such line still
// splits into four pieces whose score reads as the number, so readers of the plain format keep the entry.
TEST(BestResultsFileTest, NamesWithSpacesSurviveAndStayFourPieces) {
  const std::u16string names[] = {u"Ann Lee", u" lead", u"trail ",     u"a  b",    u" ",
                                  u"50% off", u"%41 x", u"two\nlines", u"cr\r lf", u"\U0001F600 \u00e9"};
  for (const int32_t score : {0, 120, -7}) {
    CBestResultTables tables;
    for (const std::u16string& name : names) tables.big.push_back({score, 33, name});
    const std::string bytes = FormatBestResults(tables);
    EXPECT_EQ(ParseBestResults(bytes).big, tables.big) << score;
    const std::u16string text = DecodeStoreText(bytes).text;
    for (const std::u16string_view line : SplitWideLines(text)) {
      std::vector<std::u16string> pieces;
      size_t start = 0;
      // Splits on single spaces and drops empty pieces, as a reader of the plain format would;
      // "big Ann%20Lee 0120 33 " gives four pieces.
      for (size_t space = line.find(u' '); start < line.size(); space = line.find(u' ', start)) {
        if (space == std::u16string_view::npos) space = line.size();
        if (space > start) pieces.emplace_back(line.substr(start, space - start));
        start = space + 1;
      }
      ASSERT_EQ(pieces.size(), 4u);
      // A marked score such as 0120 must still read as the plain number, here 120.
      EXPECT_EQ(TextToInt(pieces[2]).value, score);
    }
  }
  EXPECT_EQ(FormatBestResults({{}, {}, {{120, 33, u"Ann Lee"}}}), LittleEndian(u"big Ann%20Lee 0120 33 \n"));
  EXPECT_EQ(ParseBestResults(LittleEndian(u"small Ann%20Lee 120 33 \n")).small[0].name, u"Ann%20Lee")
      << "without the sign a name is taken as written";
}
