/*
 * Integer points and rectangles for pixel work, plus a float rectangle for sub-pixel placement;
 * the rectangle tests and clipping treat x + width and y + height as outside.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Quor {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// Rectangles are half-open: x is inside, x + width is not.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  // Negative sizes count as empty as well as zero.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(int32_t px, int32_t py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  bool Intersects(const Rect& other) const {
    // Strict comparisons, so rectangles that only share an edge do not intersect: {0,0,10,10} and
    // {10,0,5,5} fail at 10 < 10.
    return other.x < x + width && x < other.x + other.width && other.y < y + height &&
           y < other.y + other.height;
  }
  Rect Intersection(const Rect& other) const {
    const int32_t left = std::max(x, other.x);
    const int32_t top = std::max(y, other.y);
    const int32_t right = std::min(x + width, other.x + other.width);
    const int32_t bottom = std::min(y + height, other.y + other.height);
    // Disjoint rectangles give a zero-size rectangle at the left and top of the would-be overlap,
    // which IsEmpty reports as empty.
    if (right <= left || bottom <= top) return Rect{left, top, 0, 0};
    return Rect{left, top, right - left, bottom - top};
  }
  // Only the corner moves; the size stays.
  Rect Offset(int32_t dx, int32_t dy) const { return Rect{x + dx, y + dy, width, height}; }
};

// A rectangle placed between pixels, for drawing that keeps sub-pixel positions.
struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace Quor
