/*
 * Feeds the level and settings readers input far outside what the game writes and checks that what
 * they build is still playable. ExpectPlayableLevel serves a base and an easy document through a
 * CXmlSource and reads them with ReadLevelDefinition. It then steps through the survival steps
 * with LoadNextSurvivalStep, checking each result with ExpectPlayable; ExpectUsableSettings does
 * the same for ReadGameSettings. The inputs are extreme values in every listed key, odd but
 * well-formed documents, a step counter at its limit, and seeded random edits of sample documents
 * made by Mutator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/data/DataPath.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelReader.h"
#include "game/data/Vocabulary.h"
#include "game/data/XmlDocument.h"

namespace {

// The only paths the CXmlSource answers; any other path the reader asks for gets no document.
const char* const kLevelPath = "data/levels/level_35.xml";
const char* const kEasyPath = "data/levels/level_35_easy.xml";

// Keys written into an adventure level's root, all set to the same extreme value at once.
const char* const kAdventureKeys[] = {"time_between_balls",
                                      "speed_multipler",
                                      "time_between_balls_then_collect_coins",
                                      "speed_multipler_then_collect_coins",
                                      "bonus_count",
                                      "snow_balls_count",
                                      "snow_ball_count_one_time",
                                      "fog_balls_count",
                                      "key_count",
                                      "magnete_ball_every_n_balls",
                                      "bomb_ball_count_one_time",
                                      "snow_ball_time_min",
                                      "snow_ball_time_max",
                                      "fog_ball_time_min",
                                      "fog_ball_time_max",
                                      "fog_time",
                                      "fog_change_spells_count",
                                      "auto_freeze_time_min",
                                      "auto_freeze_time_max",
                                      "fly_bee_spawn_time",
                                      "fly_bee_count_one_time",
                                      "fly_bee_count_one_time_prob",
                                      "boss_level",
                                      "boss_number",
                                      "boss_speed_mult",
                                      "balls_in_boss_level",
                                      "boss_uley_spawn_time",
                                      "boss_hp",
                                      "boss_pos_y",
                                      "boss_move_speed_mult",
                                      "boss_left_corner",
                                      "boss_right_corner",
                                      "boss_time_between_spells"};

// Keys written into each survival step element.
const char* const kStepKeys[] = {"points",
                                 "speed_multipler",
                                 "time_between_balls",
                                 "need_fog_ball",
                                 "bonus_balls_rate",
                                 "snow_balls_rate",
                                 "fog_balls_rate",
                                 "snow_ball_time_min",
                                 "snow_ball_time_max",
                                 "snow_ball_count_one_time",
                                 "fog_ball_time_min",
                                 "fog_ball_time_max",
                                 "fog_time",
                                 "fly_bee_spawn_time",
                                 "fly_bee_count_one_time",
                                 "fly_bee_count_one_time_prob"};

// Settings attributes of the root; map markers are not part of this list.
const char* const kSettingsKeys[] = {"damping",
                                     "friction",
                                     "elasticity",
                                     "brick_rot_speed",
                                     "fly_bee_min_speed_mult",
                                     "fly_bee_max_speed_mult",
                                     "fog_change_spell_fly_speed",
                                     "skeleton_shield_time_min",
                                     "skeleton_shield_time_max",
                                     "hall_of_fame_text_shift_gold",
                                     "hall_of_fame_text_shift_silver",
                                     "hall_of_fame_text_shift_bronze"};

// Values that defeat simple number reading: not-a-number, infinities, magnitudes beyond float and
// int32, a subnormal double, hexadecimal notation and negative zero.
const char* const kExtremeValues[] = {"nan",    "-nan", "inf",         "-inf",       "1e308",      "-1e308",
                                      "1e-320", "0",    "-2147483649", "2147483648", "0x7fffffff", "-0"};

// Realistic documents for Mutator to damage, covering the adventure root, need balls, locked
// bricks, bonus slots, frozen lines and survival steps.
const char* const kSampleAdventure =
    "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n"
    "<level board_size=\"big\" background=\"background_03\" music=\"music/theme.ogg\" "
    "music2=\"music/two.ogg\"\n"
    " next_level=\"data/levels/level_4.xml\" start_dialog=\"data/dialogs/dialog_1.xml\" start_tip=\"2 260 "
    "185 t\"\n"
    " time_between_balls=\"2.5\" speed_multipler=\"1.2\" bonus_count=\"5\" snow_balls_count=\"3\"\n"
    " snow_ball_count_one_time=\"2\" fog_balls_count=\"2\" key_count=\"1\" magnete_ball_every_n_balls=\"7\"\n"
    " fog_time=\"5\" fly_bee_spawn_time=\"10\" fly_bee_count_one_time=\"2\" boss_level=\"1\" boss_hp=\"30\"\n"
    " spell_name_after_key=\"hammer\">\n"
    "  <NeedBalls><a color=\"red\" count=\"10\"/><b color=\"yellow\" count=\"5\"/></NeedBalls>\n"
    "  <LockedBricks><l x=\"1\" y=\"1\"/><l x=\"3\" y=\"6\"/></LockedBricks>\n"
    "  <BonusSlots><s name=\"key\"/><s name=\"slowmo\"/></BonusSlots>\n"
    "  <frozen_lines a=\"2\" b=\"4\"/>\n"
    "</level>\n";

const char* const kSampleSurvival =
    "<level survive=\"1\" board_size=\"medium\" background=\"b\" music2=\"m.ogg\">\n"
    "  <BonusSlots><s name=\"hammer\"/></BonusSlots><LockedBricks><l x=\"0\" y=\"0\"/></LockedBricks>\n"
    "  <step_01 points=\"100\" time_between_balls=\"2\" bonus_balls_rate=\"10\" fly_bee_spawn_time=\"9\"/>\n"
    "  <step_02 points=\"200\" speed_multipler=\"1.5\" snow_ball_count_one_time=\"3\" need_fog_ball=\"1\"/>\n"
    "  <step_03 points=\"400\" fog_time=\"6\" music=\"music/s.ogg\"/>\n"
    "</level>\n";

const char* const kSampleSettings =
    "<settings damping=\"0.4\" friction=\"10\" elasticity=\"0\" brick_rot_speed=\"1\">\n"
    "  <map_setting><m xml=\"level_1.xml\" x=\"10\" y=\"20\"/><m xml=\"level_2.xml\" x=\"30\" "
    "y=\"40\"/></map_setting>\n"
    "</settings>\n";

// Inclusive range check that also rejects NaN and infinities; taking doubles lets it check int and
// float fields alike.
bool Within(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

// What every level the reader builds must satisfy, whatever the file said.
void ExpectPlayable(const CLevelDefinition& level, const CCarriedLevelValues& carried) {
  // Counts of snow and bombs per spawn are capped by the board's number of spawn points.
  const int spawnPoints = SpawnPointCount(level.boardSize);
  // The board-shape checks below take this flag, since their answers depend on the final level.
  const bool finalLevel = level.levelNumber == kFinalLevelNumber;
  EXPECT_TRUE(Within(level.spawnInterval, 0.01f, 3600));
  EXPECT_TRUE(Within(level.spawnIntervalCoins, 0.01f, 3600));
  EXPECT_TRUE(Within(level.spawnTimer, -1, 3600));
  EXPECT_TRUE(Within(level.speedMultiplier, 0, 10));
  EXPECT_TRUE(Within(level.speedMultiplierCoins, 0, 10));
  // A bee interval of 0 or less is allowed and means no bees; a positive one must be at least half
  // a second.
  EXPECT_TRUE(level.beeInterval <= 0 || Within(level.beeInterval, 0.5, 3600));
  EXPECT_TRUE(Within(level.beeInterval, -3600, 3600));
  EXPECT_TRUE(Within(level.beeTimer, -3600, 3600));
  EXPECT_TRUE(Within(level.beeFlightChance, 0, 100));
  EXPECT_TRUE(Within(level.beesPerFlight, 0, 10));
  EXPECT_TRUE(Within(level.snowPerSpawn, 0, spawnPoints));
  EXPECT_TRUE(Within(level.bombsPerSpawn, 0, spawnPoints));
  EXPECT_TRUE(Within(level.bossBalls, 0, 100000));
  EXPECT_TRUE(Within(level.boss.speedMult, 0, 10));
  // Optional boss values are checked only when present, because value_or supplies an in-range
  // value for an absent one.
  EXPECT_TRUE(Within(level.boss.hp.value_or(1), 1, 1e6));
  EXPECT_TRUE(Within(level.boss.moveSpeedMult.value_or(0), 0, 10));
  EXPECT_TRUE(Within(level.boss.timeBetweenSpells.value_or(1), 0.5, 3600));

  int needed = 0;
  for (const auto& [colour, count] : level.needBalls) {
    EXPECT_TRUE(IsBallColour(colour)) << colour;
    EXPECT_TRUE(Within(count, 0, 10000));
    needed += count;
  }
  for (const std::string& colour : level.basketColours) EXPECT_TRUE(IsBallColour(colour)) << colour;
  for (const CBrickPosition& brick : level.lockedBricks) {
    EXPECT_TRUE(HasBrick(level.boardSize, brick.column, brick.line, finalLevel));
    // Each locked brick must exist on this board and appear once, so duplicates in the file have
    // to be dropped.
    EXPECT_EQ(std::count(level.lockedBricks.begin(), level.lockedBricks.end(), brick), 1);
  }
  // The bonus slot list must match the board's slot count exactly, whatever the file listed.
  EXPECT_EQ(level.bonusSlotSpells.size(), static_cast<size_t>(BonusSlotCount(level.boardSize)));
  for (const std::string& spell : level.bonusSlotSpells) EXPECT_TRUE(IsSpellId(spell)) << spell;
  EXPECT_TRUE(level.spellNameAfterKey.empty() || IsSpellId(level.spellNameAfterKey));
  // Frozen lines must be unique, and each must name a line that has bricks.
  const std::set<int32_t> lines(level.frozenLines.begin(), level.frozenLines.end());
  EXPECT_EQ(lines.size(), level.frozenLines.size());
  for (const int32_t line : level.frozenLines) EXPECT_GT(BrickColumns(level.boardSize, line, finalLevel), 0);
  // Every path the level may load must stay inside the data root, which the next_level='..' and
  // '../../x' inputs test.
  for (const std::string* path :
       {&level.nextLevel, &level.startDialog, &level.dialogBeforeStart, &level.music2}) {
    EXPECT_TRUE(IsPathInsideDataRoot(*path)) << *path;
  }
  EXPECT_TRUE(IsPathInsideDataRoot(level.music.value_or(""))) << *level.music;

  // Values carried between steps are bounded too, with durations between 0 and 3600.
  for (const float duration :
       {carried.snowBallTimeMin, carried.snowBallTimeMax, carried.fogBallTimeMin, carried.fogBallTimeMax,
        carried.fogTime, carried.autoFreezeTimeMin, carried.autoFreezeTimeMax}) {
    EXPECT_TRUE(Within(duration, 0, 3600));
  }
  EXPECT_TRUE(Within(carried.fogChangeSpellsCount, 0, 100));
  EXPECT_TRUE(Within(carried.bossUleySpawnTime, 0.5, 3600));
}

// Reads the documents as level 35 on the easy difficulty, then walks through every survival step.
void ExpectPlayableLevel(const std::string& baseXml, const std::string& easyXml) {
  // Documents are parsed afresh on each request, so the reader may ask for the same path more than
  // once.
  const CXmlSource source = [&](const std::string& path) -> std::optional<CXmlElement> {
    if (path == kLevelPath) return ParseXml(baseXml);
    if (path == kEasyPath) return ParseXml(easyXml);
    return std::nullopt;
  };
  CCarriedLevelValues carried;
  std::vector<std::string> warnings;
  CLevelDefinition level = ReadLevelDefinition(kLevelPath, Difficulty::Easy, source, carried, warnings);
  ExpectPlayable(level, carried);
  // survivalSteps is ordered by step number, so its last key is the highest step.
  const int32_t lastStep = level.survivalSteps.empty() ? 0 : level.survivalSteps.rbegin()->first;
  // One LoadNextSurvivalStep per step up to the highest, at most 200, so the 3000-step case stays
  // short while every intermediate level is still checked.
  for (int32_t step = level.stepNumber; step <= std::min(lastStep, 200); ++step) {
    LoadNextSurvivalStep(level, carried);
    ExpectPlayable(level, carried);
  }
}

void ExpectUsableSettings(const std::string& xml) {
  const std::optional<CXmlElement> root = ParseXml(xml);
  // A document that does not parse is skipped, so only settings that were actually read are
  // checked.
  if (!root) return;
  std::vector<std::string> warnings;
  const CGameSettings settings = ReadGameSettings(*root, "settings", warnings);
  EXPECT_TRUE(Within(settings.damping, 0, 1));
  EXPECT_TRUE(Within(settings.elasticity, 0, 1));
  // 3.0e38 sits just under the largest float, so these bounds only require a finite value at or
  // above the lower limit.
  EXPECT_TRUE(Within(settings.friction, 0, 3.0e38));
  EXPECT_TRUE(Within(settings.brick_rot_speed, 0.01f, 3.0e38));
  EXPECT_TRUE(Within(settings.fog_change_spell_fly_speed, 0.01f, 3.0e38));
  for (const float value : {settings.fly_bee_min_speed_mult, settings.fly_bee_max_speed_mult,
                            settings.skeleton_shield_time_min, settings.skeleton_shield_time_max}) {
    EXPECT_TRUE(Within(value, 0, 3.0e38));
  }
  for (const int32_t shift : {settings.hall_of_fame_text_shift_gold, settings.hall_of_fame_text_shift_silver,
                              settings.hall_of_fame_text_shift_bronze}) {
    // Text shifts must stay within plus or minus 800.
    EXPECT_TRUE(Within(shift, -800, 800));
  }
  for (const CMapMarker& marker : settings.map_markers) {
    // Every marker kept must name an .xml file and have finite coordinates.
    EXPECT_NE(marker.xml.find(".xml"), std::string::npos);
    EXPECT_TRUE(std::isfinite(marker.x) && std::isfinite(marker.y));
  }
}

std::string AllKeys(const char* const* keys, size_t count, const std::string& value) {
  std::string attributes;
  // Builds ' key="value"' for each key, ready to append after an element name.
  for (size_t i = 0; i < count; ++i) attributes += std::string(" ") + keys[i] + "=\"" + value + "\"";
  return attributes;
}

// Small edits that keep a document close enough to XML for the parser to get far into it.
class Mutator {
 public:
  // The seed fixes the whole sequence of edits, so a failing round can be repeated from the seed
  // and round number in the trace.
  explicit Mutator(uint32_t seed) : random(seed) {}

  std::string Mutate(std::string text) {
    // One to six edits per call.
    const int edits = 1 + Below(6);
    // The loop stops once the text is empty, so the cases that need an existing character always
    // have at least one.
    for (int i = 0; i < edits && !text.empty(); ++i) {
      // at may equal the size, which is a valid insert or erase position but not a character
      // index; case 0 clamps it for that reason.
      const size_t at = Below(text.size() + 1);
      switch (Below(5)) {
        case 0:
          // Overwrites one character with any byte value.
          text[std::min(at, text.size() - 1)] = static_cast<char>(Below(256));
          break;
        case 1:
          text.insert(at, kTokens[Below(std::size(kTokens))]);
          break;
        case 2:
          // Erases up to 11 characters; erase stops at the end of the string.
          text.erase(at, Below(12));
          break;
        case 3: {
          const size_t from = Below(text.size());
          // Copies a slice of up to 39 characters from elsewhere in the text to the insert
          // position.
          text.insert(at, text.substr(from, Below(40)));
          break;
        }
        default:
          // Inserts an extreme value wherever at falls, often inside a number or an attribute.
          text.insert(at, kExtremeValues[Below(std::size(kExtremeValues))]);
          break;
      }
    }
    return text;
  }

 private:
  // Fragments that open or close markup, entities, comments and CDATA, plus attributes that switch
  // board size, survival or boss mode, or point a path outside the data root.
  static constexpr const char* kTokens[] = {"<",
                                            ">",
                                            "\"",
                                            "'",
                                            "/>",
                                            "</level>",
                                            "<step_01 ",
                                            "<step_99 points=\"1\"/>",
                                            "&#x41;",
                                            "&amp;",
                                            "&#;",
                                            "<!--",
                                            "-->",
                                            "<![CDATA[",
                                            "]]>",
                                            "<?xml ?>",
                                            " board_size=\"small\"",
                                            " survive=\"1\"",
                                            " boss_level=\"1\"",
                                            "<NeedBalls>",
                                            "<LockedBricks><l x=\"9\" y=\"-1\"/>",
                                            "<BonusSlots>",
                                            "<frozen_lines a=\"99\"/>",
                                            " next_level=\"../../x\"",
                                            "\xC0\xFF",
                                            "\\",
                                            "="};

  // Uniform in [0, limit); every call site passes a limit of at least 1.
  size_t Below(size_t limit) { return std::uniform_int_distribution<size_t>(0, limit - 1)(random); }

  std::mt19937 random;
};

}  // namespace

TEST(HostileInputTest, ExtremeValuesInEveryKeyLeaveAPlayableLevel) {
  for (const char* value : kExtremeValues) {
    SCOPED_TRACE(value);
    // The same text is given as both the base and the easy document.
    const std::string adventure = "<level" + AllKeys(kAdventureKeys, std::size(kAdventureKeys), value) + "/>";
    ExpectPlayableLevel(adventure, adventure);
    // Two identical extreme steps, so LoadNextSurvivalStep moves from one extreme step to another;
    // the easy document is given as empty text.
    const std::string survival = std::string("<level survive='1'><step_01") +
                                 AllKeys(kStepKeys, std::size(kStepKeys), value) + "/><step_02" +
                                 AllKeys(kStepKeys, std::size(kStepKeys), value) + "/></level>";
    ExpectPlayableLevel(survival, "");
    ExpectUsableSettings("<s" + AllKeys(kSettingsKeys, std::size(kSettingsKeys), value) + "/>");
  }
}

TEST(HostileInputTest, OddButWellFormedLevelsLeaveAPlayableLevel) {
  std::string manySteps = "<level survive='1'>";
  for (int step = 1; step <= 3000; ++step) {
    // Step names are zero-padded only below 10, as in step_01, and every step has negative points.
    manySteps += "<step_" + std::string(step < 10 ? "0" : "") + std::to_string(step) + " points='-1'/>";
  }
  manySteps += "</level>";
  std::string manyChildren = "<level><NeedBalls>";
  for (int i = 0; i < 5000; ++i)
    manyChildren += "<n color='red' count='10000'/><n color='green' count='9999'/>";
  manyChildren += "</NeedBalls><LockedBricks>";
  for (int i = 0; i < 5000; ++i)
    manyChildren += "<b x='" + std::to_string(i % 7) + "' y='" + std::to_string(i % 11) + "'/>";
  manyChildren += "</LockedBricks></level>";

  const std::string cases[] = {
      manySteps,
      manyChildren,
      "<level survive='1'><step_2147483647 points='1'/><step_00/><step_-1/><step_/><step_1e2/></level>",
      "<level board_size='' survive='-0'/>",
      "<level boss_level='1' boss_number='-2147483648' boss_hp='1e-300' bonus_count='1' key_count='1'/>",
      "<level><NeedBalls><a color='red' count='10000'/><b color='green' count='10000'/>"
      "<c color='blue' count='10000'/><d color='yellow' count='10000'/></NeedBalls></level>",
      "<level start_tip='2147483648 -2147483649 0x10 \xC0\xFF'/>",
      "<level><frozen_lines/><BonusSlots/><LockedBricks/><NeedBalls/></level>",
      "<level next_level='..' music='/' music2='\\\\x' start_dialog='a/../../b'/>",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml.substr(0, 80));
    // Each case must parse, so the checks reach the level reader rather than stopping at the XML
    // parser.
    ASSERT_TRUE(ParseXml(xml));
    ExpectPlayableLevel(xml, xml);
  }
}

TEST(HostileInputTest, TheStepCountStopsAtTheLargestNumber) {
  CLevelDefinition level;
  // Two steps from INT32_MAX - 1: the counter reaches INT32_MAX and holds there instead of
  // overflowing.
  level.stepNumber = INT32_MAX - 1;
  CCarriedLevelValues carried;
  LoadNextSurvivalStep(level, carried);
  LoadNextSurvivalStep(level, carried);
  EXPECT_EQ(level.stepNumber, INT32_MAX);
}

TEST(HostileInputTest, RandomlyDamagedFilesNeverBreakTheReaders) {
  const std::string samples[] = {kSampleAdventure, kSampleSurvival};
  // Four seeds of 600 rounds each. Even rounds damage the adventure sample and odd rounds the
  // survival sample, and the easy document is always a damaged adventure sample.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    Mutator mutator(seed);
    for (int round = 0; round < 600; ++round) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
      ExpectPlayableLevel(mutator.Mutate(samples[round % 2]), mutator.Mutate(kSampleAdventure));
      ExpectUsableSettings(mutator.Mutate(kSampleSettings));
      // Stops at the first failing round, so one defect does not bury the output under thousands
      // of repeats.
      if (HasFailure()) return;
    }
  }
}
