/*
 * Tests the loading screen by reading its DumpState JSON. The fixture builds one screen over fake
 * board services, ticks it, and reads numbers and flags back by key. The tests cover the black
 * cover fading out, the bar flash once loading ends, the continue button and the music that comes
 * with it, the darkening that leads to the main menu, and the bar's share of the loading work.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/LoadScreen.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// The loading screen on its own, with no application: no pictures, so no logos to show.
class LoadScreenTest : public ::testing::Test {
 protected:
  // The state is dumped afresh on each call, so Number and Flag see the screen as it is at that
  // moment, and each key read costs a full dump.
  Quor::JsonValue State() const {
    Quor::JsonValue state = Quor::JsonValue::MakeObject();
    screen.DumpState(state);
    return state;
  }
  double Number(const char* key) const { return State().Find(key)->AsNumber(); }
  bool Flag(const char* key) const { return State().Find(key)->AsBool(); }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) screen.Tick();
  }

  FakeBoardServices services;
  // Members are built in declaration order, so services exists before the screen is given a
  // reference to it.
  CLoadScreen screen{services, "data/loadscreen.xml"};
};

}  // namespace

TEST_F(LoadScreenTest, WithoutLogosTheLoadingPictureComesIntoViewAtOnce) {
  EXPECT_TRUE(Flag("logosDone"));
  screen.Tick();
  // One tick takes the cover from 255 to 253.5, which is 1.5 a tick, so 170 ticks in all bring it
  // to exactly 0.
  EXPECT_EQ(Number("blackAlpha"), 253.5);
  Ticks(169);
  EXPECT_EQ(Number("blackAlpha"), 0.0);
  EXPECT_FALSE(Flag("buttonShown")) << "nothing goes on while the pictures load";
}

TEST_F(LoadScreenTest, LoadingDoneFlashesTheBarThenShowsTheButtonAndWaitsForIt) {
  // After 170 ticks the cover is gone, so the flash can start on the next tick.
  Ticks(170);
  screen.OnLoadingFinished();
  EXPECT_EQ(Number("barShare"), 1.0);
  double brightest = 0;
  int buttonTick = -1;
  // The loop stops on the first tick the button shows, so buttonTick counts from 0, with 3000
  // ticks as a cap.
  for (int tick = 0; tick < 3000 && buttonTick < 0; ++tick) {
    screen.Tick();
    brightest = std::max(brightest, Number("flashAlpha"));
    if (Flag("buttonShown")) buttonTick = tick;
  }
  EXPECT_EQ(brightest, 255.0);
  EXPECT_EQ(Number("flashAlpha"), 0.0) << "the flash is over before the button appears";
  // Counting from 0: the flash rises from the first tick, 37 up, 37 down, one tick to start the button,
  // then its 30 frames at 30 a second.
  EXPECT_EQ(buttonTick, 37 + 37 + 1 + 100 - 1);
  Ticks(5000);
  EXPECT_FALSE(Flag("continuePressed"));
  EXPECT_EQ(Number("blackAlpha"), 0.0) << "the screen never leaves without the button press";

  // At 2.5 a tick from 0, ten ticks give 25.
  screen.ButtonReleased(CLoadScreen::kContinueButtonId);
  Ticks(10);
  EXPECT_EQ(Number("blackAlpha"), 25.0) << "after the press the screen darkens by 2.5 a tick";
}

TEST_F(LoadScreenTest, LoadingThatEndsWhileStillDarkWaitsForTheFlashUntilThePictureShows) {
  screen.OnLoadingFinished();
  // After 50 ticks the cover stands at 255 - 75 = 180, and it clears at tick 170, inside the next
  // 150 ticks.
  Ticks(50);
  EXPECT_EQ(Number("flashAlpha"), 0.0) << "the flash only runs once the cover is gone";
  EXPECT_GT(Number("blackAlpha"), 0.0);
  Ticks(150);
  EXPECT_GT(Number("flashAlpha"), 0.0);
}

TEST_F(LoadScreenTest, ThePressLeadsOnToTheMainMenuOnceTheScreenIsBlack) {
  Ticks(170);
  screen.OnLoadingFinished();
  Ticks(300);
  ASSERT_TRUE(Flag("buttonShown"));
  EXPECT_EQ(services.music, std::vector<std::string>{"music/menu_theme.ogg"})
      << "the menu theme comes with the button";

  screen.ButtonReleased(CLoadScreen::kContinueButtonId);
  screen.ButtonReleased(CLoadScreen::kContinueButtonId);
  // 101 ticks at 2.5 reach 252.5, just short of 255.
  Ticks(101);
  EXPECT_TRUE(services.switches.empty()) << "the screen is not black yet";
  Ticks(100);
  EXPECT_EQ(services.switches, std::vector<std::string>{"data/levels/mainmenu.xml"});
  EXPECT_EQ(std::count(services.soundFiles.begin(), services.soundFiles.end(),
                       "sounds/interface/011_stone_button_click"),
            1)
      << "a second press does nothing";
}

TEST(LoadScreenBarTest, TheBarFollowsTheLoadingWorkAndNeverOverflows) {
  struct BarCase {
    const char* name;
    CLoadingProgress progress;
    double share;
  };
  // With a nonzero first count, the share is done over counted (50/200 = 0.25), capped at 1
  // (250/200). Otherwise the cache size is set against a usual number (2223 gives 0.5, 9000 gives
  // 1).
  const BarCase cases[] = {
      {"nothing known yet", {0, 0, 0}, 0.0},
      {"before the count, the cache against the usual number", {0, 0, 2223}, 0.5},
      {"a cache past the usual number", {0, 0, 9000}, 1.0},
      {"the work's own count wins over the cache", {200, 50, 4000}, 0.25},
      {"more done than counted", {200, 250, 0}, 1.0},
  };
  for (const BarCase& test : cases) {
    FakeBoardServices services;
    services.loading = test.progress;
    // The screen is never ticked, so the share comes from the fake's progress alone.
    const CLoadScreen screen(services, "data/loadscreen.xml");
    Quor::JsonValue state = Quor::JsonValue::MakeObject();
    screen.DumpState(state);
    EXPECT_EQ(state.Find("barShare")->AsNumber(), test.share) << test.name;
  }
}
