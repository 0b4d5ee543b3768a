/*
 * Checks conversions between seconds and ticks (100 a second) and centiticks (10000 a second),
 * which hold negatives and NaN at 0 and huge or infinite values at 2000000000, and checks
 * CountTick, which stops at its ceiling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/app/FrameTime.h"

namespace {

TEST(FrameTimeTest, SecondsBecomeWholeTicksAndCentiticksHeldToWhatAClockCanCount) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float seconds;
    int32_t ticks;
    int32_t centiticks;
  };
  // 0.004 s truncates to 0 ticks yet gives 40 centiticks; 1e9 s would overflow int32, so it is
  // held at 2000000000, as infinity is.
  const Case cases[] = {
      {1.5f, 150, 15000},           {0.7f, 70, 7000},   {0.004f, 0, 40},
      {0.0f, 0, 0},                 {-3.0f, 0, 0},      {std::nanf(""), 0, 0},
      {3600.0f, 360000, 36000000},  {1.0e9f, 2000000000, 2000000000},
      {kInfinity, 2000000000, 2000000000},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(TicksFromSeconds(test.seconds), test.ticks) << test.seconds;
    EXPECT_EQ(CentiticksFromSeconds(test.seconds), test.centiticks) << test.seconds;
  }
  // static_assert proves TicksFromSeconds can be evaluated at compile time.
  static_assert(TicksFromSeconds(2.0f) == 2 * kTicksPerSecond);
  EXPECT_FLOAT_EQ(SecondsFromTicks(150), 1.5f);
  EXPECT_FLOAT_EQ(SecondsFromCentiticks(15000), 1.5f);
  EXPECT_EQ(CountTick(4, 5), 5);
  EXPECT_EQ(CountTick(5, 5), 5) << "an idle clock stays at its ceiling";
}

}  // namespace
