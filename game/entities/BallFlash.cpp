#include "game/entities/BallFlash.h"

#include <algorithm>

#include "game/app/FrameTime.h"

void CBallFlash::Start() {
  flashRising = true;
  flashAlpha = 0.0f;
  flashFalling = false;
  flashHold = 0.0f;
}

void CBallFlash::Advance(float timeScale) {
  const float step = kStepPerTick * timeScale;
  if (flashRising) {
    flashAlpha += step;
    if (flashAlpha >= kFull) {
      flashHold += kFrameTime * timeScale;
      if (flashHold >= kHoldTime) {
        flashRising = false;
        flashFalling = true;
      }
    }
  }
  if (flashFalling) {
    flashAlpha -= step;
    if (flashAlpha <= 0.0f) flashFalling = false;
  }
  flashAlpha = std::clamp(flashAlpha, 0.0f, kFull);
}
