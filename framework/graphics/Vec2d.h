#pragma once

namespace Quor {

// A point or direction in double precision, for values that must keep every bit they were computed
// with (a simulation replayed from the same input must give the same numbers); drawing takes Vec2.
struct Vec2d {
  double x = 0;
  double y = 0;

  friend bool operator==(const Vec2d&, const Vec2d&) = default;
};

}  // namespace Quor
