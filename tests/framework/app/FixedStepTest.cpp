#include "framework/app/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quor::Testing {

namespace {

constexpr double kTickMs = 10.0;

// What a loop does with the time owed after a stall: each pass runs a tick when one is due, else
// draws a frame (when it ran ticks) or stops (nothing owed), as the main loop does.
struct Passes {
  int ticks = 0;
  // The lengths of the runs of ticks between frames.
  std::vector<int> runs;
};

Passes CatchUp(FixedStep& step, double speedFactor, bool framesHeld) {
  Passes passes;
  int run = 0;
  for (int pass = 0; pass < 1000; ++pass) {
    if (step.NextTickDue(kTickMs / speedFactor, speedFactor, framesHeld)) {
      step.PayTick(kTickMs / speedFactor);
      ++passes.ticks;
      ++run;
      continue;
    }
    step.EndTickRun();
    if (run == 0) break;
    passes.runs.push_back(run);
    run = 0;
  }
  return passes;
}

}  // namespace

TEST(FixedStepTest, AStallIsCaughtUpInBoundedRunsBrokenByFrames) {
  const struct {
    const char* name;
    uint64_t stallMs;
    double speedFactor;
    bool framesHeld;
    int ticks;
    std::vector<int> runs;
  } cases[] = {
      {"a short stall is caught up whole", 50, 1.0, false, 5, {5}},
      {"a long stall owes 200 ms at most", 1000, 1.0, false, 20, {9, 9, 2}},
      {"exactly the cap", 200, 1.0, false, 20, {9, 9, 2}},
      {"double speed: twice the ticks, frames half as often", 1000, 2.0, false, 40, {19, 19, 2}},
      {"half speed: half the ticks, frames twice as often", 1000, 0.5, false, 10, {4, 4, 2}},
      {"while loading, no frame breaks the run", 1000, 1.0, true, 20, {20}},
      {"nothing owed, nothing runs", 5, 1.0, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedStep step;
    step.Reset(1000);
    step.AddElapsed(1000 + c.stallMs);
    EXPECT_LE(step.OwedMs(), FixedStep::kMaxOwedMs);
    const Passes passes = CatchUp(step, c.speedFactor, c.framesHeld);
    EXPECT_EQ(passes.ticks, c.ticks);
    EXPECT_EQ(passes.runs, c.runs);
  }
}

TEST(FixedStepTest, TimeBetweenTicksIsOwedAndPaidExactly) {
  FixedStep step;
  step.Reset(0);
  step.AddElapsed(7);
  EXPECT_FALSE(step.NextTickDue(kTickMs, 1.0, false));
  EXPECT_DOUBLE_EQ(step.MsUntilDue(kTickMs), 3.0);
  step.EndTickRun();
  step.AddElapsed(13);
  ASSERT_TRUE(step.NextTickDue(kTickMs, 1.0, false));
  step.PayTick(kTickMs);
  // The 3 ms beyond the tick stay owed, so ticks keep 100 a second over time.
  EXPECT_DOUBLE_EQ(step.OwedMs(), 3.0);
}

TEST(FixedStepTest, ResetAndHoldForgetWhatIsOwed) {
  FixedStep step;
  step.Reset(0);
  step.AddElapsed(150);
  step.Reset(150);
  EXPECT_EQ(step.OwedMs(), 0.0) << "a reset forgets the stall";

  step.HoldCatchUp(200);
  step.AddElapsed(300);
  ASSERT_TRUE(step.NextTickDue(kTickMs, 1.0, false));
  step.PayTick(kTickMs);
  EXPECT_EQ(step.OwedMs(), 0.0) << "while held, a tick forgets the rest";

  // The hold ran down with the 210 ms that passed since it began.
  step.AddElapsed(360);
  ASSERT_TRUE(step.NextTickDue(kTickMs, 1.0, false));
  step.PayTick(kTickMs);
  EXPECT_DOUBLE_EQ(step.OwedMs(), 50.0);
}

}  // namespace Quor::Testing
