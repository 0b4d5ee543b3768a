// The award counts over all levels, as the dialog finds them in the player's marks and shows them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/AchievementsDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

constexpr const char* kBackground = "images/mainmenu/hall_of_fame_menuparts/awards_menu";

class AchievementsDialogTest : public ::testing::Test {
 protected:
  AchievementsDialogTest() {
    store.Load();
    store.AddPlayer(u"Ann");
    services.profiles = &store;
    services.AddPicture(kBackground, 640, 420);
    services.AddPicture("images/mainmenu/hall_of_fame_menuparts/button_back", 140, 44);
  }

  CAchivmentsDialog& Open() {
    auto dialog = std::make_unique<CAchivmentsDialog>(services);
    CAchivmentsDialog& opened = *dialog;
    services.AddDialog(kAchievementsDialogId, std::move(dialog));
    return opened;
  }

  Quor::Platform::Testing::TempDir folder;
  CProfileManager store{folder.File("appdata")};
  DialogTestServices services;
};

}  // namespace

// Each cell counts the levels whose marks hold its award, whatever else the levels hold; the
// player-wide key counts like a level, and a mark outside the grid counts nowhere.
TEST_F(AchievementsDialogTest, EachCellCountsTheLevelsHoldingItsAward) {
  struct Mark {
    const char* key;
    const char* mark;
  };
  const std::vector<Mark> marks = {
      {"1", "award_level_gold"},         {"2", "award_level_gold"},        {"3", "award_level_silver"},
      {"1", "award_rich_man_bronze"},    {"1", "award_spell_master_gold"}, {"4", "award_spell_master_gold"},
      {"5", "award_bees_hunter_silver"}, {"6", "award_ice_lord_bronze"},   {"7", "award_unlocker_gold"},
      {"7", "award_unlocker_silver"},    {"-1", "award_level_bronze"},     {"8", "award_life_keeper_gold"},
      {"9", "level_complete_flag"},
  };
  for (const Mark& mark : marks) ASSERT_TRUE(store.AddLevelMedal(mark.key, mark.mark)) << mark.mark;
  CAchivmentsDialog& dialog = Open();

  struct Cell {
    size_t column;
    size_t grade;
    int32_t count;
  };
  const Cell cells[] = {
      {0, 0, 2}, {0, 1, 1}, {0, 2, 1},  // level medal
      {1, 2, 1}, {1, 0, 0},             // rich man
      {2, 0, 2},                        // spell master
      {3, 1, 1},                        // bees hunter
      {4, 2, 1},                        // ice lord
      {5, 0, 1}, {5, 1, 1}, {5, 2, 0},  // unlocker
  };
  for (const Cell& cell : cells) {
    EXPECT_EQ(dialog.GetCount(cell.column, cell.grade), cell.count)
        << CAchivmentsDialog::AwardOf(cell.column, cell.grade);
  }
}

// The counts come up once the dialog has faded in, right-aligned to their columns; back fades it out
// and closes it.
TEST_F(AchievementsDialogTest, CountsShowOnceOpenAndBackCloses) {
  store.AddLevelMedal("1", "award_level_gold");
  CAchivmentsDialog& dialog = Open();
  Quor::MemoryImage canvas(640, 420);
  const auto countShown = [&] {
    canvas.Create(640, 420);
    Quor::Graphics g(&canvas);
    dialog.Paint(g);
    // The fixed font's digit stands 10 pixels tall and 9 wide just left of the column's edge.
    return (canvas.GetPixel(98, 137) & 0xFFFFFFu) != 0u;
  };
  for (int tick = 0; tick < 200 && dialog.GetPhase() != CFadingDialog::Phase::Live; ++tick) {
    dialog.Tick();
    if (dialog.GetPhase() == CFadingDialog::Phase::FadingIn) {
      EXPECT_FALSE(countShown());
    }
  }
  ASSERT_EQ(dialog.GetPhase(), CFadingDialog::Phase::Live);
  EXPECT_TRUE(countShown());

  dialog.ButtonReleased(CAchivmentsDialog::kBackButtonId);
  EXPECT_EQ(services.CountSoundFile("sounds/interface/011_stone_button_click"), 1);
  for (int tick = 0; tick < 200 && services.IsDialogOpen(kAchievementsDialogId); ++tick) dialog.Tick();
  EXPECT_FALSE(services.IsDialogOpen(kAchievementsDialogId));
}
