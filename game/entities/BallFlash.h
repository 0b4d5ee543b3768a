#pragma once

// The white flash of a ball a bee has just grabbed: it brightens to full, holds, and fades away.
class CBallFlash {
 public:
  static constexpr float kFull = 255.0f;
  // Brightness change per tick at game speed 1.
  static constexpr float kStepPerTick = 10.5f;
  static constexpr float kHoldTime = 0.6f;

  void Start();
  // One tick of the fixed update at game speed `timeScale`.
  void Advance(float timeScale);
  // 0..255; 0 when no flash shows.
  float GetAlpha() const { return flashAlpha; }

 private:
  float flashAlpha = 0.0f;
  bool flashRising = false;
  float flashHold = 0.0f;
  bool flashFalling = false;
};
