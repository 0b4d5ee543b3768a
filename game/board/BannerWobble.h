#pragma once

#include <cstdint>

#include "game/board/RandomFloatDraw.h"

// The slight random hover of a banner letter: an offset that drifts within about one pixel of rest,
// turning gradually onto a new direction each time it strays too far. Its directions are drawn from
// the game's shared generator, two draws each, so that a seeded run replays the same hover.
class CWobble {
 public:
  // The drift turns onto its new direction over this many steps.
  static constexpr int32_t kTurnSteps = 100;
  // Straying further than this from rest in either axis makes the drift turn back.
  static constexpr float kReach = 1.0f;

  // Draws the first direction.
  explicit CWobble(const RandomFloatDraw& random);

  // Drifts for one tick at one unit per second, drawing a new direction when it strays too far.
  void Step(const RandomFloatDraw& random);

  float GetOffsetX() const { return offsetX; }
  float GetOffsetY() const { return offsetY; }

 private:
  struct Direction {
    float x = 0;
    float y = 0;
  };

  // A random unit direction that never leads further away from rest.
  Direction NewDirection(const RandomFloatDraw& random) const;
  void SetDirection(Direction direction);

  float offsetX = 0;
  float offsetY = 0;
  float dirX = 0;
  float dirY = 0;
  float prevDirX = 0;
  float prevDirY = 0;
  // Steps since the drift began to turn from the previous direction to the current one; idle at
  // kTurnSteps once it has.
  int32_t turnSteps = 0;
};
