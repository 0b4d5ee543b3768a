/*
 * Tests the player-names file. FormatProfileNames writes the current player's name and then each
 * player's name as wide text. ParseProfileNames reads back the current name, the list of names and
 * whether the file ended with a line break. Named builds bare profiles that carry only a name.
 */
#include <gtest/gtest.h>

#include "game/players/detail/ProfileNames.h"
#include "tests/game/players/PlayersTestSupport.h"

namespace {

std::vector<CPlayerProfile> Named(const std::vector<std::u16string>& names) {
  std::vector<CPlayerProfile> players;
  for (const std::u16string& name : names) {
    CPlayerProfile& player = players.emplace_back();
    player.name = name;
  }
  return players;
}

}  // namespace

TEST(ProfileNamesTest, NamesOfEveryKindOfCharacterComeBack) {
  // Spaces at both ends, punctuation, a trailing backslash, several scripts, combining and
  // invisible marks, surrogate pairs, a lone surrogate, line breaks and a very long name must all
  // come back unchanged.
  const std::vector<std::u16string> names = {
      u"Bob",
      u"  two  spaces ",
      u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
      u"C:\\path\\",
      u"Zo\u00eb \u00c5ngstr\u00f6m",
      u"\u0416\u0443\u043a \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627",
      u"\u5c0f\u660e\u3000\u3042",
      u"e\u0301\u200d\ufeff",
      u"\U0001F600\U0001D11E",
      u"two\nlines",
      u"\r",
      u"ends in\r",
      u"\u00a0\u2028\u0085",
      std::u16string(1, char16_t{0xD800}) + u"lone",
      u"10,000 characters: " + std::u16string(10'000, u'\u00e9'),
  };
  const std::string bytes = FormatProfileNames(u"Zo\u00eb \u00c5ngstr\u00f6m", Named(names));
  const CProfileNames read = ParseProfileNames(bytes);
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.current, u"Zo\u00eb \u00c5ngstr\u00f6m");
  EXPECT_EQ(read.players, names);
  // The first four bytes are Z and o in little-endian order, with nothing before them.
  EXPECT_EQ(bytes.substr(0, 4), std::string("Z\0o\0", 4)) << "no byte-order mark";
}

TEST(ProfileNamesTest, TheFormatsOwnRulesApplyToBackslashNAndTabs) {
  // Here the format's own rules win over a faithful round trip: a written backslash-n comes back
  // as a line break, a tab as four spaces, and an empty name as a single space.
  const CProfileNames read = ParseProfileNames(FormatProfileNames(u"", Named({u"a\\nb", u"tab\there", u""})));
  EXPECT_EQ(read.current, u" ") << "an empty line would be skipped and every name would move up";
  EXPECT_EQ(read.players, (std::vector<std::u16string>{u"a\nb", u"tab    here", u" "}));
}

TEST(ProfileNamesTest, ReadsFilesOfTheGameWithTheWideLineReader) {
  // The line reader drops the leading empty lines, the CRLF ending and the blank line, which makes
  // Ann current. "Bob\nJr" becomes a name with a line break in it, and the tab before Cy becomes
  // four spaces.
  const CProfileNames read = ParseProfileNames(LittleEndian(u"\n\nAnn\r\n\nBob\\nJr\n\tCy\nDee"));
  EXPECT_EQ(read.current, u"Ann");
  EXPECT_EQ(read.players, (std::vector<std::u16string>{u"Bob\nJr", u"    Cy", u"Dee"}));
  EXPECT_FALSE(read.complete) << "the last line has no line break";
  // Empty input gives an empty current name.
  EXPECT_EQ(ParseProfileNames("").current, u"");
}
