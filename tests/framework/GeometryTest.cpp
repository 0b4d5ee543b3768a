/*
 * Checks that a rect holds its left and top edges but not its right and bottom ones, and how
 * overlap follows.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Geometry.h"

namespace Quor {

TEST(RectTest, HalfOpenContainmentAndIntersection) {
  const Rect rect{10, 20, 30, 40};
  EXPECT_TRUE(rect.Contains(10, 20));
  EXPECT_FALSE(rect.Contains(40, 20));
  EXPECT_FALSE(rect.Contains(10, 60));
  // Rect{10, 20, 30, 40} spans x 10 to 40 and y 20 to 60, so the overlap with x 0 to 20, y 0 to 25
  // is Rect{10, 20, 10, 5}.
  EXPECT_EQ(rect.Intersection(Rect{0, 0, 20, 25}), (Rect{10, 20, 10, 5}));
  EXPECT_TRUE(rect.Intersection(Rect{40, 0, 5, 5}).IsEmpty());
  EXPECT_FALSE(rect.Intersects(Rect{40, 20, 5, 5}));
}

}  // namespace Quor
