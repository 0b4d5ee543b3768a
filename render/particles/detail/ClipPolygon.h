#pragma once

#include <cstdint>
#include <span>

#include "framework/graphics/Geometry.h"

namespace Quor::detail {

// Winding-number test of `point` against the polygon through `corners`, closed from the last corner
// back to the first. Inside means a non-zero winding number; points on a lower or right edge can
// fall outside, as the rule counts half-open edges.
inline bool WindingContains(std::span<const Point> corners, Point point) {
  if (corners.size() < 3) return false;
  int32_t winding = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point& start = corners[i];
    const Point& end = corners[(i + 1) % corners.size()];
    // 64-bit, as the corners come from files and may lie anywhere.
    const int64_t side = (int64_t{end.x} - start.x) * (int64_t{point.y} - start.y) -
                         (int64_t{point.x} - start.x) * (int64_t{end.y} - start.y);
    if (start.y <= point.y && point.y < end.y && side > 0) ++winding;
    if (end.y <= point.y && point.y < start.y && side < 0) --winding;
  }
  return winding != 0;
}

}  // namespace Quor::detail
