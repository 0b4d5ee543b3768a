/*
 * Tests that RecordWin writes a won level into the current player's record in a CProfileManager
 * kept in a temporary folder: the completion flag, the medal and achievement marks, the score and
 * the opening of the next level. Each test starts from a store loaded from its own folder with one
 * player, Bob, added. The helpers move that player forward and plant an earlier result, and Reopen
 * loads a second manager from the same folder to check what reached the disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/players/ProfileManager.h"
#include "game/players/WinRecord.h"
#include "tests/framework/platform/TempDir.h"

using Quor::Platform::Testing::TempDir;

namespace {

using Marks = std::set<std::string>;

class WinRecordTest : public ::testing::Test {
 protected:
  WinRecordTest() {
    store.Load();
    EXPECT_TRUE(store.AddPlayer(u"Bob"));
  }

  // The player has won every level below `level` and stands before it.
  void ReachLevel(int32_t level) {
    // Completes levels 1 up to level - 1 in order. ReachLevel(5) completes 1, 2, 3 and 4, which
    // leaves 5 as the level to win next, so winning it is expected to open 6.
    for (int32_t won = 1; won < level; ++won) store.CompleteLevel(won);
  }

  // Level 5 was won before with three lives, six coins and every lock opened.
  void WinLevelFiveWell() {
    CWonLevel earlier;
    earlier.levelNumber = 5;
    earlier.score = 4200;
    earlier.awards.levelMedal = "award_level_gold";
    earlier.awards.achievements = {"award_rich_man_gold", "award_unlocker_gold"};
    RecordWin(store, earlier);
  }

  std::unique_ptr<CProfileManager> Reopen() const {
    // A second manager on the same folder knows only what the first one wrote to disk, so
    // comparing the two checks that a win was saved and not just held in memory.
    auto reopened = std::make_unique<CProfileManager>(dir.File("appdata/"));
    reopened->Load();
    return reopened;
  }

  TempDir dir;
  CProfileManager store{dir.File("appdata/")};
};

}  // namespace

TEST_F(WinRecordTest, AWinStoresTheFlagTheMedalTheScoreAndTheAchievements) {
  ReachLevel(5);
  WinLevelFiveWell();
  EXPECT_EQ(store.GetLevelMedals(5),
            (Marks{"award_level_gold", "award_rich_man_gold", "award_unlocker_gold", "level_complete_flag"}));
  EXPECT_EQ(store.GetLevelScore(5), 4200);
  EXPECT_EQ(store.GetCurrentPlayer()->level, 6) << "the next level opens";
  EXPECT_EQ(Reopen()->GetLevelMedals(5), store.GetLevelMedals(5)) << "every change is saved";
}

TEST_F(WinRecordTest, AWorseReplayReplacesTheEarlierResultOfThatLevelOnly) {
  ReachLevel(8);
  WinLevelFiveWell();
  // Level 4 gets a medal and score of its own so the test can show that a replay of level 5 leaves
  // neighbouring levels alone.
  store.AddLevelMedal(LevelKey(4), "award_level_silver");
  store.SetLevelScore(4, 900);

  CWonLevel replay;
  replay.levelNumber = 5;
  replay.score = 1500;
  replay.awards.levelMedal = "award_level_bronze";
  replay.awards.achievements = {"award_rich_man_bronze"};
  RecordWin(store, replay);

  EXPECT_EQ(store.GetLevelMedals(5),
            (Marks{"award_level_bronze", "award_rich_man_bronze", "level_complete_flag"}))
      << "fewer coins take the earlier gold away, and the locks left closed the unlocker";
  EXPECT_EQ(store.GetLevelScore(5), 1500) << "the last win counts, not the best";
  EXPECT_EQ(store.GetLevelMedals(4), Marks{"award_level_silver"});
  EXPECT_EQ(store.GetLevelScore(4), 900);
  EXPECT_EQ(store.GetCurrentPlayer()->level, 8) << "replaying an older level opens nothing";
  EXPECT_EQ(Reopen()->GetLevelScore(5), 1500);
}

TEST_F(WinRecordTest, AWinWithoutAMedalOrAchievementsKeepsOnlyTheFlagAndTheScore) {
  ReachLevel(5);
  WinLevelFiveWell();
  CWonLevel bare;
  bare.levelNumber = 5;
  bare.score = 300;
  RecordWin(store, bare);
  EXPECT_EQ(store.GetLevelMedals(5), Marks{"level_complete_flag"});
  EXPECT_EQ(store.GetLevelScore(5), 300);
}

TEST_F(WinRecordTest, ABossLevelIsFlaggedAndCompletedWithoutAScore) {
  ReachLevel(7);
  // The gold planted beforehand shows that a boss win replaces the level's earlier marks rather
  // than adding to them.
  store.AddLevelMedal(LevelKey(7), "award_level_gold");
  CWonLevel boss;
  boss.levelNumber = 7;
  boss.bossLevel = true;
  RecordWin(store, boss);
  EXPECT_EQ(store.GetLevelMedals(7), Marks{"level_complete_flag"});
  // Looks in the map itself, since GetLevelScore also reports 0 for a level with no entry at all.
  EXPECT_FALSE(store.GetCurrentPlayer()->levelScores.contains(LevelKey(7)));
  EXPECT_EQ(store.GetCurrentPlayer()->level, 8);
}

// Levels the adventure does not have: a tester's own file reads as level 0.
TEST_F(WinRecordTest, ALevelOutsideTheAdventureStoresNothing) {
  ReachLevel(3);
  // 0 and -1 lie below the first level and 36 past level 35, the one the hall of fame tests treat
  // as the last.
  for (const int32_t level : {0, -1, 36}) {
    CWonLevel won;
    won.levelNumber = level;
    won.score = 900;
    won.awards.levelMedal = "award_level_gold";
    won.awards.achievements = {"award_rich_man_gold"};
    RecordWin(store, won);
    EXPECT_TRUE(store.GetLevelMedals(level).empty()) << level;
    EXPECT_EQ(store.GetLevelScore(level), 0) << level;
  }
  // Counting over all levels shows that the gold achievement was not stored under any other key
  // either.
  EXPECT_EQ(store.CountLevelsWithMedal("award_rich_man_gold"), 0);
  EXPECT_EQ(store.GetCurrentPlayer()->level, 3);
}
