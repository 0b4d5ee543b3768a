/*
 * Checks how the board turns input into actions and how its game speed changes: RouteMouseDown
 * maps a board state and click count to an action, RouteKeyDown maps a state, key code and player
 * name to an action plus a spell button index, and CGameSpeed moves its percentage step by step
 * towards what each state asks for. All three are driven straight from tables or loops of calls,
 * with no board built.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/BoardInput.h"
#include "game/board/GameSpeed.h"

namespace {

// One row of the mouse table: the state the board is in, the click count handed to RouteMouseDown
// and the action that must come back.
struct MouseCase {
  BoardState state;
  int32_t clickCount;
  BoardAction action;
};

// In Playing only counts 1 and 2 click the field, while HammerAiming also strikes on 3; a negative
// count returns to play only from KeyAiming, and Intro, OptionsOpen and Leaving ignore the mouse.
TEST(BoardInputTest, MouseGoesWhereTheModeSends) {
  const std::vector<MouseCase> cases = {
      {BoardState::Playing, 1, BoardAction::ClickField},
      {BoardState::Playing, 2, BoardAction::ClickField},
      {BoardState::Playing, -1, BoardAction::None},
      {BoardState::Playing, 3, BoardAction::None},
      {BoardState::KeyAiming, 1, BoardAction::UseKey},
      {BoardState::KeyAiming, -1, BoardAction::ReturnToPlay},
      {BoardState::HammerAiming, 1, BoardAction::HammerBlow},
      {BoardState::HammerAiming, 3, BoardAction::HammerBlow},
      {BoardState::HammerAiming, -1, BoardAction::None},
      {BoardState::Tips, 1, BoardAction::ReturnToPlay},
      {BoardState::TipDialog, 1, BoardAction::PressDialog},
      {BoardState::TipDialog, 2, BoardAction::PressDialog},
      {BoardState::TipDialog, -1, BoardAction::None},
      {BoardState::Intro, 1, BoardAction::None},
      {BoardState::OptionsOpen, 1, BoardAction::None},
      {BoardState::Leaving, -2, BoardAction::None},
  };
  for (const MouseCase& test : cases) {
    // The state's name and the click count go into the failure message, so a failing row can be
    // told apart from the others.
    EXPECT_EQ(RouteMouseDown(test.state, test.clickCount).action, test.action)
        << BoardStateName(test.state) << " " << test.clickCount;
  }
}

// spellButton is the index the command must carry, and -1 where no spell button is pressed.
struct KeyCase {
  BoardState state;
  int32_t key;
  const char16_t* player;
  BoardAction action;
  int32_t spellButton;
};

// Digits '1' to '6' press spell buttons 0 to 5, and '7' does nothing. Key 112 wins only for one
// exact player name, and a capital letter is enough to refuse it.
TEST(BoardInputTest, KeysOpenOptionsCastSpellsAndLetTheTesterWin) {
  const std::vector<KeyCase> cases = {
      {BoardState::Playing, 27, u"anna", BoardAction::OpenOptions, -1},
      {BoardState::Intro, 27, u"anna", BoardAction::OpenOptions, -1},
      {BoardState::OptionsOpen, 27, u"anna", BoardAction::None, -1},
      {BoardState::OptionsClosed, 27, u"anna", BoardAction::None, -1},
      {BoardState::Playing, '1', u"anna", BoardAction::PressSpellButton, 0},
      {BoardState::Playing, '6', u"anna", BoardAction::PressSpellButton, 5},
      {BoardState::Playing, '7', u"anna", BoardAction::None, -1},
      // A spell waits until the key or hammer in hand is used or put away.
      {BoardState::KeyAiming, '3', u"anna", BoardAction::None, -1},
      {BoardState::Playing, 112, u"zorquib", BoardAction::WinNow, -1},
      {BoardState::Playing, 112, u"anna", BoardAction::None, -1},
      {BoardState::Playing, 112, u"Zorquib", BoardAction::None, -1},
  };
  for (const KeyCase& test : cases) {
    const CBoardCommand command = RouteKeyDown(test.state, test.key, test.player);
    EXPECT_EQ(command.action, test.action) << BoardStateName(test.state) << " " << test.key;
    EXPECT_EQ(command.spellButton, test.spellButton) << test.key;
  }
}

// From the asserted numbers, easing down moves 2 percent an update (100 to 98, then 0 within 100
// updates), easing up moves 1 (0 to 50 in 50 updates), and a true second argument pulls Playing
// down 2 instead.
TEST(GameSpeedTest, EasesTowardsWhatTheModeAsksInWholePercentages) {
  CGameSpeed speed;
  EXPECT_EQ(speed.GetPercent(), 100);
  EXPECT_EQ(speed.GetTimeScale(), 1.0f);
  speed.Ease(BoardState::KeyAiming);
  EXPECT_EQ(speed.GetPercent(), 98);
  for (int32_t update = 0; update < 100; ++update) speed.Ease(BoardState::HammerAiming);
  EXPECT_TRUE(speed.IsStopped());
  EXPECT_EQ(speed.GetTimeScale(), 0.0f);
  for (int32_t update = 0; update < 50; ++update) speed.Ease(BoardState::Playing);
  EXPECT_EQ(speed.GetPercent(), 50);
  speed.Ease(BoardState::Playing, true);
  EXPECT_EQ(speed.GetPercent(), 48);

  speed.StartSlowMotion();
  for (int32_t update = 0; update < 100; ++update) speed.Ease(BoardState::Playing);
  EXPECT_EQ(speed.GetPercent(), 50);
  EXPECT_TRUE(speed.IsSlowMotion());
  // Slow motion lasts exactly ten seconds of updates, then the game speeds up again.
  for (int32_t update = 100; update < CGameSpeed::kSlowMotionTicks - 1; ++update) speed.Ease(BoardState::Playing);
  EXPECT_TRUE(speed.IsSlowMotion());
  // This call is update number kSlowMotionTicks since StartSlowMotion, the first 100 plus
  // kSlowMotionTicks - 101 more before it, so slow motion ends exactly here.
  speed.Ease(BoardState::Playing);
  EXPECT_FALSE(speed.IsSlowMotion());
  for (int32_t update = 0; update < 50; ++update) speed.Ease(BoardState::Playing);
  // From 50 percent, 50 updates at 1 percent each reach 100.
  EXPECT_EQ(speed.GetPercent(), 100);
}

}  // namespace
