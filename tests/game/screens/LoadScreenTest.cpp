#include <gtest/gtest.h>

#include "game/screens/LoadScreen.h"

namespace {

// The loading screen on its own, with no application: no pictures, so no logos to show.
class LoadScreenTest : public ::testing::Test {
 protected:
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

  CLoadScreen screen{"data/loadscreen.xml"};
};

}  // namespace

TEST_F(LoadScreenTest, WithoutLogosTheLoadingPictureComesIntoViewAtOnce) {
  EXPECT_TRUE(Flag("logosDone"));
  screen.Tick();
  EXPECT_EQ(Number("blackAlpha"), 253.5);
  Ticks(169);
  EXPECT_EQ(Number("blackAlpha"), 0.0);
  EXPECT_FALSE(Flag("buttonShown")) << "nothing goes on while the pictures load";
}

TEST_F(LoadScreenTest, LoadingDoneFlashesTheBarThenShowsTheButtonAndWaitsForIt) {
  Ticks(170);
  screen.OnLoadingFinished();
  EXPECT_EQ(Number("barShare"), 1.0);
  double brightest = 0;
  int buttonTick = -1;
  for (int tick = 0; tick < 3000 && buttonTick < 0; ++tick) {
    screen.Tick();
    brightest = std::max(brightest, Number("flashAlpha"));
    if (Flag("buttonShown")) buttonTick = tick;
  }
  EXPECT_EQ(brightest, 255.0);
  EXPECT_EQ(Number("flashAlpha"), 0.0) << "the flash is over before the button appears";
  // One tick to start, 37 up, 37 down, then 30 frames of the button at 0.3 a tick.
  EXPECT_NEAR(buttonTick, 1 + 37 + 37 + 100, 3);
  Ticks(5000);
  EXPECT_FALSE(Flag("continuePressed"));
  EXPECT_EQ(Number("blackAlpha"), 0.0) << "the screen never leaves without the button press";

  screen.ButtonReleased(CLoadScreen::kContinueButtonId);
  Ticks(10);
  EXPECT_EQ(Number("blackAlpha"), 25.0) << "after the press the screen darkens by 2.5 a tick";
}

TEST_F(LoadScreenTest, LoadingThatEndsWhileStillDarkWaitsForTheFlashUntilThePictureShows) {
  screen.OnLoadingFinished();
  Ticks(50);
  EXPECT_EQ(Number("flashAlpha"), 0.0) << "the flash only runs once the cover is gone";
  EXPECT_GT(Number("blackAlpha"), 0.0);
  Ticks(150);
  EXPECT_GT(Number("flashAlpha"), 0.0);
}
