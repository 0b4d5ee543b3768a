#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The game's fixed tick. Game clocks count whole ticks, so that their edges fall on the same tick
// every run, where sums of hundredths in floats drift.
inline constexpr int32_t kTicksPerSecond = 100;
// The length of one tick, for the physics step and the effects that take seconds.
inline constexpr float kFrameTime = 1.0f / kTicksPerSecond;

// The game speed is a whole percentage (100 is full speed, 0 a stop). Clocks that run at the game
// speed count hundredths of a tick ("centiticks"): every tick adds the speed's percentage, so a tick
// at full speed adds 100 and one at half speed 50, and such a clock is exact at any speed.
inline constexpr int32_t kFullSpeed = 100;
inline constexpr int32_t kCentiticksPerTick = kFullSpeed;
inline constexpr int32_t kCentiticksPerSecond = kTicksPerSecond * kCentiticksPerTick;

namespace detail {

// `seconds` in units of which `perSecond` make a second, rounded to the nearest; a span that is not
// a positive number is 0, and one beyond the most a clock can count is held there.
constexpr int32_t CountFromSeconds(float seconds, int32_t perSecond) {
  // Over two days of centiticks, and still inside int32_t.
  constexpr float kMostUnits = 2.0e9f;
  if (!(seconds > 0.0f)) return 0;
  const float units = seconds * static_cast<float>(perSecond);
  return units >= kMostUnits ? static_cast<int32_t>(kMostUnits) : static_cast<int32_t>(units + 0.5f);
}

}  // namespace detail

// A span of seconds (a constant or a value of the level data) as whole ticks.
constexpr int32_t TicksFromSeconds(float seconds) { return detail::CountFromSeconds(seconds, kTicksPerSecond); }
// A span of seconds of game time as centiticks.
constexpr int32_t CentiticksFromSeconds(float seconds) {
  return detail::CountFromSeconds(seconds, kCentiticksPerSecond);
}

// Clocks in seconds, for the state dump and the texts that show them.
constexpr float SecondsFromTicks(int32_t ticks) { return static_cast<float>(ticks) / kTicksPerSecond; }
constexpr float SecondsFromCentiticks(int32_t centiticks) {
  return static_cast<float>(centiticks) / kCentiticksPerSecond;
}

// One more tick on a clock that idles at `ceiling` instead of running over.
constexpr int32_t CountTick(int32_t ticks, int32_t ceiling) { return ticks < ceiling ? ticks + 1 : ceiling; }

// A step of game time in whole milliseconds, at most `longest` seconds (a stall is no animation worth
// catching up); 0 for a step that is not a positive number. Clocks kept in milliseconds compare
// their edges exactly, where sums of hundredths in floats would drift.
inline int32_t StepMilliseconds(float seconds, float longest) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  return static_cast<int32_t>(std::lround(std::fmin(seconds, longest) * 1000.0f));
}
