/*
 * Runs the shake timers in 10-ms play updates and draws a fresh random offset in -kReach .. kReach
 * on each update while any timer is inside its window.
 */
#include "game/board/ScreenShake.h"

#include <algorithm>

namespace {

constexpr int32_t kUpdateMs = 10;

}  // namespace

bool CScreenShake::Start(int32_t which) {
  if (which < 0 || which >= kTimers) return false;
  timers[static_cast<size_t>(which)] = 0;
  return true;
}

void CScreenShake::Advance(const RandomFloatDraw& random) {
  // Capped at kExpired so idle timers never overflow. After Start sets 0, the shake runs from the
  // 10th update to the 29th, 100 to 290 ms.
  for (int32_t& timer : timers) timer = std::min(timer + 1, kExpired);
  if (!IsShaking() || !random) return;
  offsetX = random(2.0f * kReach) - kReach;
  offsetY = random(2.0f * kReach) - kReach;
}

bool CScreenShake::IsShaking() const {
  return std::any_of(timers.begin(), timers.end(),
                     [](int32_t timer) { return timer >= kShakeFromUpdate && timer < kShakeUntilUpdate; });
}

void CScreenShake::Dump(Quor::JsonValue& out) const {
  out = Quor::JsonValue::MakeObject();
  Quor::JsonValue elapsed = Quor::JsonValue::MakeArray();
  for (const int32_t timer : timers) elapsed.Push(timer * kUpdateMs);
  out["timersMs"] = std::move(elapsed);
  out["x"] = GetX();
  out["y"] = GetY();
}
