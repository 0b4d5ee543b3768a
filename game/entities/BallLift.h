#pragma once

// The push that keeps balls from settling at the bottom of a level with a lift line: once a ball has
// sunk to the line it is pushed up, harder and harder for a while, then ever more weakly.
class CBallLift {
 public:
  static constexpr float kRampTime = 1.4f;
  static constexpr float kRisePerTick = 1.2f;
  static constexpr float kFallPerTick = 0.1f;
  static constexpr float kMaxForce = 14.0f;

  // One tick of `dt` seconds of game time for a ball at height `y`; returns the upward push of this
  // tick (0 until the ball has once reached `liftLine`, which lies downwards on screen).
  float Advance(float y, float liftLine, float dt);

  bool IsInLiftZone() const { return inLiftZone; }
  float GetForce() const { return liftForce; }

 private:
  float liftTime = 0.0f;
  float liftForce = 0.0f;
  bool inLiftZone = false;
};
