#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "framework/graphics/Geometry.h"

namespace Quor::detail {

// Coordinates are held within this many pixels of the origin: far beyond any screen, and small
// enough that the edge products below cannot overflow 64 bits whatever a file holds.
inline constexpr int64_t kClipCoordinateLimit = int64_t{1} << 29;

// Winding-number test of `point` against the polygon through `corners`, closed from the last corner
// back to the first. Inside means a non-zero winding number; points on a lower or right edge can
// fall outside, as the rule counts half-open edges.
inline bool WindingContains(std::span<const Point> corners, Point point) {
  if (corners.size() < 3) return false;
  const auto limited = [](int32_t value) {
    return std::clamp(int64_t{value}, -kClipCoordinateLimit, kClipCoordinateLimit);
  };
  const int64_t px = limited(point.x);
  const int64_t py = limited(point.y);
  int32_t winding = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const int64_t startX = limited(corners[i].x);
    const int64_t startY = limited(corners[i].y);
    const int64_t endX = limited(corners[(i + 1) % corners.size()].x);
    const int64_t endY = limited(corners[(i + 1) % corners.size()].y);
    const int64_t side = (endX - startX) * (py - startY) - (px - startX) * (endY - startY);
    if (startY <= py && py < endY && side > 0) ++winding;
    if (endY <= py && py < startY && side < 0) --winding;
  }
  return winding != 0;
}

}  // namespace Quor::detail
