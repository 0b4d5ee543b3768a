/*
 * Tests the reading and writing of the profiles XML. ParseProfilesXml turns a document into
 * players and hall-of-fame entries, or into nothing when the text is not a well-formed document,
 * and FormatProfilesXml writes them out. The tests show which elements and attributes the reader
 * takes, how bad numbers are bounded, and which values the writer drops so that its output still
 * reads back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/players/detail/ProfilesXml.h"

TEST(ProfilesXmlTest, ReadsPlayersAndTheHallOfFameByTheFileRules) {
  // A medal child's key is its element name past the first six characters, whatever they are, and
  // a child with nothing past them is skipped. Its level_scores attribute is the score and every
  // other attribute is a mark. The hall-of-fame name is a list of character codes, so "66 111 98"
  // reads as Bob, and a count that does not read, such as bronze="abc", becomes 0.
  const std::optional<CProfilesXml> content = ParseProfilesXml(R"(<?xml version="1.0" ?>
<anything>
  <user time_to_boss="7" level="4" difficult="0">
    <medals>
      <level_12 level_scores="900" medal_0="award_level_gold" other="level_complete_flag"/>
      <xxxxxx3 medal_5="award_rich_man_bronze"/>
      <level_ medal_0="ignored"/>
      <level medal_0="ignored"/>
      <level_-1 medal_0="dialog_on_hall_of_fame"/>
    </medals>
    <medals><level_9 medal_0="second medals element is not read"/></medals>
  </user>
  <hall_of_fame>
    <result scores="5000" gold="2" silver="1" bronze="abc" name="66  111 98 "/>
    <result/>
  </hall_of_fame>
  <player level="oops" difficult="9"/>
  <hall_of_fame><result scores="1"/></hall_of_fame>
</anything>)");
  ASSERT_TRUE(content);
  ASSERT_EQ(content->players.size(), 2u) << "every root child but the hall of fame is a player";
  const CPlayerProfile& first = content->players[0];
  // Names are not read from this XML; every parsed player carries the name dummy.
  EXPECT_EQ(first.name, u"dummy");
  EXPECT_EQ(first.timeToBoss, 7);
  EXPECT_EQ(first.level, 4);
  EXPECT_EQ(first.difficulty, 0);
  const std::map<std::string, std::set<std::string>> medals = {
      {"12", {"award_level_gold", "level_complete_flag"}},
      {"3", {"award_rich_man_bronze"}},
      {"-1", {"dialog_on_hall_of_fame"}}};
  EXPECT_EQ(first.medals, medals);
  EXPECT_EQ(first.levelScores, (std::map<std::string, int32_t>{{"12", 900}}));

  const CPlayerProfile& second = content->players[1];
  EXPECT_EQ(second.level, 1) << "an unreadable level reads as 0, and level 1 is always open";
  EXPECT_EQ(second.difficulty, 2) << "difficulties are held to 0..2";
  EXPECT_TRUE(second.medals.empty());

  ASSERT_EQ(content->hallOfFame.size(), 2u) << "only the first hall of fame is read, unsorted";
  EXPECT_EQ(content->hallOfFame[0], (CHallOfFameEntry{5000, u"Bob", 2, 1, 0}));
  EXPECT_EQ(content->hallOfFame[1], CHallOfFameEntry{}) << "a bare result keeps the defaults";
}

TEST(ProfilesXmlTest, TextThatIsNoDocumentIsUnreadable) {
  const std::string valid = FormatProfilesXml({CPlayerProfile{}}, {});
  // Each case must fail to parse: no text, half of a valid document, a declaration with no
  // element, text without markup, UTF-16 bytes, and an end tag that does not match its start tag.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"declaration only", "<?xml version=\"1.0\" ?>"},
      {"plain text", "profiles"},
      {"UTF-16", std::string("<\0r\0o\0o\0t\0/\0>\0", 14)},
      {"mismatched end", "<root><user></root>"},
  };
  for (const auto& [name, text] : cases) EXPECT_FALSE(ParseProfilesXml(text)) << name;
  EXPECT_TRUE(ParseProfilesXml("\xEF\xBB\xBF" + valid)) << "a UTF-8 byte-order mark is skipped";
}

TEST(ProfilesXmlTest, WritesWhatReadsBackAndNothingThatWouldBreakTheFile) {
  CPlayerProfile player;
  // The extreme values check that numbers and escaped text survive: the int32 minimum, a mark with
  // XML special characters, a tab and a byte that is not valid UTF-8, and a level whose set of
  // marks is empty.
  player.timeToBoss = std::numeric_limits<int32_t>::min();
  player.medals["5"] = {"award_level_silver", "odd <&\"'> mark\t\xC0"};
  player.medals["7"] = {};
  player.levelScores["5"] = 120;
  const CHallOfFameEntry entry{std::numeric_limits<int32_t>::max(), u"Zo\u00eb \U0001F600", 1, 2, 3};
  std::optional<CProfilesXml> content = ParseProfilesXml(FormatProfilesXml({player}, {entry}));
  ASSERT_TRUE(content);
  ASSERT_EQ(content->players.size(), 1u);
  // The name is not stored, so the expected profile takes the name the reader gives.
  player.name = u"dummy";
  EXPECT_EQ(content->players[0], player);
  EXPECT_EQ(content->hallOfFame, std::vector<CHallOfFameEntry>{entry});

  // The XML library writes "&#x" through unescaped, and a key with a space cannot name an element.
  CPlayerProfile hostile;
  hostile.medals["1"] = {"&#xZZ", "good"};
  hostile.medals["a b"] = {"x"};
  content = ParseProfilesXml(FormatProfilesXml({hostile}, {}));
  ASSERT_TRUE(content);
  // The writer leaves out the mark that starts with &#x and the key with a space, and keeps the
  // rest of level 1.
  EXPECT_EQ(content->players[0].medals, (std::map<std::string, std::set<std::string>>{{"1", {"good"}}}));
}
