#pragma once

// The slight random hover of a banner letter: an offset that drifts within about one pixel of rest,
// turning gradually onto a new direction each time it strays too far.
class CWobble {
 public:
  // How much further the drift turns onto its new direction at each step.
  static constexpr float kTurnPerStep = 0.01f;
  // Straying further than this from rest in either axis makes the drift turn back.
  static constexpr float kReach = 1.0f;

  CWobble();

  // Drifts for dt seconds at one unit per second.
  void Step(float dt);

  float GetOffsetX() const { return offsetX; }
  float GetOffsetY() const { return offsetY; }

 private:
  struct Direction {
    float x = 0;
    float y = 0;
  };

  // A random unit direction that never leads further away from rest.
  Direction NewDirection() const;
  void SetDirection(Direction direction);

  float offsetX = 0;
  float offsetY = 0;
  float dirX = 0;
  float dirY = 0;
  float prevDirX = 0;
  float prevDirY = 0;
  // How far the drift has turned from the previous direction to the current one.
  float blend = 0;
};
