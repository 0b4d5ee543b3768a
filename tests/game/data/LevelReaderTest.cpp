/*
 * Tests the level reader, which turns a level's XML file into a CLevelDefinition plus values
 * carried between levels, and collects a warning for each thing it ignores or corrects. For easy
 * and hard play the reader uses a variant file next to the base file. The LevelFiles helper serves
 * files from an in-memory map through a CXmlSource callback, so most tests need no disk; only the
 * last test writes real files and calls LoadLevelDefinition. Each Read clears the warnings, but
 * the carried values live as long as the helper, so several reads on one helper show what passes
 * from level to level. Survival boards are then moved on step by step with LoadNextSurvivalStep,
 * using the same definition and carried values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/LevelReader.h"
#include "game/data/XmlDocument.h"
#include "tests/framework/platform/TempDir.h"

namespace {

// Level files held in memory, read as the game reads them, with the carried values of one run.
class LevelFiles {
 public:
  // Assigning through operator[] replaces any text already stored under the path, so a test can
  // rewrite a level before reading it again.
  void Add(const std::string& path, const std::string& xml) { files[path] = xml; }

  CXmlSource Source() const {
    // The callable captures this, so it must not outlive the helper, and it sees the map as it is
    // at each lookup. A path not in the map yields nullopt, which the reader reports as missing or
    // not well-formed.
    return [this](const std::string& path) -> std::optional<CXmlElement> {
      const auto found = files.find(path);
      return found == files.end() ? std::nullopt : ParseXml(found->second);
    };
  }

  CLevelDefinition Read(const std::string& path, Difficulty difficulty = Difficulty::Normal) {
    // Clearing first means Warned and AllWarnings see only this read. The carried values are
    // passed on untouched, so what earlier reads set stays in force.
    warnings.clear();
    return ReadLevelDefinition(path, difficulty, Source(), carried, warnings);
  }

  // Reads `xml` as the normal-difficulty file of level 3.
  CLevelDefinition ReadLevel(const std::string& xml) {
    // Every call writes to the same path, so reusing one helper for a second ReadLevel overwrites
    // the first file, as the boss test does.
    Add("data/levels/level_3.xml", xml);
    return Read("data/levels/level_3.xml");
  }

  bool Warned(const std::string& text) const {
    for (const std::string& warning : warnings) {
      // Matches by substring, so tests name only the distinctive part of a warning, not its full
      // text.
      if (warning.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string AllWarnings() const {
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    // An empty list becomes "no warnings". EXPECT_EQ against that text then checks for silence
    // and, on failure, prints every warning that did appear.
    return all.empty() ? "no warnings" : all;
  }

  // Public so tests can inspect what one read leaves for the next and pass it to
  // LoadNextSurvivalStep.
  CCarriedLevelValues carried;
  std::vector<std::string> warnings;

 private:
  // Maps a path to its XML text, which is parsed again at each lookup through Source.
  std::map<std::string, std::string> files;
};

// The bonus slot list of a big board with no BonusSlots element: eight slots, each "empty".
const std::vector<std::string> kEightEmptySlots(8, "empty");

}  // namespace

TEST(LevelReaderTest, AMissingFileGivesAnEmptyLevelWithTheBoardDefaults) {
  LevelFiles files;
  // Level 9 is never added, so the reader gets nullopt. The level number still comes from the
  // path, and every other field shows its default, the baseline that later tests change.
  const CLevelDefinition level = files.Read("data/levels/level_9.xml");
  EXPECT_TRUE(files.Warned("data/levels/level_9.xml: missing or not well-formed")) << files.AllWarnings();
  EXPECT_EQ(level.levelNumber, 9);
  EXPECT_EQ(level.boardSize, BoardSize::Big);
  EXPECT_FALSE(level.isSurvival);
  EXPECT_EQ(level.background, "background_01");
  EXPECT_FALSE(level.music);
  EXPECT_EQ(level.music2, "");
  EXPECT_EQ(level.nextLevel, "");
  EXPECT_FALSE(level.startTip);
  EXPECT_FLOAT_EQ(level.spawnInterval, 3.0f);
  EXPECT_FLOAT_EQ(level.spawnIntervalCoins, 3.0f);
  EXPECT_FLOAT_EQ(level.spawnTimer, 0.0f);
  EXPECT_FLOAT_EQ(level.speedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(level.speedMultiplierCoins, 1.0f);
  EXPECT_TRUE(level.needBalls.empty());
  EXPECT_TRUE(level.lockedBricks.empty());
  EXPECT_EQ(level.bonusSlotSpells, kEightEmptySlots);
  EXPECT_EQ(level.basketColours, (std::vector<std::string>{"red", "green", "blue", "yellow"}));
  // Without requirements every special ball keeps its default spacing.
  EXPECT_EQ(level.bonusCount, 10);
  EXPECT_EQ(level.bonusInterval, 1000);
  EXPECT_EQ(level.bonusCountdown, 1000);
  EXPECT_EQ(level.snowInterval, 1000);
  EXPECT_EQ(level.fogInterval, 10000);
  EXPECT_EQ(level.keyInterval, 100000);
  EXPECT_EQ(level.keyCountdown, 100000);
  EXPECT_EQ(level.magnetInterval, -1);
  EXPECT_EQ(level.snowPerSpawn, 1);
  EXPECT_EQ(level.bombsPerSpawn, 1);
  EXPECT_FALSE(level.isBossLevel);
  EXPECT_EQ(level.bossBalls, 10);
  EXPECT_FLOAT_EQ(level.beeInterval, -1.0f);
  EXPECT_EQ(level.beesPerFlight, 1);
  EXPECT_FLOAT_EQ(level.beeFlightChance, 50.0f);
  EXPECT_EQ(level.stepNumber, 0);
  EXPECT_EQ(level.stepPoints, 150);
}

// One file sets every key an adventure level reads, with no boss keys, so any warning here means a
// key was dropped or misread.
TEST(LevelReaderTest, ReadsEveryAdventureKey) {
  LevelFiles files;
  const CLevelDefinition level = files.ReadLevel(
      "<level board_size='medium' background='background_07' music='music/level_theme_2.ogg'"
      " music2='music/ambient.ogg' next_level='data/levels/level_4.xml' "
      "start_dialog='data/dialogs/dialog_1.xml'"
      " dialog_before_start_particles='data/dialogs/dialog_2.xml' start_tip='5 300 120 tip_magnet'"
      " spell_name_after_key='collect_all' time_between_balls='2.0' speed_multipler='1.25'"
      " time_between_balls_then_collect_coins='1.5' speed_multipler_then_collect_coins='0.75'"
      " bonus_count='4' snow_balls_count='3' snow_ball_count_one_time='2' fog_balls_count='2' key_count='1'"
      " magnete_ball_every_n_balls='6' bomb_ball_count_one_time='3'"
      " snow_ball_time_min='1.5' snow_ball_time_max='2.5' fog_ball_time_min='0.5' fog_ball_time_max='3'"
      " fog_time='6' fog_change_spells_count='4' auto_freeze_time_min='5' auto_freeze_time_max='9'"
      " fly_bee_spawn_time='12' fly_bee_count_one_time='3' fly_bee_count_one_time_prob='25'>"
      "  <NeedBalls><a color='red' count='12'/><b color='blue' count='12'/></NeedBalls>"
      "  <LockedBricks><brick x='1' y='2'/><brick x='2' y='7'/></LockedBricks>"
      "  <BonusSlots><s name='hammer'/><s name='empty'/><s name='key'/></BonusSlots>"
      "  <frozen_lines first='3' second='5'/>"
      "</level>");
  EXPECT_EQ(files.AllWarnings(), "no warnings");
  EXPECT_EQ(level.boardSize, BoardSize::Medium);
  EXPECT_EQ(level.background, "background_07");
  EXPECT_EQ(level.music, "music/level_theme_2.ogg");
  EXPECT_EQ(level.music2, "music/ambient.ogg");
  EXPECT_EQ(level.nextLevel, "data/levels/level_4.xml");
  EXPECT_EQ(level.startDialog, "data/dialogs/dialog_1.xml");
  EXPECT_EQ(level.dialogBeforeStart, "data/dialogs/dialog_2.xml");
  ASSERT_TRUE(level.startTip);
  EXPECT_EQ(level.startTip->kind, 5);
  EXPECT_EQ(level.startTip->x, 300);
  EXPECT_EQ(level.startTip->y, 120);
  EXPECT_EQ(level.startTip->textId, "tip_magnet");
  EXPECT_EQ(level.spellNameAfterKey, "collect_all");
  EXPECT_FLOAT_EQ(level.spawnInterval, 2.0f);
  EXPECT_FLOAT_EQ(level.spawnTimer, 1.5f) << "The first ball comes half a second after spawning starts.";
  EXPECT_FLOAT_EQ(level.speedMultiplier, 1.25f);
  EXPECT_FLOAT_EQ(level.spawnIntervalCoins, 1.5f);
  EXPECT_FLOAT_EQ(level.speedMultiplierCoins, 0.75f);
  EXPECT_EQ(level.snowPerSpawn, 2);
  EXPECT_EQ(level.bombsPerSpawn, 3);
  // The magnet interval is taken as written and its countdown starts at the same value. The other
  // special balls are instead derived from counts.
  EXPECT_EQ(level.magnetInterval, 6);
  EXPECT_EQ(level.magnetCountdown, 6);
  // Snow, fog and auto-freeze timings go into the carried values, not the definition.
  EXPECT_FLOAT_EQ(files.carried.snowBallTimeMin, 1.5f);
  EXPECT_FLOAT_EQ(files.carried.snowBallTimeMax, 2.5f);
  EXPECT_FLOAT_EQ(files.carried.fogBallTimeMin, 0.5f);
  EXPECT_FLOAT_EQ(files.carried.fogBallTimeMax, 3.0f);
  EXPECT_FLOAT_EQ(files.carried.fogTime, 6.0f);
  EXPECT_EQ(files.carried.fogChangeSpellsCount, 4);
  EXPECT_FLOAT_EQ(files.carried.autoFreezeTimeMin, 5.0f);
  EXPECT_FLOAT_EQ(files.carried.autoFreezeTimeMax, 9.0f);
  EXPECT_FLOAT_EQ(level.beeInterval, 12.0f);
  // The bee timer starts at the full interval, 12. The ball spawn timer, by contrast, starts half
  // a second short.
  EXPECT_FLOAT_EQ(level.beeTimer, 12.0f);
  EXPECT_EQ(level.beesPerFlight, 3);
  EXPECT_FLOAT_EQ(level.beeFlightChance, 25.0f);

  // The child element names, a and b, do not matter. Entries are keyed by colour, so the map holds
  // them in name order.
  EXPECT_EQ(level.needBalls, (std::map<std::string, int32_t>{{"blue", 12}, {"red", 12}}));
  // Boards smaller than the big one have a basket per required colour, in name order.
  EXPECT_EQ(level.basketColours, (std::vector<std::string>{"blue", "red"}));
  EXPECT_EQ(level.lockedBricks, (std::vector<CBrickPosition>{{1, 2}, {2, 7}}));
  // Three slots are given, and the rest of the big board's eight are filled with "empty".
  EXPECT_EQ(level.bonusSlotSpells, (std::vector<std::string>{"hammer", "empty", "key", "empty", "empty",
                                                             "empty", "empty", "empty"}));
  // Line numbers are taken from the attribute values in order, whatever the attributes are called.
  EXPECT_EQ(level.frozenLines, (std::vector<int32_t>{3, 5}));
  // 24 balls to collect: a coin every 6 spawns, an ice spawn every 8, a fog ball every 12, a key every 24.
  EXPECT_EQ(level.bonusInterval, 6);
  EXPECT_EQ(level.bonusCountdown, 6);
  EXPECT_EQ(level.snowInterval, 8);
  EXPECT_EQ(level.snowCountdown, 8);
  EXPECT_EQ(level.fogInterval, 12);
  EXPECT_EQ(level.fogCountdown, 12);
  EXPECT_EQ(level.keyInterval, 24);
  EXPECT_EQ(level.keyCountdown, 24);
}

TEST(LevelReaderTest, TheDifficultyPicksTheFileWithoutFallingBackToTheBase) {
  struct VariantCase {
    Difficulty difficulty;
    const char* readPath;
    const char* background;
    const char* warning;
  };
  // Hard has no file here. That case shows a missing variant is not replaced by the base: the
  // background falls back to the board default even though the base sets one.
  const VariantCase cases[] = {
      {Difficulty::Normal, "data/levels/level_5.xml", "normal", nullptr},
      {Difficulty::Easy, "data/levels/level_5_easy.xml", "easy", nullptr},
      {Difficulty::Hard, "data/levels/level_5_hard.xml", "background_01",
       "data/levels/level_5_hard.xml: missing or not well-formed; the level keeps its defaults"},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.readPath);
    LevelFiles files;
    // The base sets a small board, fog_time 9 and a need-ball entry, each of which the cases check
    // separately.
    files.Add(
        "data/levels/level_5.xml",
        "<level board_size='small' background='normal' fog_time='9'><NeedBalls><r color='red' count='3'/>"
        "</NeedBalls></level>");
    // The variant's own board size and survive flag do not count.
    files.Add("data/levels/level_5_easy.xml", "<level board_size='big' survive='1' background='easy'/>");
    // Every case passes the base path and lets the difficulty choose the file.
    const CLevelDefinition level = files.Read("data/levels/level_5.xml", c.difficulty);
    EXPECT_EQ(level.readPath, c.readPath);
    EXPECT_EQ(level.levelNumber, 5);
    EXPECT_EQ(level.background, c.background);
    EXPECT_EQ(level.boardSize, BoardSize::Small);
    EXPECT_FALSE(level.isSurvival);
    // Need balls come only from the file actually read, so both variants give none.
    EXPECT_EQ(level.needBalls.empty(), c.difficulty != Difficulty::Normal);
    // The base's fog_time is applied only when the base itself is read. Otherwise the carried
    // value stays at 4.5, as in a fresh helper.
    EXPECT_FLOAT_EQ(files.carried.fogTime, c.difficulty == Difficulty::Normal ? 9.0f : 4.5f);
    if (c.warning != nullptr) {
      EXPECT_TRUE(files.Warned(c.warning)) << files.AllWarnings();
    } else {
      EXPECT_EQ(files.AllWarnings(), "no warnings");
    }
  }

  // Without a base file the board keeps its size, and the variant is still read.
  LevelFiles files;
  files.Add("data/levels/level_6_easy.xml", "<level board_size='small' background='easy'/>");
  const CLevelDefinition level = files.Read("data/levels/level_6.xml", Difficulty::Easy);
  EXPECT_EQ(level.background, "easy");
  // The easy file's own board_size='small' is ignored even when there is no base to take the size
  // from.
  EXPECT_EQ(level.boardSize, BoardSize::Big);
}

TEST(LevelReaderTest, VariantPathsAndLevelNumbersComeFromTheBasePath) {
  // The difficulty suffix goes in before the final ".xml" only. A ".xml" inside a folder name is
  // left alone, and a path not ending in ".xml" comes back unchanged even for easy.
  EXPECT_EQ(LevelVariantPath("data/levels/level_12.xml", Difficulty::Easy), "data/levels/level_12_easy.xml");
  EXPECT_EQ(LevelVariantPath("data/levels/level_12.xml", Difficulty::Hard), "data/levels/level_12_hard.xml");
  EXPECT_EQ(LevelVariantPath("data/levels/level_12.xml", Difficulty::Normal), "data/levels/level_12.xml");
  EXPECT_EQ(LevelVariantPath("data/x.xml/level_1.xml", Difficulty::Easy), "data/x.xml/level_1_easy.xml");
  EXPECT_EQ(LevelVariantPath("data/levels/level_1", Difficulty::Easy), "data/levels/level_1");

  // The number is read once, as the C library reads the name: a name without one gives 0.
  struct NumberCase {
    const char* path;
    const char* text;
    int32_t number;
  };
  // The text is the file name after the last slash or backslash, from after its last underscore
  // (the whole stem if there is none) up to ".xml". It is then read as a leading number: "level7"
  // gives 0, "015" gives 15, and 99999999999 saturates at INT32_MAX.
  const NumberCase numbers[] = {
      {"data/levels/level_12.xml", "12", 12},
      {"data/levels/level_35.xml", "35", 35},
      {"data/levels/survival_small.xml", "small", 0},
      {"data\\my_levels\\level7.xml", "level7", 0},
      {"level_.xml", "", 0},
      {"data/levels/level_015.xml", "015", 15},
      {"data/levels/level_99999999999.xml", "99999999999", INT32_MAX},
  };
  LevelFiles files;
  for (const NumberCase& c : numbers) {
    EXPECT_EQ(LevelNumberText(c.path), c.text) << c.path;
    // None of these files exist, so each read also warns. Only the level number, which comes from
    // the path alone, is checked.
    EXPECT_EQ(files.Read(c.path).levelNumber, c.number) << c.path;
  }
}

TEST(LevelReaderTest, SurvivalBoardsReadTheBaseFileAndStepThroughTheSteps) {
  LevelFiles files;
  // Step elements are numbered with two digits. step_2 is not step_02 and is reported as never
  // loaded, and step_03 is left out to test a gap.
  files.Add("data/levels/survival_small.xml",
            "<level survive='1' board_size='small' background='survival_back' music2='music/s2.ogg'"
            " time_between_balls='0.5'>"
            "  <NeedBalls><r color='red' count='99'/></NeedBalls>"
            "  <BonusSlots><s name='slowmo'/></BonusSlots>"
            "  <LockedBricks><b x='0' y='0'/></LockedBricks>"
            "  <step_01 points='100' music='music/step1.ogg' speed_multipler='1.1' time_between_balls='2.5'"
            "   bonus_balls_rate='20' snow_balls_rate='30' fog_balls_rate='40' fly_bee_spawn_time='15'/>"
            "  <step_02 points='300' time_between_balls='2' fog_time='8' need_fog_ball='1'"
            "   snow_ball_count_one_time='9'/>"
            "  <step_2 points='1'/>"
            "  <step_04 speed_multipler='1.5'/>"
            "</level>");
  // The easy variant exists, but a survival board reads its base file whatever the difficulty, so
  // background='never' must not appear.
  files.Add("data/levels/survival_small_easy.xml", "<level background='never'/>");
  CLevelDefinition level = files.Read("data/levels/survival_small.xml", Difficulty::Easy);
  EXPECT_TRUE(level.isSurvival);
  EXPECT_EQ(level.readPath, "data/levels/survival_small.xml");
  EXPECT_EQ(level.boardSize, BoardSize::Small);
  EXPECT_EQ(level.background, "survival_back");
  EXPECT_EQ(level.music2, "music/s2.ogg");
  EXPECT_EQ(level.bonusSlotSpells[0], "slowmo");
  // A small board has six bonus slots: one is named here and five stay "empty".
  EXPECT_EQ(level.bonusSlotSpells.size(), 6u);
  EXPECT_EQ(level.lockedBricks, (std::vector<CBrickPosition>{{0, 0}}));
  // The requirements are fixed: ten of each colour the small board has baskets for.
  EXPECT_EQ(level.needBalls, (std::map<std::string, int32_t>{{"blue", 10}, {"green", 10}, {"red", 10}}));
  EXPECT_EQ(level.basketColours, (std::vector<std::string>{"blue", "green", "red"}));
  // A top-level time_between_balls is refused on a survival board; the spawn interval comes from
  // the steps.
  EXPECT_TRUE(files.Warned("time_between_balls=\"0.5\" is not read here; ignored")) << files.AllWarnings();
  EXPECT_TRUE(files.Warned("<step_2> is never loaded")) << files.AllWarnings();

  // Step 01 is loaded while the board is built.
  EXPECT_EQ(level.stepNumber, 1);
  EXPECT_EQ(level.stepPoints, 100);
  EXPECT_EQ(level.music, "music/step1.ogg");
  EXPECT_FLOAT_EQ(level.speedMultiplier, 1.1f);
  EXPECT_FLOAT_EQ(level.spawnInterval, 2.5f);
  // As on adventure levels, the first wait is half a second short: 2.5 - 0.5 = 2.0.
  EXPECT_FLOAT_EQ(level.spawnTimer, 2.0f);
  // Steps set the intervals directly from their *_rate keys rather than spreading counts over
  // balls to collect.
  EXPECT_EQ(level.bonusInterval, 20);
  EXPECT_EQ(level.bonusCountdown, 20);
  EXPECT_EQ(level.snowCountdown, 30);
  EXPECT_EQ(level.fogCountdown, 40);
  EXPECT_EQ(level.keyInterval, 100000) << "Survival boards spread no keys.";
  EXPECT_FLOAT_EQ(level.beeTimer, 15.0f);

  // Later steps change only what they name, and never restart the wait for the next ball.
  level.spawnTimer = 0.7f;
  level.bonusCountdown = 3;
  // A non-null result means the step element was found and applied; stepNumber advances in either
  // case.
  ASSERT_NE(LoadNextSurvivalStep(level, files.carried), nullptr);
  EXPECT_EQ(level.stepNumber, 2);
  EXPECT_EQ(level.stepPoints, 300);
  EXPECT_FLOAT_EQ(level.spawnInterval, 2.0f);
  EXPECT_FLOAT_EQ(level.spawnTimer, 0.7f);
  // Step 02 names no speed_multipler, so step 01's 1.1 stays.
  EXPECT_FLOAT_EQ(level.speedMultiplier, 1.1f);
  EXPECT_EQ(level.bonusCountdown, 3);
  EXPECT_TRUE(level.forceFogBall);
  // A step can also change carried values such as fog_time.
  EXPECT_FLOAT_EQ(files.carried.fogTime, 8.0f);
  // Step 02 asks for 9 snow balls at once, and the small board allows 4, the same limit the clamp
  // test shows for bombs.
  EXPECT_EQ(level.snowPerSpawn, 4) << "Balls spawned together cannot outnumber the spawn points.";

  // A missing step changes nothing, but the count moves on.
  const CLevelDefinition beforeStep3 = level;
  EXPECT_EQ(LoadNextSurvivalStep(level, files.carried), nullptr);
  EXPECT_EQ(level.stepNumber, 3);
  EXPECT_EQ(level.stepPoints, beforeStep3.stepPoints);
  EXPECT_FLOAT_EQ(level.speedMultiplier, beforeStep3.speedMultiplier);
  ASSERT_NE(LoadNextSurvivalStep(level, files.carried), nullptr);
  EXPECT_FLOAT_EQ(level.speedMultiplier, 1.5f);
  EXPECT_EQ(level.stepPoints, 300);
  // There is no step_05, so the call after step 04 returns null and only moves stepNumber to 5.
  EXPECT_EQ(LoadNextSurvivalStep(level, files.carried), nullptr);
  EXPECT_EQ(level.stepNumber, 5);
}

TEST(LevelReaderTest, OnlyTheBigSurvivalBoardAsksForYellow) {
  // Survival requirements are ten of each basket colour. The small and medium boards have three
  // baskets and no yellow; only the big board has four, including yellow.
  for (const char* size : {"small", "medium", "big"}) {
    LevelFiles files;
    files.Add("survival.xml", std::string("<level survive='1' board_size='") + size + "'/>");
    const CLevelDefinition level = files.Read("survival.xml");
    EXPECT_EQ(level.needBalls.contains("yellow"), std::string(size) == "big") << size;
    EXPECT_EQ(level.basketColours.size(), std::string(size) == "big" ? 4u : 3u) << size;
    EXPECT_EQ(level.stepPoints, 150) << "Without steps the first threshold stays at its default.";
  }
}

// Unparsable numbers become 0 with a warning instead of keeping the default. None of these fields
// defaults to 0, so a zero result can only come from the parse.
TEST(LevelReaderTest, NumbersThatDoNotParseReadAsZero) {
  struct BadNumberCase {
    const char* attribute;
    // Each case reads one field as a double, so float and integer fields share one check.
    std::function<double(const CLevelDefinition&, const CCarriedLevelValues&)> field;
  };
  const BadNumberCase cases[] = {
      {"speed_multipler",
       [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.speedMultiplier; }},
      {"bonus_count", [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.bonusCount; }},
      {"snow_ball_count_one_time",
       [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.snowPerSpawn; }},
      {"fog_time", [](const CLevelDefinition&, const CCarriedLevelValues& c) { return c.fogTime; }},
      {"fly_bee_count_one_time",
       [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.beesPerFlight; }},
      {"fly_bee_count_one_time_prob",
       [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.beeFlightChance; }},
      {"magnete_ball_every_n_balls",
       [](const CLevelDefinition& l, const CCarriedLevelValues&) { return l.magnetInterval; }},
  };
  for (const BadNumberCase& c : cases) {
    SCOPED_TRACE(c.attribute);
    LevelFiles files;
    const CLevelDefinition level = files.ReadLevel(std::string("<level ") + c.attribute + "='many'/>");
    EXPECT_DOUBLE_EQ(c.field(level, files.carried), 0.0);
    // The warning starts with the attribute and its raw value in double quotes.
    EXPECT_TRUE(files.Warned(std::string(c.attribute) + "=\"many\" is not")) << files.AllWarnings();
  }

  LevelFiles files;
  // Words such as yes and no read as false for the boss and survival flags. Unparsable counts and
  // coordinates become 0 instead of dropping the entry.
  const CLevelDefinition level = files.ReadLevel(
      "<level boss_level='yes' survive='no'><NeedBalls><r color='red' count='ten'/></NeedBalls>"
      "<LockedBricks><b x='one' y='0'/></LockedBricks></level>");
  EXPECT_FALSE(level.isBossLevel);
  EXPECT_FALSE(level.isSurvival);
  EXPECT_EQ(level.needBalls.at("red"), 0);
  // x='one' reads as column 0, so the entry locks brick 0,0 rather than being refused.
  EXPECT_EQ(level.lockedBricks, (std::vector<CBrickPosition>{{0, 0}}));
}

TEST(LevelReaderTest, CarriedValuesStayInForceForLaterLevels) {
  LevelFiles files;
  files.Add("data/levels/level_3.xml",
            "<level fog_time='7' snow_ball_time_max='3' auto_freeze_time_min='2'/>");
  files.Add("data/levels/level_4.xml", "<level snow_ball_time_max='5' fly_bee_spawn_time='9'/>");
  files.Add("data/levels/level_5.xml", "<level/>");

  // The results are discarded; only the carried values these reads leave behind are checked.
  files.Read("data/levels/level_3.xml");
  files.Read("data/levels/level_4.xml");
  EXPECT_FLOAT_EQ(files.carried.fogTime, 7.0f) << "Level 4 does not set the fog time; level 3's stays.";
  // Level 4's 5 replaces level 3's 3, so the latest level that names a carried key wins.
  EXPECT_FLOAT_EQ(files.carried.snowBallTimeMax, 5.0f);
  EXPECT_FLOAT_EQ(files.carried.autoFreezeTimeMin, 2.0f);
  EXPECT_FLOAT_EQ(files.carried.fogBallTimeMin, 1.0f) << "Never set: the default.";

  // Board values go back to the board's defaults.
  const CLevelDefinition level5 = files.Read("data/levels/level_5.xml");
  // Level 4 set a bee interval of 9, but that is a board value, so level 5 starts again from -1.
  EXPECT_FLOAT_EQ(level5.beeInterval, -1.0f);
  EXPECT_FLOAT_EQ(files.carried.fogTime, 7.0f);
}

TEST(LevelReaderTest, ValuesThatWouldBreakTheGameAreClamped) {
  struct ClampCase {
    const char* attributes;
    std::function<double(const CLevelDefinition&, const CCarriedLevelValues&)> field;
    double expected;
    const char* warning;
  };
  using L = const CLevelDefinition&;
  using C = const CCarriedLevelValues&;
  // Expected values are doubles compared within 1e-6 because the fields are floats, and 0.01f is
  // not exactly 0.01. A value of -4 clamps to 0.01, so the first wait is 0.01 - 0.5, which is
  // negative. nan keeps the default 3 rather than clamping. A negative bee time is kept without a
  // warning, like the default -1. The snow count clamps to 5 on the default big board, and the
  // bomb count to 4 on a small one.
  const ClampCase cases[] = {
      {"time_between_balls='0'", [](L l, C) { return l.spawnInterval; }, 0.01f, "clamped to 0.01"},
      {"time_between_balls='-4'", [](L l, C) { return l.spawnTimer; }, 0.01f - 0.5f, "clamped to 0.01"},
      {"time_between_balls='nan'", [](L l, C) { return l.spawnInterval; }, 3.0,
       "not a finite number; ignored"},
      {"speed_multipler='1e30'", [](L l, C) { return l.speedMultiplier; }, 10.0, "clamped to 10"},
      {"speed_multipler='-1'", [](L l, C) { return l.speedMultiplier; }, 0.0, "clamped to 0"},
      {"snow_ball_count_one_time='50'", [](L l, C) { return l.snowPerSpawn; }, 5.0, "clamped to 5"},
      {"board_size='small' bomb_ball_count_one_time='5'", [](L l, C) { return l.bombsPerSpawn; }, 4.0,
       "clamped to 4"},
      {"fly_bee_spawn_time='0.001'", [](L l, C) { return l.beeInterval; }, 0.5, "too short; clamped to 0.5"},
      {"fly_bee_spawn_time='-2'", [](L l, C) { return l.beeInterval; }, -2.0, nullptr},
      {"fly_bee_count_one_time='1000000'", [](L l, C) { return l.beesPerFlight; }, 10.0, "clamped to 10"},
      {"fly_bee_count_one_time_prob='150'", [](L l, C) { return l.beeFlightChance; }, 100.0,
       "clamped to 100"},
      {"fog_change_spells_count='99999'", [](L, C c) { return c.fogChangeSpellsCount; }, 100.0,
       "clamped to 100"},
      {"fog_time='-1'", [](L, C c) { return c.fogTime; }, 0.0, "clamped to 0"},
      {"boss_level='1' boss_hp='0'", [](L l, C) { return *l.boss.hp; }, 1.0, "clamped to 1"},
      {"boss_level='1' boss_hp='1e9'", [](L l, C) { return *l.boss.hp; }, 1.0e6, "clamped to 1e+06"},
      {"boss_level='1' boss_time_between_spells='0'", [](L l, C) { return *l.boss.timeBetweenSpells; }, 0.5,
       "clamped to 0.5"},
      {"boss_level='1' boss_uley_spawn_time='0'", [](L, C c) { return c.bossUleySpawnTime; }, 0.5,
       "clamped to 0.5"},
      {"boss_level='1' boss_left_corner='-99999999'", [](L l, C) { return *l.boss.leftCorner; }, -2000.0,
       "clamped to -2000"},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.attributes);
    LevelFiles files;
    const CLevelDefinition level = files.ReadLevel(std::string("<level ") + c.attributes + "/>");
    EXPECT_NEAR(c.field(level, files.carried), c.expected, 1e-6);
    if (c.warning != nullptr) {
      // The warning names the limit, in the same number format the reader prints, such as 1e+06.
      EXPECT_TRUE(files.Warned(c.warning)) << files.AllWarnings();
    } else {
      EXPECT_EQ(files.AllWarnings(), "no warnings");
    }
  }

  LevelFiles files;
  // Need-ball counts are held between 0 and 10000: -5 becomes 0 and 2000000000 becomes 10000.
  const CLevelDefinition level = files.ReadLevel(
      "<level><NeedBalls><r color='red' count='-5'/><g color='green' count='2000000000'/>"
      "</NeedBalls></level>");
  EXPECT_EQ(level.needBalls, (std::map<std::string, int32_t>{{"green", 10000}, {"red", 0}}));
}

TEST(LevelReaderTest, LockedBricksMustNameABrickOfTheBoard) {
  struct BrickCase {
    const char* boardSize;
    const char* levelPath;
    int column;
    int line;
    bool locked;
  };
  // Accepted positions depend on both board size and level number. 3,7 locks on big level 3 but
  // not on big level 35, and 0,8 is refused on big level 35 yet accepted on medium level 35. Being
  // inside the row and column ranges is not enough, as 4,1 on a big board shows.
  const BrickCase cases[] = {
      {"big", "level_3.xml", 0, 0, true},    {"big", "level_3.xml", 4, 0, true},
      {"big", "level_3.xml", 5, 0, false},   {"big", "level_3.xml", 4, 1, false},
      {"big", "level_3.xml", 3, 7, true},    {"big", "level_3.xml", 4, 8, true},
      {"big", "level_3.xml", 0, 9, false},   {"big", "level_3.xml", -1, 2, false},
      {"big", "level_35.xml", 3, 7, false},  {"big", "level_35.xml", 0, 8, false},
      {"big", "level_35.xml", 4, 6, true},   {"medium", "level_35.xml", 0, 8, true},
      {"medium", "level_3.xml", 3, 0, true}, {"medium", "level_3.xml", 4, 0, false},
      {"medium", "level_3.xml", 2, 7, true}, {"medium", "level_3.xml", 3, 7, false},
      {"small", "level_3.xml", 3, 6, true},  {"small", "level_3.xml", 0, 7, false},
      {"small", "level_3.xml", 2, 5, true},  {"small", "level_3.xml", 3, 5, false},
  };
  for (const BrickCase& c : cases) {
    SCOPED_TRACE(std::string(c.boardSize) + " " + c.levelPath + " " + std::to_string(c.column) + "," +
                 std::to_string(c.line));
    LevelFiles files;
    // The level path has no folder, so the level number, 3 or 35, comes from the name alone.
    files.Add(c.levelPath, std::string("<level board_size='") + c.boardSize + "'><LockedBricks><b x='" +
                               std::to_string(c.column) + "' y='" + std::to_string(c.line) +
                               "'/></LockedBricks></level>");
    const CLevelDefinition level = files.Read(c.levelPath);
    EXPECT_EQ(level.lockedBricks.size(), c.locked ? 1u : 0u);
    // Each refused position gives a "nothing locked" warning, and an accepted one gives none.
    EXPECT_EQ(files.Warned("nothing locked"), !c.locked) << files.AllWarnings();
  }

  // An entry without coordinates names no brick, and a brick is locked once.
  LevelFiles files;
  const CLevelDefinition level =
      files.ReadLevel("<level><LockedBricks><b/><b x='1' y='1'/><c x='1' y='1'/></LockedBricks></level>");
  EXPECT_EQ(level.lockedBricks, (std::vector<CBrickPosition>{{1, 1}}));
  EXPECT_TRUE(files.Warned("no brick at column -1, line -1")) << files.AllWarnings();
  EXPECT_TRUE(files.Warned("locked already")) << files.AllWarnings();
}

TEST(LevelReaderTest, BonusSlotsFrozenLinesAndSpellsAreCheckedAgainstTheBoard) {
  LevelFiles files;
  // Slots keep their order: an unknown spell or a missing name leaves that slot "empty" rather
  // than shifting later entries. The seventh and eighth entries exceed the small board's six
  // slots.
  const CLevelDefinition level = files.ReadLevel(
      "<level board_size='small' spell_name_after_key='teleport'>"
      "<BonusSlots><a name='slowmo'/><b name='fireball'/><c/><d name='freeze'/><e name='key'/>"
      "<f name='hammer'/><g name='slowmo'/><h name='slowmo'/></BonusSlots>"
      "<frozen_lines a='0' b='6' c='7' d='0' e='x'/>"
      "</level>");
  EXPECT_EQ(level.bonusSlotSpells,
            (std::vector<std::string>{"slowmo", "empty", "empty", "freeze", "key", "hammer"}));
  EXPECT_TRUE(files.Warned("name=\"fireball\" is no spell")) << files.AllWarnings();
  EXPECT_TRUE(files.Warned("the board has 6 bonus slots; this and later entries are ignored"));
  // An unknown spell after the key is dropped to an empty string, not kept.
  EXPECT_EQ(level.spellNameAfterKey, "");
  EXPECT_TRUE(files.Warned("spell_name_after_key=\"teleport\" is no spell; ignored"));
  // Line 7 is beyond the small board; "x" reads as line 0, which is already named.
  EXPECT_EQ(level.frozenLines, (std::vector<int32_t>{0, 6}));
  EXPECT_TRUE(files.Warned("the board has no line 7"));
  EXPECT_TRUE(files.Warned("e=\"x\" is not a whole number"));
}

TEST(LevelReaderTest, StartTipsNeedFourWords) {
  struct TipCase {
    const char* text;
    bool shown;
    int kind;
    const char* textId;
  };
  // The text is split on runs of spaces and must give exactly four words: kind, x, y and text id.
  // A non-numeric kind reads as 0 without rejecting the tip. A text id that contains a space makes
  // five words, so that tip is dropped.
  const TipCase cases[] = {
      {"2 260 185 tip_1", true, 2, "tip_1"}, {"  2   260 185   tip_1 ", true, 2, "tip_1"},
      {"x 260 185 tip_1", true, 0, "tip_1"}, {"2 260 185", false, 0, ""},
      {"2 260 185 tip 1", false, 0, ""},     {"", false, 0, ""},
  };
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.text);
    LevelFiles files;
    const CLevelDefinition level = files.ReadLevel(std::string("<level start_tip='") + c.text + "'/>");
    // ASSERT stops the case here because the branch below dereferences startTip.
    ASSERT_EQ(level.startTip.has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(level.startTip->kind, c.kind);
      EXPECT_EQ(level.startTip->x, 260);
      EXPECT_EQ(level.startTip->y, 185);
      EXPECT_EQ(level.startTip->textId, c.textId);
    } else {
      EXPECT_TRUE(files.Warned("not four words")) << files.AllWarnings();
    }
  }
}

TEST(LevelReaderTest, SpecialBallsAreSpreadOverTheBallsToCollectOrTheBossHitPoints) {
  struct SpreadCase {
    const char* keys;
    int bonus;
    int snow;
    int fog;
    int key;
  };
  // The intervals follow integer division of 30 balls (10 red plus 20 green) by each count: 30/10
  // = 3, 30/4 = 7, 30/7 = 4, 30/30 = 1 and 30/60 = 0. A count of 0 or below keeps the default
  // interval. On a boss level, 25/10 = 2 and 25/3 = 8; with boss_hp 40, 40/3 = 13 and 40/7 = 5.
  const SpreadCase cases[] = {
      // 30 balls to collect.
      {"bonus_count='10' snow_balls_count='4' fog_balls_count='7' key_count='30'", 3, 7, 4, 1},
      {"bonus_count='0' snow_balls_count='-1'", 1000, 1000, 10000, 100000},
      {"bonus_count='60'", 0, 1000, 10000, 100000},
      // A boss level spreads them over the boss's hit points instead: its own 25 when the level sets none.
      {"boss_level='1' bonus_count='10' fog_balls_count='3'", 2, 1000, 8, 100000},
      {"boss_level='1' boss_hp='40' bonus_count='3' key_count='7'", 13, 1000, 10000, 5},
      // Boss keys read without a boss level change nothing about the spreading.
      {"boss_level='0' boss_hp='40' bonus_count='3'", 10, 1000, 10000, 100000},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.keys);
    LevelFiles files;
    const CLevelDefinition level = files.ReadLevel(
        std::string("<level ") + c.keys +
        "><NeedBalls><a color='red' count='10'/><b color='green' count='20'/></NeedBalls></level>");
    EXPECT_EQ(level.bonusInterval, c.bonus);
    EXPECT_EQ(level.snowInterval, c.snow);
    EXPECT_EQ(level.fogInterval, c.fog);
    EXPECT_EQ(level.keyInterval, c.key);
    // Each countdown starts at its interval, so the first special ball comes a full interval in.
    EXPECT_EQ(level.bonusCountdown, c.bonus);
    EXPECT_EQ(level.keyCountdown, c.key);
  }
}

TEST(LevelReaderTest, BossKeysAreReadOnlyForABossLevel) {
  LevelFiles files;
  // This is a first boss with every boss key set, and balls_in_boss_level sets both the remaining
  // and the total ball count.
  CLevelDefinition level = files.ReadLevel(
      "<level boss_level='1' boss_number='1' boss_speed_mult='1.5' balls_in_boss_level='30' boss_hp='12'"
      " boss_pos_y='430' boss_move_speed_mult='2' boss_left_corner='150' boss_right_corner='560'"
      " boss_time_between_spells='20' boss_uley_spawn_time='18'/>");
  EXPECT_EQ(files.AllWarnings(), "no warnings");
  EXPECT_TRUE(level.isBossLevel);
  EXPECT_EQ(level.boss.number, 1);
  EXPECT_FLOAT_EQ(level.boss.speedMult, 1.5f);
  EXPECT_EQ(level.bossBalls, 30);
  EXPECT_EQ(level.bossBallsTotal, 30);
  // These boss fields are optional, and EXPECT_EQ compares them with plain values, so an unset
  // field would compare unequal.
  EXPECT_EQ(level.boss.hp, 12.0f);
  EXPECT_EQ(level.boss.posY, 430);
  EXPECT_EQ(level.boss.moveSpeedMult, 2.0f);
  EXPECT_EQ(level.boss.leftCorner, 150);
  EXPECT_EQ(level.boss.rightCorner, 560);
  EXPECT_EQ(level.boss.timeBetweenSpells, 20.0f);
  EXPECT_FLOAT_EQ(files.carried.bossUleySpawnTime, 18.0f);

  // Only the first boss reads its spawn time; without "boss_level" no boss key is read at all.
  level = files.ReadLevel("<level boss_level='1' boss_number='5' boss_uley_spawn_time='30'/>");
  EXPECT_EQ(level.boss.number, 5);
  // This file gives no boss_hp, so the optional stays empty; it is not carried over from the
  // previous boss.
  EXPECT_FALSE(level.boss.hp);
  EXPECT_FLOAT_EQ(files.carried.bossUleySpawnTime, 18.0f);
  EXPECT_TRUE(files.Warned("boss_uley_spawn_time=\"30\" is not read here; ignored")) << files.AllWarnings();

  // Without boss_level, the boss keys are refused with a warning, and the boss number and ball
  // count keep their defaults of 1 and 10.
  level = files.ReadLevel("<level boss_number='3' balls_in_boss_level='5'/>");
  EXPECT_FALSE(level.isBossLevel);
  EXPECT_EQ(level.boss.number, 1);
  EXPECT_EQ(level.bossBalls, 10);
  EXPECT_TRUE(files.Warned("boss_number=\"3\" is not read here; ignored")) << files.AllWarnings();
}

TEST(LevelReaderTest, PathsThatLeaveTheDataFolderAreIgnored) {
  // Kept: relative paths with either separator, a leading "./", the empty string and a name that
  // only starts with two dots. Refused: any ".." component, including a trailing one, a leading
  // slash, a double-backslash prefix and a drive letter.
  const std::pair<const char*, bool> cases[] = {
      {"data/levels/level_4.xml", true},   {"data\\levels\\level_4.xml", true}, {"", true},
      {"./data/levels/level_4.xml", true}, {"data/levels/..x/level.xml", true}, {"../level_4.xml", false},
      {"data/../../level_4.xml", false},   {"data\\..\\..\\x.xml", false},      {"/etc/passwd", false},
      {"\\\\server\\share\\x.xml", false}, {"C:\\levels\\x.xml", false},        {"data/levels/..", false},
  };
  for (const auto& [path, kept] : cases) {
    SCOPED_TRACE(path);
    LevelFiles files;
    // The same path goes into five attributes, so a refused path yields exactly five warnings, one
    // per key.
    const std::string quoted = std::string("'") + path + "'";
    const CLevelDefinition level =
        files.ReadLevel("<level next_level=" + quoted + " start_dialog=" + quoted + " music=" + quoted +
                        " music2=" + quoted + " dialog_before_start_particles=" + quoted + "/>");
    EXPECT_EQ(level.nextLevel, kept ? path : "");
    EXPECT_EQ(level.startDialog, kept ? path : "");
    EXPECT_EQ(level.dialogBeforeStart, kept ? path : "");
    EXPECT_EQ(level.music2, kept ? path : "");
    // music is optional. A kept path sets it, even an empty one, and a refused path leaves it
    // unset.
    EXPECT_EQ(level.music.has_value(), kept);
    EXPECT_EQ(files.warnings.size(), kept ? 0u : 5u) << files.AllWarnings();
  }
}

TEST(LevelReaderTest, ReadsTheFilesFromDisk) {
  // TempDir gives the test a folder, and File builds the path of a name inside it.
  Quor::Platform::Testing::TempDir folder;
  const std::string base = folder.File("level_2.xml");
  Quor::Platform::Testing::WriteTextFile(base, "<level board_size='medium' background='normal'/>");
  Quor::Platform::Testing::WriteTextFile(folder.File("level_2_hard.xml"), "<level background='hard'/>");
  CCarriedLevelValues carried;
  std::vector<std::string> warnings;
  // LoadLevelDefinition reads from the file system. Hard picks level_2_hard.xml beside the base,
  // and the board size still comes from the base file, as with the in-memory source.
  const CLevelDefinition level = LoadLevelDefinition(base, Difficulty::Hard, carried, warnings);
  EXPECT_EQ(level.readPath, folder.File("level_2_hard.xml"));
  EXPECT_EQ(level.background, "hard");
  EXPECT_EQ(level.boardSize, BoardSize::Medium);
  // Both files exist and every key is accepted, so the read must raise no warning.
  EXPECT_TRUE(warnings.empty());
}
