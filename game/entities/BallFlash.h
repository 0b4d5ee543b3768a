#pragma once

#include <cstdint>

#include "game/app/FrameTime.h"

// The white flash of a ball a bee has just grabbed: it brightens to full, holds, and fades away.
class CBallFlash {
 public:
  static constexpr float kFull = 255.0f;
  // Brightness change per tick at full game speed.
  static constexpr float kStepPerTick = 10.5f;
  static constexpr int32_t kHoldCentiticks = CentiticksFromSeconds(0.6f);

  void Start();
  // One tick of the fixed update at game speed `speedPercent`.
  void Advance(int32_t speedPercent);
  // 0..255; 0 when no flash shows.
  float GetAlpha() const { return flashAlpha; }

 private:
  float flashAlpha = 0.0f;
  bool flashRising = false;
  // Game time at full brightness, in centiticks.
  int32_t flashHold = 0;
  bool flashFalling = false;
};
