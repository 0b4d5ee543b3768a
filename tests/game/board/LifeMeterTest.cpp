#include <gtest/gtest.h>

#include "game/app/FrameTime.h"
#include "game/board/BoardCounters.h"
#include "game/board/LifeMeter.h"

namespace {

// Updates at `speedPercent` until the meter stops asking for balls to go, emptying a field of `balls`.
int32_t ClearField(CLifeMeter& meter, CBoardCounters& counters, size_t balls, int32_t speedPercent = kFullSpeed) {
  int32_t updates = 0;
  while (balls > 0 && updates < 10000) {
    if (meter.Update(counters, speedPercent, balls)) --balls;
    ++updates;
  }
  return updates;
}

TEST(LifeMeterTest, TheLastLifeGoesOnlyOnceTheFieldIsClear) {
  CBoardCounters counters(false);
  CLifeMeter meter({});
  for (int32_t loss = 0; loss < 3; ++loss) counters.LoseLife();
  meter.Update(counters, kFullSpeed, 3);
  EXPECT_EQ(counters.GetLives(), 0);
  EXPECT_FALSE(counters.IsLastLifeAtStake());

  counters.LoseLife();
  EXPECT_TRUE(counters.IsLastLifeAtStake());
  EXPECT_TRUE(meter.BlocksSpawning(counters));
  // Two balls still on the field: one goes every 0.3 s, and the level is not lost meanwhile.
  EXPECT_EQ(ClearField(meter, counters, 2), 60);
  EXPECT_FALSE(counters.IsLost());
  // Then the loss frames run at 25 a second and take the life halfway.
  int32_t updates = 0;
  while (!counters.IsLost() && updates < 1000) {
    meter.Update(counters, kFullSpeed, 0);
    ++updates;
  }
  EXPECT_EQ(updates, 41);
  EXPECT_EQ(counters.GetLives(), -1);
  EXPECT_FALSE(counters.IsLastLifeAtStake());
}

TEST(LifeMeterTest, TheFieldClearsABallEveryThreeTenthsOfASecondOfGameTime) {
  struct Case {
    int32_t speedPercent;
    int32_t updatesPerBall;
  };
  // A part of an update left over when a ball goes does not count towards the next one.
  const Case cases[] = {{100, 30}, {50, 60}, {30, 100}, {7, 429}};
  for (const Case& c : cases) {
    CBoardCounters counters(false);
    CLifeMeter meter({});
    for (int32_t loss = 0; loss < 4; ++loss) counters.LoseLife();
    ASSERT_TRUE(counters.IsLastLifeAtStake());
    EXPECT_EQ(ClearField(meter, counters, 3, c.speedPercent), 3 * c.updatesPerBall) << c.speedPercent;
  }
}

TEST(LifeMeterTest, AStoppedGameNeverClearsTheField) {
  CBoardCounters counters(false);
  CLifeMeter meter({});
  for (int32_t loss = 0; loss < 4; ++loss) counters.LoseLife();
  for (int32_t update = 0; update < 500; ++update) {
    EXPECT_FALSE(meter.Update(counters, 0, 1));
    meter.Update(counters, 0, 0);
  }
  EXPECT_FALSE(counters.IsLost());
}

TEST(LifeMeterTest, AnEarnedLifeCountsHalfwayThroughItsFrames) {
  CBoardCounters counters(false);
  CLifeMeter meter({});
  meter.Earn(2);
  int32_t updates = 0;
  while (counters.GetLives() == CBoardCounters::kStartLives && updates < 1000) {
    meter.Update(counters, kFullSpeed, 0);
    ++updates;
  }
  // 15 frames of wait and 10 of the animation, at a quarter frame per update.
  EXPECT_EQ(updates, 101);
  while (meter.IsGaining() && updates < 1000) {
    meter.Update(counters, kFullSpeed, 0);
    ++updates;
  }
  EXPECT_EQ(counters.GetLives(), CBoardCounters::kStartLives + 2);
}

}  // namespace
