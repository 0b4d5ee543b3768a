#pragma once

#include <array>
#include <cstdint>

#include "framework/app/automation/JsonValue.h"
#include "game/board/RandomFloatDraw.h"

// The screen shake of the play field. Each cause has its own timer (a fog cloud, a boss attack), so
// one cause does not cut another's shake short. A timer shakes the frame for a short window after it
// starts; the offset holds for one update only and the board clears it before each.
class CScreenShake {
 public:
  static constexpr int32_t kTimers = 2;
  // The shake waits a little after its cause, then lasts this window (in 10-ms updates).
  static constexpr int32_t kShakeFromUpdate = 10;
  static constexpr int32_t kShakeUntilUpdate = 30;
  static constexpr float kReach = 5.0f;

  // Restarts one timer; a number outside 0 .. kTimers - 1 is ignored.
  bool Start(int32_t which);
  void ClearOffset() { offsetX = offsetY = 0.0f; }
  // One play update: the timers run on, and while one is in its window the offset jumps anew.
  void Advance(const RandomFloatDraw& random);

  bool IsShaking() const;
  // Whole pixels, cut toward zero.
  int32_t GetX() const { return static_cast<int32_t>(offsetX); }
  int32_t GetY() const { return static_cast<int32_t>(offsetY); }
  void Dump(Quor::JsonValue& out) const;

 private:
  // Long expired, so a new board stands still.
  static constexpr int32_t kExpired = 1 << 20;
  std::array<int32_t, kTimers> timers{kExpired, kExpired};
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};
