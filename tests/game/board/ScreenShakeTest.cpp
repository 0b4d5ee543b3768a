/*
 * Drives CScreenShake with a draw that lands at a fixed share of its limit, so every offset is
 * exact. A started timer shakes from its tenth update through its twenty-ninth. Shares of 0 and 1
 * give the -5 and 5 pixel extremes, and offsets in between are cut toward zero. Timers run on
 * their own, and an index outside the timers starts nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/ScreenShake.h"

namespace {

// A draw that always lands at the same share of its limit.
RandomFloatDraw FixedShare(float share) {
  // Ignores chance altogether, so a share of 0.5 always yields half the limit.
  return [share](float limit) { return limit * share; };
}

struct WindowCase {
  int32_t updates;
  bool shaking;
};

// Updates 1 to 9 are still, 10 to 29 shake, and from 30 the shake is over.
TEST(ScreenShakeTest, AStartedTimerShakesFromATenthToThreeTenthsOfASecond) {
  const std::vector<WindowCase> cases = {{1, false}, {9, false},  {10, true},  {20, true},
                                         {29, true}, {30, false}, {100, false}};
  for (const WindowCase& test : cases) {
    CScreenShake shake;
    ASSERT_TRUE(shake.Start(1));
    for (int32_t update = 0; update < test.updates; ++update) {
      shake.ClearOffset();
      shake.Advance(FixedShare(0.0f));
    }
    EXPECT_EQ(shake.IsShaking(), test.shaking) << test.updates << " updates";
    // The offset is whatever the last update left: a jump inside the window, nothing outside it.
    EXPECT_EQ(shake.GetX(), test.shaking ? -5 : 0) << test.updates << " updates";
    EXPECT_EQ(shake.GetY(), test.shaking ? -5 : 0) << test.updates << " updates";
  }
}

TEST(ScreenShakeTest, ANewBoardAndAnUnknownTimerNeverShake) {
  CScreenShake shake;
  // Start rejects any index below 0 or from kTimers up, returning false and starting no timer.
  EXPECT_FALSE(shake.Start(-1));
  EXPECT_FALSE(shake.Start(CScreenShake::kTimers));
  for (int32_t update = 0; update < 100; ++update) {
    // A share of 1 would give a 5 pixel offset if anything shook, so an offset of 0 shows that
    // nothing did.
    shake.Advance(FixedShare(1.0f));
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.GetX(), 0);
  }
}

TEST(ScreenShakeTest, EachTimerShakesOnItsOwnAndARestartBeginsAgain) {
  CScreenShake shake;
  shake.Start(0);
  // Timer 0 now has four shaking updates left, its 26th to 29th.
  for (int32_t update = 0; update < 25; ++update) shake.Advance(FixedShare(0.5f));
  // The second cause arrives late in the first one's window and carries the shake past its end.
  shake.Start(1);
  int32_t shakenUpdates = 0;
  for (int32_t update = 0; update < 60; ++update) {
    shake.Advance(FixedShare(0.5f));
    if (shake.IsShaking()) ++shakenUpdates;
  }
  // Timer 0's last four updates, then a gap while timer 1 runs its first nine, then timer 1's
  // twenty updates of shaking.
  EXPECT_EQ(shakenUpdates, 4 + 20);
}

TEST(ScreenShakeTest, TheOffsetStaysWithinFivePixelsCutTowardZero) {
  struct OffsetCase {
    float share;
    int32_t pixels;
  };
  const std::vector<OffsetCase> cases = {{0.0f, -5}, {0.03f, -4}, {0.45f, 0},
                                         {0.55f, 0}, {0.97f, 4},  {1.0f, 5}};
  for (const OffsetCase& test : cases) {
    CScreenShake shake;
    shake.Start(0);
    // Exactly kShakeFromUpdate updates reach the first shaking update, so the last Advance sets an
    // offset.
    for (int32_t update = 0; update < CScreenShake::kShakeFromUpdate; ++update) {
      shake.Advance(FixedShare(test.share));
    }
    EXPECT_EQ(shake.GetX(), test.pixels) << test.share;
    EXPECT_EQ(shake.GetY(), test.pixels) << test.share;
    shake.ClearOffset();
    EXPECT_EQ(shake.GetX(), 0);
    EXPECT_EQ(shake.GetY(), 0);
  }
}

}  // namespace
