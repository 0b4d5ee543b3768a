#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BoardClosing.h"
#include "game/board/BoardOpening.h"

namespace {

float Pixels(int32_t units) { return static_cast<float>(units) / CBoardClosing::kUnitsPerPixel; }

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
  // 200 updates of pause, one held by the dialog, 200 for the field, 117 for each panel; the last
  // of them is the one that says the opening is done.
  EXPECT_EQ(updates, 200 + 1 + 200 + 117 + 117 - 1);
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
  EXPECT_EQ(closing.GetOffsets().sidePanel, Pixels(CBoardClosing::kSpeedGain));
  EXPECT_EQ(closing.GetOffsets().bonusPanel, 0.0f);
  int32_t updates = 1;
  while (closing.GetOffsets().bonusPanel == 0.0f) {
    ASSERT_LT(updates++, 10000);
    EXPECT_LE(closing.GetOffsets().sidePanel, Pixels(CBoardClosing::kNextStarts + CBoardClosing::kTopSpeed));
    closing.Update();
  }
  // 75 updates gather the top speed and 114 pixels; 13 more at 3 pixels pass the halfway mark.
  EXPECT_EQ(updates, 88);
  EXPECT_EQ(closing.GetOffsets().sidePanel, 153.0f);
  while (!closing.Update()) ASSERT_LT(updates++, 10000);
  const CFrameOffsets offsets = closing.GetOffsets();
  EXPECT_EQ(offsets.sidePanel, Pixels(CBoardClosing::kPanelOut));
  EXPECT_EQ(offsets.bonusPanel, Pixels(CBoardClosing::kPanelOut));
  EXPECT_EQ(offsets.field, Pixels(CBoardClosing::kFieldOut));
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"sounds/interface/018_side_panels_hide",
                                                     "sounds/interface/016_bonus_panel_hide",
                                                     "sounds/interface/014_game_field_hide"}));
}

}  // namespace
