#pragma once

#include <array>
#include <cmath>

namespace Quor {

struct Vec2 {
  float x = 0;
  float y = 0;
};

// A 3x3 matrix, row by row, applied to column vectors (x, y, 1).
struct Matrix3 {
  std::array<std::array<float, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

  friend bool operator==(const Matrix3&, const Matrix3&) = default;

  static Matrix3 Identity() { return Matrix3{}; }
  static Matrix3 Translation(float tx, float ty) { return Matrix3{{{{1, 0, tx}, {0, 1, ty}, {0, 0, 1}}}}; }
  static Matrix3 Scaling(float sx, float sy) { return Matrix3{{{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}}}; }
  // With y pointing down the screen, a positive angle turns counter-clockwise as seen on screen:
  // (x, y) goes to (cos a x + sin a y, -sin a x + cos a y).
  static Matrix3 Rotation(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Matrix3{{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}}};
  }

  friend Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 product;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        product.m[row][col] =
            a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] + a.m[row][2] * b.m[2][col];
      }
    }
    return product;
  }

  Vec2 Apply(float x, float y) const {
    return Vec2{m[0][0] * x + m[0][1] * y + m[0][2], m[1][0] * x + m[1][1] * y + m[1][2]};
  }
};

}  // namespace Quor
