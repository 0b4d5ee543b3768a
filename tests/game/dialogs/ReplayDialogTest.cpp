/*
 * Drives the replay dialogs for an already won level or boss against a real profile store in a
 * temporary folder and a fake set of board services. The fixture adds one player and records wins
 * through RecordWin before each dialog is built. The getters then expose the score, the award grid
 * sorted by id and the boss number. The close tests tick a dialog through its hold and fade-in,
 * release a button, and check two things: the callback fires only on the last tick of the
 * fade-out, and after that the services no longer list the dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/BossLevels.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/ReplayDialogs.h"
#include "game/players/ProfileManager.h"
#include "game/players/ProfileRecords.h"
#include "game/players/WinRecord.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

using Quor::Platform::Testing::TempDir;

namespace {

using Strings = std::vector<std::string>;

// Lists the award ids in cell order, so a test can compare the grid's order as well as its
// contents.
Strings GridIds(const CAwardGrid& grid) {
  Strings ids;
  for (size_t cell = 0; cell < grid.Count(); ++cell) ids.push_back(grid.GetId(cell));
  return ids;
}

class ReplayDialogTest : public testing::Test {
 protected:
  // The store is loaded before the player is added. The services point at it so every dialog built
  // in a test reads this store, and a test may set the pointer to null to show a dialog without
  // one.
  ReplayDialogTest() {
    store.Load();
    EXPECT_TRUE(store.AddPlayer(u"Ann"));
    services.profiles = &store;
  }

  // Records one won level with its score, level medal and achievements through RecordWin; calling
  // it twice for a level lets a test see which win the dialog picks.
  void Win(int32_t level, int32_t score, const std::string& medal, const Strings& achievements) {
    CWonLevel won;
    won.levelNumber = level;
    won.score = score;
    won.awards.levelMedal = medal;
    won.awards.achievements = achievements;
    RecordWin(store, won);
  }

  // Each close appends whether the replay button was the one pressed, so closedWith holds one
  // entry per close, in order.
  std::function<void(bool)> RecordClose() {
    return [this](bool replay) { closedWith.push_back(replay); };
  }

  TempDir dir;
  // Declared after dir, and members are built in declaration order, so the folder exists when the
  // store is built from its path.
  CProfileManager store{dir.File("appdata/")};
  DialogTestServices services;
  std::vector<bool> closedWith;
};

TEST_F(ReplayDialogTest, ShowsTheScoreAndTheAwardsOfTheLastWinInTheirOrder) {
  // The score shown is 2300, from this later win, not the higher 5100 of the first. The grid holds
  // this win's medal and achievements sorted by id, and the extra mark added below, which names no
  // award, is left out.
  Win(4, 5100, "award_level_gold", {"award_rich_man_gold", "award_unlocker_gold", "award_ice_lord_gold"});
  Win(4, 2300, "award_level_silver", {"award_spell_master_bronze", "award_bees_hunter_silver"});
  // A mark that names no award.
  ASSERT_TRUE(store.AddLevelMedal(LevelKey(4), "keeps_no_picture"));

  const CReplayLevelsDialog dialog(services, 4, RecordClose());
  EXPECT_EQ(dialog.GetScore(), 2300);
  EXPECT_EQ(GridIds(dialog.GetAwardGrid()),
            (Strings{"award_bees_hunter_silver", "award_level_silver", "award_spell_master_bronze"}));
  EXPECT_EQ(dialog.GetFacts().text, u"2300");
  EXPECT_EQ(dialog.GetFacts().value, 3.0);
}

TEST_F(ReplayDialogTest, ShowsAtMostSixAwards) {
  Win(7, 900, "award_level_bronze",
      {"award_ice_lord_bronze", "award_bees_hunter_bronze", "award_rich_man_bronze", "award_unlocker_bronze",
       "award_spell_master_bronze"});
  // Five achievements, the level medal and this mark make seven ids; the grid keeps the first six
  // by id, so award_unlocker_bronze, last alphabetically, is the one dropped.
  ASSERT_TRUE(store.AddLevelMedal(LevelKey(7), "award_life_keeper_gold"));
  const CReplayLevelsDialog dialog(services, 7, RecordClose());
  EXPECT_EQ(GridIds(dialog.GetAwardGrid()),
            (Strings{"award_bees_hunter_bronze", "award_ice_lord_bronze", "award_level_bronze",
                     "award_life_keeper_gold", "award_rich_man_bronze", "award_spell_master_bronze"}));
}

TEST_F(ReplayDialogTest, WithoutAStoreOrForALevelNeverWonItShowsNothing) {
  Win(4, 5100, "award_level_gold", {});
  // Level 99 has no win in the store, so both the score and the grid are empty.
  const CReplayLevelsDialog unknown(services, 99, RecordClose());
  EXPECT_EQ(unknown.GetScore(), 0);
  EXPECT_EQ(unknown.GetAwardGrid().Count(), 0u);
  // With no profile store at all, even the won level 4 shows a zero score and no awards.
  services.profiles = nullptr;
  const CReplayLevelsDialog noStore(services, 4, RecordClose());
  EXPECT_EQ(noStore.GetScore(), 0);
  EXPECT_EQ(noStore.GetAwardGrid().Count(), 0u);
}

TEST_F(ReplayDialogTest, TheBossDialogShowsTheBeatenBossOfTheLevel) {
  // gBossNumberByLevel is global, so it is cleared right after both dialogs are built. The later
  // checks still see 3, so the number is taken at construction, and level 13, absent from the map,
  // gives 0.
  gBossNumberByLevel[12] = 3;
  const CReplayBossDialog boss(services, 12, RecordClose());
  const CReplayBossDialog noBoss(services, 13, RecordClose());
  gBossNumberByLevel.clear();
  EXPECT_EQ(boss.GetBossNumber(), 3);
  EXPECT_TRUE(services.askedPictures.contains("images/mainmenu/story_menuparts/boss_03_defeat"));
  EXPECT_TRUE(services.askedPictures.contains(CReplayBossDialog::kBackground));
  EXPECT_EQ(noBoss.GetBossNumber(), 0);
}

struct CloseCase {
  const char* name;
  int32_t dialogId;
  int32_t button;
  bool replay;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const CloseCase& closeCase, std::ostream* out) { *out << closeCase.name; }

class ReplayDialogCloseTest : public ReplayDialogTest, public testing::WithParamInterface<CloseCase> {};

// Either button fades the dialog out; only then is its creator told which one it was.
TEST_P(ReplayDialogCloseTest, TheButtonPressedIsToldOnceTheDialogHasFadedOut) {
  const CloseCase& test = GetParam();
  std::unique_ptr<CReplayDialog> dialog;
  if (test.dialogId == kReplayBossDialogId) {
    dialog = std::make_unique<CReplayBossDialog>(services, 12, RecordClose());
  } else {
    dialog = std::make_unique<CReplayLevelsDialog>(services, 4, RecordClose());
  }
  // Kept as a reference because ownership moves to the services on the next line, and from then on
  // they decide when the dialog is gone.
  CReplayDialog& opened = *dialog;
  services.AddDialog(test.dialogId, std::move(dialog));
  // Holding back and fading in take kHoldTicks + kFadeTicks ticks; the paper sound plays once in
  // that time and the button is shown by its end.
  for (int32_t tick = 0; tick < CFadingDialog::kHoldTicks + CFadingDialog::kFadeTicks; ++tick) opened.Tick();
  EXPECT_EQ(services.CountSoundFile("sounds/interface/012_paper_show"), 1);
  ASSERT_NE(opened.FindButton(test.button), nullptr);
  ASSERT_TRUE(opened.FindButton(test.button)->shown);

  opened.ButtonReleased(test.button);
  EXPECT_EQ(services.CountSoundFile("sounds/interface/009_paper_button_click"), 1);
  // The fade-out also lasts kFadeTicks: one tick short of it the callback has not run, and the
  // last tick both reports the button and removes the dialog.
  for (int32_t tick = 0; tick < CFadingDialog::kFadeTicks - 1; ++tick) opened.Tick();
  EXPECT_TRUE(closedWith.empty());
  opened.Tick();
  EXPECT_EQ(closedWith, std::vector<bool>{test.replay});
  EXPECT_FALSE(services.IsDialogOpen(test.dialogId));
}

// Button 1 goes back and reports false, and button 2 replays and reports true, on each dialog
// kind.
INSTANTIATE_TEST_SUITE_P(Buttons, ReplayDialogCloseTest,
                         testing::Values(CloseCase{"LevelBack", kReplayLevelsDialogId, 1, false},
                                         CloseCase{"LevelReplay", kReplayLevelsDialogId, 2, true},
                                         CloseCase{"BossBack", kReplayBossDialogId, 1, false},
                                         CloseCase{"BossReplay", kReplayBossDialogId, 2, true}),
                         [](const testing::TestParamInfo<CloseCase>& param) {
                           // The case name becomes the test's name, which googletest only accepts
                           // when it holds letters, digits and underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
