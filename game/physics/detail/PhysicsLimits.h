#pragma once

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <optional>

// Bounds on what reaches Chipmunk. Its debug build aborts on a NaN or infinite body value, and huge
// values turn into infinities inside the solver. The limits lie far outside anything a level can
// mean: the field is 800 by 600 pixels, a falling ball moves a few hundred pixels per second.
namespace PhysicsLimits {

inline constexpr double kCoordinate = 1.0e6;
inline constexpr double kSpeed = 1.0e5;
inline constexpr double kAngle = 1.0e6;
inline constexpr double kAngularSpeed = 1.0e3;
// Per step, an impulse or a force may change a ball's speed by at most this times its mass.
inline constexpr double kPush = 1.0e7;
inline constexpr double kRadius = 1.0e4;
inline constexpr double kMass = 1.0e12;
// Chipmunk multiplies the frictions of both shapes; two of these still give a finite product.
inline constexpr double kFriction = 1.0e4;

// None for NaN; otherwise `value` clamped into [-limit, limit] (infinities included).
inline std::optional<double> Clamped(double value, double limit) {
  if (std::isnan(value)) return std::nullopt;
  return std::clamp(value, -limit, limit);
}

inline std::optional<cpVect> Clamped(cpVect v, double limit) {
  const std::optional<double> x = Clamped(v.x, limit);
  const std::optional<double> y = Clamped(v.y, limit);
  if (!x || !y) return std::nullopt;
  return cpv(*x, *y);
}

// A value that must lie in [low, high]; NaN gives `fallback`.
inline double Within(double value, double low, double high, double fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace PhysicsLimits
