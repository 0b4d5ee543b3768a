/*
 * Carries out the owed-time accounting: AddElapsed accrues time, NextTickDue tests it, and PayTick
 * deducts it.
 */
#include "framework/app/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace Quor {

void FixedStep::Reset(uint64_t nowMs) {
  owedMs = 0;
  lastMs = nowMs;
}

void FixedStep::AddElapsed(uint64_t nowMs) {
  const double elapsed = static_cast<double>(nowMs - lastMs);
  lastMs = nowMs;
  owedMs = std::min(owedMs + elapsed, kMaxOwedMs);
  // The hold runs down by real elapsed time and stops at zero.
  catchUpHoldMs = std::max(0, catchUpHoldMs - static_cast<int32_t>(elapsed));
}

bool FixedStep::NextTickDue(double tickMs, double speedFactor, bool framesHeld) {
  ++ticksSinceFrame;
  // Example: speed 1.5 gives ceil(15) = 15 ticks before a frame; speed 0.25 gives ceil(2.5) = 3.
  const int ticksPerFrame = static_cast<int>(std::ceil(speedFactor * kTicksBetweenFramesAtNormalSpeed));
  return (ticksSinceFrame < ticksPerFrame || framesHeld) && owedMs >= tickMs;
}

void FixedStep::PayTick(double tickMs) { owedMs = catchUpHoldMs > 0 ? 0 : owedMs - tickMs; }

}  // namespace Quor
