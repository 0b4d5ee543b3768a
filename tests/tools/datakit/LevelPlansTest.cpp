#include <gtest/gtest.h>

#include "tools/datakit/levels/LevelPlan.h"

namespace {

// Every brick of a board's first line lies under a tube: a lock box there destroys the balls that tube
// drops before any click can steer them, so no player could win the level.
TEST(LevelPlansTest, NoLockedBrickSitsOnTheFirstLineUnderTheTubes) {
  for (const Datakit::LevelPlan& plan : Datakit::AdventurePlans()) {
    for (const auto& [column, line] : plan.locked) {
      EXPECT_GT(line, 0) << "level " << plan.number << " locks column " << column << " of the first line";
      EXPECT_TRUE(Datakit::BrickExists(plan.size, plan.number, column, line))
          << "level " << plan.number << " locks a brick the board does not have: " << column << ", " << line;
    }
  }
}

}  // namespace
