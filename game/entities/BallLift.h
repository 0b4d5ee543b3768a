#pragma once

#include <cstdint>

#include "game/app/FrameTime.h"

// The push that keeps balls from settling at the bottom of a level with a lift line: once a ball has
// sunk to the line it is pushed up, harder and harder for a while, then ever more weakly.
class CBallLift {
 public:
  static constexpr int32_t kRampCentiticks = CentiticksFromSeconds(1.4f);
  static constexpr float kRisePerTick = 1.2f;
  static constexpr float kFallPerTick = 0.1f;
  static constexpr float kMaxForce = 14.0f;

  // One tick at game speed `speedPercent` for a ball at height `y`; returns the upward push of this
  // tick (0 until the ball has once reached `liftLine`, which lies downwards on screen).
  float Advance(float y, float liftLine, int32_t speedPercent);

  bool IsInLiftZone() const { return inLiftZone; }
  float GetForce() const { return liftForce; }

 private:
  // Game time since the ball reached the line, in centiticks; idles once the ramp is over.
  int32_t liftTime = 0;
  float liftForce = 0.0f;
  bool inLiftZone = false;
};
