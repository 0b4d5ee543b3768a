// The options dialog against fake services: what it does to the player's settings, how it closes and
// what it tells the board that opened it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/Widget.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/screens/BaseBoard.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// The key code OnKeyDown receives for Escape, 27 in ASCII.
constexpr int32_t kKeyEscape = 27;

// A menu screen that notes what the options dialog tells it.
class ListeningBoard : public CBaseBoard {
 public:
  // Loads the main menu layout. OnActivated does nothing, so the board only records the two kinds
  // of call the options dialog makes.
  explicit ListeningBoard(CBoardServices& boardServices) : CBaseBoard(boardServices, "data/mainmenu.xml") {}
  void OnActivated() override {}
  const char* GetKindName() const override { return "listening"; }
  void OnOptionsClosed() override { ++closedCalls; }
  void OnOptionsCommand(const std::string& command) override { commands.push_back(command); }

  int closedCalls = 0;
  std::vector<std::string> commands;
};

// Returns the first direct child of the requested type that has the id. It throws when there is
// none, so the test fails there instead of getting a null reference.
template <typename Control>
Control& FindControl(Quor::Widget& dialog, int32_t id) {
  for (Quor::Widget* child : dialog.children) {
    auto* control = dynamic_cast<Control*>(child);
    if (control != nullptr && control->id == id) return *control;
  }
  throw std::runtime_error("no such control");
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog through the board, as the game does. It checks that the services hold the
  // same dialog under the options id.
  COptionsDialog& Open() {
    COptionsDialog& dialog = board.ShowOptionsDialog();
    EXPECT_EQ(services.FindDialog(kOptionsDialogId), &dialog);
    return dialog;
  }

  static void TickUntilLive(COptionsDialog& dialog) {
    // Ticks at most a thousand times until the dialog takes input.
    for (int tick = 0; tick < 1000 && dialog.GetPhase() != CFadingDialog::Phase::Live; ++tick) dialog.Tick();
    ASSERT_EQ(dialog.GetPhase(), CFadingDialog::Phase::Live);
  }

  // Ticks until the dialog has closed itself; the ticks it took.
  int TickUntilClosed(COptionsDialog& dialog) {
    // The thousand-tick cap ends the loop if the dialog never closes; the count then reads 1000.
    int ticks = 0;
    while (services.IsDialogOpen(kOptionsDialogId) && ticks < 1000) {
      dialog.Tick();
      ++ticks;
    }
    return ticks;
  }

  // A left click at a point along a slider, as the player makes it.
  static void ClickAlong(Quor::Slider& slider, double share) {
    // The press and release both land at the given share of the slider's width, halfway down it; a
    // share of 0.5 lands at half the width.
    slider.OnButtonDown(static_cast<int32_t>(share * slider.width), slider.height / 2, Quor::kMouseButtonLeft, 1);
    slider.OnButtonUp(static_cast<int32_t>(share * slider.width), slider.height / 2, Quor::kMouseButtonLeft, 1);
  }

  // A press alone toggles the checkbox, so no release is sent.
  static void Click(Quor::Checkbox& box) { box.OnButtonDown(1, 1, Quor::kMouseButtonLeft, 1); }

  // Counts plays of a sound by its id, apart from the sound files counted by path.
  int CountSounds(int32_t id) const {
    return static_cast<int>(std::count(services.sounds.begin(), services.sounds.end(), id));
  }

  FakeBoardServices services;
  ListeningBoard board{services};
};

}  // namespace

TEST_F(OptionsDialogTest, TheControlsChangeTheSettingsAtOnceAndTheyAreSavedWhenTheDialogHasGone) {
  // The first two fields are the sound and music levels, as the sliders' starting values show:
  // music reads 0.75 and sound 0.25.
  services.playerSettings = {0.25, 0.75, false, false};
  // Makes the services refuse any change of screen mode.
  services.screenModeWorks = false;
  COptionsDialog& dialog = Open();
  Quor::Slider& music = FindControl<Quor::Slider>(dialog, COptionsDialog::kMusicSliderId);
  Quor::Slider& sound = FindControl<Quor::Slider>(dialog, COptionsDialog::kSoundSliderId);
  Quor::Checkbox& windowed = FindControl<Quor::Checkbox>(dialog, COptionsDialog::kWindowedBoxId);
  Quor::Checkbox& cursors = FindControl<Quor::Checkbox>(dialog, COptionsDialog::kCursorsBoxId);
  EXPECT_EQ(music.GetFacts().value, 0.75) << "the sliders start at the levels in force";
  EXPECT_EQ(sound.GetFacts().value, 0.25);
  EXPECT_EQ(windowed.GetFacts().value, 0.0);
  TickUntilLive(dialog);

  // A click at half the width sets the music level near 0.5 at once, not on OK.
  ClickAlong(music, 0.5);
  EXPECT_NEAR(services.playerSettings.musicLevel, 0.5, 0.02);
  EXPECT_NEAR(services.playerSettings.soundLevel, 0.25, 1e-9) << "each slider has its own level";
  Click(cursors);
  EXPECT_TRUE(services.playerSettings.customCursors);

  // The refused mode is undone on the dialog's next tick, which also unticks the box.
  Click(windowed);
  dialog.Tick();
  EXPECT_FALSE(services.playerSettings.windowed);
  EXPECT_EQ(windowed.GetFacts().value, 0.0) << "a refused window mode unticks the box again";

  // OK tells the board at once but saves only once the dialog has gone, which takes exactly
  // kFadeTicks. It sends no command and plays the stone click once.
  dialog.ButtonReleased(COptionsDialog::kOkButtonId);
  EXPECT_EQ(board.closedCalls, 1) << "the board hears at once, not after the fade";
  EXPECT_EQ(services.settingsSaves, 0);
  EXPECT_EQ(TickUntilClosed(dialog), CFadingDialog::kFadeTicks);
  EXPECT_EQ(services.settingsSaves, 1);
  EXPECT_TRUE(board.commands.empty());
  EXPECT_EQ(std::count(services.soundFiles.begin(), services.soundFiles.end(), CFadingDialog::kStoneClickSound),
            1);
}

