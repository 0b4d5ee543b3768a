#include "game/entities/BallLift.h"

#include <algorithm>

float CBallLift::Advance(float y, float liftLine, int32_t speedPercent) {
  if (y >= liftLine) inLiftZone = true;
  if (!inLiftZone) return 0.0f;
  liftTime = std::min(liftTime + speedPercent, kRampCentiticks);
  // The force steps once per tick whatever the game speed; only the turn from rising to dying away
  // follows game time.
  liftForce += liftTime < kRampCentiticks ? kRisePerTick : -kFallPerTick;
  liftForce = std::clamp(liftForce, 0.0f, kMaxForce);
  return liftForce;
}
