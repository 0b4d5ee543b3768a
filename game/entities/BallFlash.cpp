/*
 * Drives the flash's brightness tick by tick: Start sets it rising from 0, and Advance climbs by a
 * speed-scaled step, holds at full for game time, then falls back to 0.
 */
#include "game/entities/BallFlash.h"

#include <algorithm>

void CBallFlash::Start() {
  flashRising = true;
  flashAlpha = 0.0f;
  flashFalling = false;
  flashHold = 0;
}

void CBallFlash::Advance(int32_t speedPercent) {
  const float step = kStepPerTick * static_cast<float>(speedPercent) / kFullSpeed;
  if (flashRising) {
    flashAlpha += step;
    if (flashAlpha >= kFull) {
      flashHold += speedPercent;
      if (flashHold >= kHoldCentiticks) {
        flashRising = false;
        flashFalling = true;
      }
    }
  }
  // Not an else, so the fall begins in the same tick the hold ends.
  if (flashFalling) {
    flashAlpha -= step;
    if (flashAlpha <= 0.0f) flashFalling = false;
  }
  flashAlpha = std::clamp(flashAlpha, 0.0f, kFull);
}
