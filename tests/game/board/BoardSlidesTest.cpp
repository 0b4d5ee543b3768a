#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BoardClosing.h"
#include "game/board/BoardOpening.h"

namespace {

struct SoundLog {
  std::function<void(const std::string&)> Player() {
    return [this](const std::string& path) { played.push_back(path); };
  }
  std::vector<std::string> played;
};

// The opening waits two seconds, then brings the field, the bonus panel and the side panels in one
// after the other; a dialog opened after the pause holds the slide for that update.
TEST(BoardSlidesTest, TheOpeningPausesThenSlidesEachPartInTurn) {
  SoundLog sounds;
  CBoardOpening opening(sounds.Player());
  int32_t dialogs = 1;
  const auto openDialog = [&dialogs] { return dialogs-- > 0; };
  int32_t updates = 0;
  while (!opening.Update(openDialog)) ++updates;
  // About 200 updates of pause, one held by the dialog, 200 for the field, 117 for each panel.
  EXPECT_NEAR(updates, 200 + 1 + 200 + 117 + 117, 2);
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"sounds/interface/013_game_field_show",
                                                     "sounds/interface/015_bonus_panel_show",
                                                     "sounds/interface/017_side_panels_show"}));
  const CFrameOffsets offsets = opening.GetOffsets();
  EXPECT_EQ(offsets.field, 0.0f);
  EXPECT_EQ(offsets.bonusPanel, 0.0f);
  EXPECT_EQ(offsets.sidePanel, 0.0f);
}

// The closing sends the side panels out first, gathering speed; each next part sets off once the
// one before has passed halfway, and the closing ends when the field is out.
TEST(BoardSlidesTest, TheClosingCascadesOutGatheringSpeed) {
  SoundLog sounds;
  CBoardClosing closing(sounds.Player());
  closing.Update();
  EXPECT_NEAR(closing.GetOffsets().sidePanel, CBoardClosing::kSpeedGain, 1e-6);
  EXPECT_EQ(closing.GetOffsets().bonusPanel, 0.0f);
  int32_t updates = 1;
  while (closing.GetOffsets().bonusPanel == 0.0f) {
    ASSERT_LT(updates++, 10000);
    EXPECT_LE(closing.GetOffsets().sidePanel, CBoardClosing::kNextStarts + CBoardClosing::kTopSpeed);
    closing.Update();
  }
  EXPECT_GT(closing.GetOffsets().sidePanel, CBoardClosing::kNextStarts);
  while (!closing.Update()) ASSERT_LT(updates++, 10000);
  const CFrameOffsets offsets = closing.GetOffsets();
  EXPECT_EQ(offsets.sidePanel, CBoardClosing::kPanelOut);
  EXPECT_EQ(offsets.bonusPanel, CBoardClosing::kPanelOut);
  EXPECT_EQ(offsets.field, CBoardClosing::kFieldOut);
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"sounds/interface/018_side_panels_hide",
                                                     "sounds/interface/016_bonus_panel_hide",
                                                     "sounds/interface/014_game_field_hide"}));
}

}  // namespace
