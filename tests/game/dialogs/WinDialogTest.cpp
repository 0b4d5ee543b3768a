/*
 * Drives a CWinDialog tick by tick through DialogTestServices and checks its phases, the counted
 * score, the awards that appear one after another, the OK button and what it paints. Each test
 * opens the dialog with Open, which sets the score and the awards and then hands the dialog to the
 * services under kWinDialogId. Tests advance it with Run and press OK through ButtonReleased.
 * Sounds are checked by counting the sound files played and the recorded score-count events, and
 * closing is seen through closedCalls, which the dialog's close callback raises.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/WinDialog.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

using Strings = std::vector<std::string>;

// Half of it is 617 in integer division, which is the text the count shows halfway through.
constexpr int32_t kScore = 1234;
// The paper show sound is heard once the fade-in starts, and the paper click each time a shown OK
// is pressed. The medal show sound counts awards put on screen.
constexpr const char* kPaperShow = "sounds/interface/012_paper_show";
constexpr const char* kPaperClick = "sounds/interface/009_paper_button_click";
constexpr const char* kMedalShow = "sounds/interface/027_medal_show";
// A point inside the second cell of the first row, and one inside no cell.
constexpr int32_t kSecondCellX = 150;
constexpr int32_t kSecondCellY = 200;

// The constructor registers the background at 320 by 420 and the OK button picture, so the dialog
// finds both pictures when it is built.
class WinDialogTest : public testing::Test {
 protected:
  WinDialogTest() {
    services.AddPicture(CWinDialog::kBackground, 320, 420);
    services.AddPicture("images/mainmenu/statistic_menuparts/button_ok", 100, 30);
  }

  // Opened over the board the way the board opens it, with the result and the awards it was given.
  CWinDialog& Open(const Strings& awards) {
    // The reference is taken before the unique_ptr is moved into the services, which own the
    // dialog from then on. The lambda only counts how often the dialog reports that it has closed.
    auto dialog =
        std::make_unique<CWinDialog>(services, CWinDialog::kBackground, 5, [this] { ++closedCalls; });
    dialog->SetResult(kScore);
    for (const std::string& id : awards) dialog->AddAward(id);
    CWinDialog& opened = *dialog;
    services.AddDialog(kWinDialogId, std::move(dialog));
    return opened;
  }

  // Time in these tests is counted in ticks. Fifty ticks are the half second named before the
  // awards, so a second is 100 ticks.
  static void Run(CWinDialog& dialog, int32_t ticks) {
    for (int32_t tick = 0; tick < ticks; ++tick) dialog.Tick();
  }
  // Hold plus fade is the tick on which the fade-in ends and OK is first shown, as the first test
  // checks tick by tick.
  static void RunUntilLive(CWinDialog& dialog) {
    Run(dialog, CFadingDialog::kHoldTicks + CFadingDialog::kFadeTicks);
  }
  // Releases the button by its id, so no mouse position is involved.
  static void PressOk(CWinDialog& dialog) { dialog.ButtonReleased(CWinDialog::kOkButton); }

  DialogTestServices services;
  int32_t closedCalls = 0;
};

TEST_F(WinDialogTest, HoldsBackFadesInCountsTheScoreThenBringsTheAwardsOneByOneAndClosesOnOk) {
  CWinDialog& dialog = Open({"award_level_gold", "award_rich_man_silver"});
  Quor::ButtonWidget* ok = dialog.FindButton(CWinDialog::kOkButton);
  ASSERT_NE(ok, nullptr);

  // One tick short of the hold, the dialog is still invisible, and pressing OK then must not even
  // click.
  Run(dialog, CFadingDialog::kHoldTicks - 1);
  EXPECT_EQ(dialog.GetOpacity(), 0.0f);
  EXPECT_FALSE(ok->shown);
  EXPECT_EQ(services.CountSoundFile(kPaperShow), 0);
  PressOk(dialog);
  EXPECT_EQ(services.CountSoundFile(kPaperClick), 0) << "a hidden OK does nothing";

  // The last hold tick moves the dialog into FadingIn and plays the paper sound once.
  Run(dialog, 1);
  EXPECT_EQ(dialog.GetPhase(), CFadingDialog::Phase::FadingIn);
  EXPECT_EQ(services.CountSoundFile(kPaperShow), 1);
  Run(dialog, CFadingDialog::kFadeTicks - 1);
  EXPECT_FALSE(ok->shown);
  EXPECT_TRUE(services.scoreCountSounds.empty());
  Run(dialog, 1);
  EXPECT_TRUE(ok->shown);

  // The count takes 100 ticks. After 50, progress is 0.5 and the shown score is 1234 / 2 = 617,
  // which the facts text carries. It starts once with "start B" and stops once with "stop B".
  Run(dialog, 50);
  EXPECT_EQ(services.scoreCountSounds, Strings{"start B"});
  EXPECT_FLOAT_EQ(dialog.GetCountProgress(), 0.5f);
  EXPECT_EQ(dialog.GetShownScore(), kScore / 2);
  EXPECT_EQ(dialog.GetFacts().text, u"617");
  Run(dialog, 50);
  EXPECT_EQ(dialog.GetShownScore(), kScore);
  EXPECT_EQ(services.scoreCountSounds, (Strings{"start B", "stop B"}));

  // Half a second after the count, each award.
  Run(dialog, 49);
  EXPECT_TRUE(dialog.GetShownAwards().empty());
  Run(dialog, 1);
  EXPECT_EQ(dialog.GetShownAwards(), Strings{"award_level_gold"});
  EXPECT_EQ(services.CountSoundFile(kMedalShow), 1);
  Run(dialog, 50);
  EXPECT_EQ(dialog.GetShownAwards(), (Strings{"award_level_gold", "award_rich_man_silver"}));
  EXPECT_TRUE(dialog.GetPendingAwards().empty());
  EXPECT_EQ(services.CountSoundFile(kMedalShow), 2);
  // With both awards shown, the facts value is the number of awards on screen.
  EXPECT_EQ(dialog.GetFacts().value, 2.0);

  // Three hundred idle ticks must not restart the count or add sounds.
  Run(dialog, 300);
  EXPECT_EQ(services.scoreCountSounds.size(), 2u) << "the count sounds once";
  // OK in the live phase starts the fade-out at once and hides the button. The close callback runs
  // only on the last fade tick, after which the services no longer hold the dialog.
  PressOk(dialog);
  EXPECT_EQ(dialog.GetPhase(), CFadingDialog::Phase::FadingOut);
  EXPECT_FALSE(ok->shown);
  Run(dialog, CFadingDialog::kFadeTicks - 1);
  EXPECT_EQ(closedCalls, 0) << "the board goes on only once the dialog has faded out";
  Run(dialog, 1);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_FALSE(services.IsDialogOpen(kWinDialogId));
}

// One moment at which OK is pressed, with the count sounds and medal sounds expected after that
// press.
struct SkipCase {
  const char* name;
  // Ticks the dialog has been live when OK is pressed.
  int32_t liveTicks;
  Strings countSounds;
  int32_t medalSounds;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const SkipCase& skipCase, std::ostream* out) { *out << skipCase.name; }

class WinDialogSkipTest : public WinDialogTest, public testing::WithParamInterface<SkipCase> {};

// Pressing OK before everything is shown shows it all at once; only a second press closes.
TEST_P(WinDialogSkipTest, OkShowsTheFinalScoreAndEveryAwardAtOnceThenASecondOkCloses) {
  const SkipCase& test = GetParam();
  const Strings awards{"award_level_silver", "award_ice_lord_gold", "award_spell_master_bronze"};
  CWinDialog& dialog = Open(awards);
  // The skip happens liveTicks after the fade-in ends. At 0 the count has not started, so no count
  // sound is heard. At 30 the count is cut short, and its stop is still recorded. At 120 the count
  // is over but the first award, due at 150, is not yet out. At 160 that award has shown with its
  // own medal sound, so the skip brings the count to two.
  RunUntilLive(dialog);
  Run(dialog, test.liveTicks);
  PressOk(dialog);
  EXPECT_EQ(dialog.GetPhase(), CFadingDialog::Phase::Live);
  EXPECT_EQ(dialog.GetShownScore(), kScore);
  EXPECT_EQ(dialog.GetShownAwards(), awards);
  EXPECT_TRUE(dialog.GetPendingAwards().empty());
  EXPECT_EQ(dialog.GetAwardGrid().Count(), awards.size());
  EXPECT_EQ(services.CountSoundFile(kMedalShow), test.medalSounds);
  EXPECT_EQ(services.scoreCountSounds, test.countSounds);

  // After the skip, 200 ticks add no sound and do not close the dialog. Only the second OK fades
  // it out, and both presses click.
  Run(dialog, 200);
  EXPECT_EQ(services.scoreCountSounds, test.countSounds) << "no count starts after the skip";
  EXPECT_EQ(services.CountSoundFile(kMedalShow), test.medalSounds);
  EXPECT_EQ(closedCalls, 0);
  PressOk(dialog);
  Run(dialog, CFadingDialog::kFadeTicks);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(services.CountSoundFile(kPaperClick), 2);
}

// The name generator turns each case's name into the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Moments, WinDialogSkipTest,
                         testing::Values(SkipCase{"BeforeTheCountStarts", 0, {}, 1},
                                         SkipCase{"DuringTheCount", 30, {"start B", "stop B"}, 1},
                                         SkipCase{"BeforeTheFirstAward", 120, {"start B", "stop B"}, 1},
                                         SkipCase{"AfterTheFirstAward", 160, {"start B", "stop B"}, 2}),
                         [](const testing::TestParamInfo<SkipCase>& param) {
                           return std::string(param.param.name);
                         });

// The made-up id has no picture, so AddAward drops it and only the seven real awards are pending.
// After a skip, all seven are listed as shown, but the grid holds only kCellCount of them, in the
// order they were given.
TEST_F(WinDialogTest, MoreThanSixAwardsShowSixIconsAndAwardsWithoutAPictureAreLeftOut) {
  const Strings awards{"award_level_gold",      "award_ice_lord_gold", "award_bees_hunter_gold",
                       "award_rich_man_gold",   "award_unlocker_gold", "award_spell_master_gold",
                       "award_life_keeper_gold"};
  Strings offered = awards;
  offered.insert(offered.begin() + 2, "award_made_up");
  CWinDialog& dialog = Open(offered);
  EXPECT_EQ(dialog.GetPendingAwards().size(), awards.size());
  RunUntilLive(dialog);
  PressOk(dialog);
  EXPECT_EQ(dialog.GetShownAwards(), awards);
  const CAwardGrid& grid = dialog.GetAwardGrid();
  ASSERT_EQ(grid.Count(), CAwardGrid::kCellCount);
  for (size_t cell = 0; cell < grid.Count(); ++cell) EXPECT_EQ(grid.GetId(cell), awards[cell]);
}

// The hover value changes by 0.03 per tick, which is three per second. Ten ticks under the mouse
// give 0.3, and it is held at 1 after 40. Ten ticks away bring it to 0.7 and ten back to 1.0. Five
// ticks after the mouse leaves give 0.85, five back give 1.0 again, and ten ticks of the fade-out
// give 0.7 even under the mouse.
TEST_F(WinDialogTest, AnAwardsHoverValueRisesThreeASecondUnderTheMouseAndFallsOtherwiseAndDuringTheFadeOut) {
  CWinDialog& dialog = Open({"award_level_gold", "award_rich_man_gold"});
  RunUntilLive(dialog);
  PressOk(dialog);
  const CAwardGrid& grid = dialog.GetAwardGrid();

  dialog.OnMouseMove(kSecondCellX, kSecondCellY);
  Run(dialog, 10);
  EXPECT_FLOAT_EQ(grid.GetHover(1), 0.3f);
  EXPECT_FLOAT_EQ(grid.GetHover(0), 0.0f);
  Run(dialog, 30);
  EXPECT_FLOAT_EQ(grid.GetHover(1), 1.0f) << "held at 1";
  // Just past the cell's right edge.
  dialog.OnMouseMove(200, kSecondCellY);
  Run(dialog, 10);
  EXPECT_FLOAT_EQ(grid.GetHover(1), 0.7f);
  dialog.OnMouseMove(kSecondCellX, kSecondCellY);
  Run(dialog, 10);
  dialog.OnMouseLeave();
  Run(dialog, 5);
  EXPECT_FLOAT_EQ(grid.GetHover(1), 0.85f) << "the mouse off the dialog points at nothing";

  dialog.OnMouseMove(kSecondCellX, kSecondCellY);
  Run(dialog, 5);
  PressOk(dialog);
  Run(dialog, 10);
  EXPECT_FLOAT_EQ(grid.GetHover(1), 0.7f) << "under the mouse, but fading out";
}

// The texts stand with their tops at their places; a pointed award's description is centred in its
// frame, which hangs below the icon.
TEST_F(WinDialogTest, DrawsTheScoreAndAPointedAwardsDescriptionInTheirPlaces) {
  // The help frame picture is 240 by 90, the height used in the frame arithmetic below.
  services.AddPicture(CAwardGrid::kHelpFrame, 240, 90);
  services.texts[1041] = u"Rich";
  CWinDialog& dialog = Open({"award_level_gold", "award_rich_man_gold"});
  RunUntilLive(dialog);
  PressOk(dialog);
  dialog.OnMouseMove(kSecondCellX, kSecondCellY);
  Run(dialog, 40);

  // The canvas matches the background size, and any pixel that is not zero counts as drawn.
  Quor::MemoryImage canvas{320, 420};
  Quor::Graphics g{&canvas};
  dialog.Paint(g);
  const auto lit = [&canvas](int32_t x, int32_t y) { return canvas.GetPixel(x, y) != 0u; };
  // "1234" in 10-pixel letters centred on 160, its top at 113.
  EXPECT_TRUE(lit(141, 113));
  EXPECT_FALSE(lit(141, 112));
  EXPECT_FALSE(lit(139, 115));
  // The frame of the second cell spans 40 .. 280 from 257 down; one line of 14 pixels starts 35 in and
  // 13 + (90 - 14) / 2 down.
  EXPECT_TRUE(lit(76, 308));
  EXPECT_FALSE(lit(76, 307));
  EXPECT_FALSE(lit(74, 310));
}

}  // namespace