TEST_F(OptionsDialogTest, TheSoundSamplePlaysAtMostOncePerSecondHoweverOftenTheSliderMoves) {
  COptionsDialog& dialog = Open();
  Quor::Slider& sound = FindControl<Quor::Slider>(dialog, COptionsDialog::kSoundSliderId);
  TickUntilLive(dialog);

  // Each of the 250 ticks moves the slider to a different tenth of its width, so a change is
  // pending on every tick.
  for (int tick = 0; tick < 250; ++tick) {
    ClickAlong(sound, (tick % 10) / 10.0);
    dialog.Tick();
  }
  EXPECT_EQ(CountSounds(COptionsDialog::kTestSound), 3) << "at once, then after one and two seconds";

  // Left alone, the last move is still heard once, when the second is over.
  for (int tick = 0; tick < 300; ++tick) dialog.Tick();
  // During the 300 quiet ticks the last pending change plays once, and no more after it.
  EXPECT_EQ(CountSounds(COptionsDialog::kTestSound), 4);
}

TEST_F(OptionsDialogTest, EscapeClosesTheDialogOnlyOnceItIsLiveAndWithoutTheButtonsClick) {
  COptionsDialog& dialog = Open();
  // Escape during the fade-in is dropped rather than kept, so the tick after it closes nothing.
  dialog.OnKeyDown(kKeyEscape);
  dialog.Tick();
  EXPECT_EQ(board.closedCalls, 0) << "a dialog not yet seen is not dismissed";
  TickUntilLive(dialog);

  // The first Escape starts the fade-out. The second finds the dialog fading and does nothing, so
  // the board hears once. Escape plays no click.
  dialog.OnKeyDown(kKeyEscape);
  dialog.OnKeyDown(kKeyEscape);
  EXPECT_EQ(board.closedCalls, 1);
  EXPECT_EQ(dialog.GetPhase(), CFadingDialog::Phase::FadingOut);
  EXPECT_TRUE(services.soundFiles.empty());
  TickUntilClosed(dialog);
  // Closing by Escape still saves the settings, once, after the fade.
  EXPECT_EQ(services.settingsSaves, 1);
}

TEST_F(OptionsDialogTest, EachVariantOffersItsOwnWaysOut) {
  struct Case {
    OptionsVariant variant;
    bool inSurvival;
    std::vector<int32_t> buttons;
    int32_t pressed;
    std::vector<std::string> commands;
  };
  // Every variant offers button 1, which only closes. The map adds 2, and the game adds 3 and 4.
  // In survival, button 4 sends end_survive in place of to_map.
  const std::vector<Case> cases = {
      {OptionsVariant::Menu, false, {1}, 1, {}},
      {OptionsVariant::Map, false, {1, 2}, 2, {"to_main_menu"}},
      {OptionsVariant::Game, false, {1, 2, 3, 4}, 3, {"restart_game"}},
      {OptionsVariant::Game, false, {1, 2, 3, 4}, 4, {"to_map"}},
      {OptionsVariant::Game, true, {1, 2, 3, 4}, 4, {"end_survive"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << static_cast<int>(test.variant) << " button " << test.pressed);
    // Each case builds its own board and dialog directly, so the dialog reports to this board
    // alone.
    ListeningBoard creator(services);
    COptionsDialog dialog(services, creator, test.variant, test.inSurvival);
    // Checks that exactly the offered ids among 1 to 4 have buttons.
    for (int32_t id = 1; id <= 4; ++id) {
      const bool offered = std::find(test.buttons.begin(), test.buttons.end(), id) != test.buttons.end();
      EXPECT_EQ(dialog.FindButton(id) != nullptr, offered) << "button " << id;
    }
    TickUntilLive(dialog);
    // Every way out tells the board it has closed exactly once, with at most one command.
    dialog.ButtonReleased(test.pressed);
    EXPECT_EQ(creator.commands, test.commands);
    EXPECT_EQ(creator.closedCalls, 1);
  }
}
