#pragma once

#include <cmath>
#include <cstdint>

// The game's fixed tick: every per-tick speed, fade and timer of the game advances once per tick.
inline constexpr float kFrameTime = 0.01f;

// A step of game time in whole milliseconds, at most `longest` seconds (a stall is no animation worth
// catching up); 0 for a step that is not a positive number. Clocks kept in milliseconds compare
// their edges exactly, where sums of hundredths in floats would drift.
inline int32_t StepMilliseconds(float seconds, float longest) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  return static_cast<int32_t>(std::lround(std::fmin(seconds, longest) * 1000.0f));
}
