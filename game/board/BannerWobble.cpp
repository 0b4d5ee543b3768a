#include "game/board/BannerWobble.h"

#include <cmath>

#include "game/app/FrameTime.h"

namespace {

// A direction shorter than this has gone astray (only a zero draw gives one); a new one is drawn.
constexpr float kShortestDirection = 0.8f;

}  // namespace

CWobble::CWobble(const RandomFloatDraw& random) { SetDirection(NewDirection(random)); }

void CWobble::Step(const RandomFloatDraw& random) {
  if (std::hypot(dirX, dirY) < kShortestDirection) SetDirection(NewDirection(random));
  turnSteps = CountTick(turnSteps, kTurnSteps);
  const float blend = static_cast<float>(turnSteps) / kTurnSteps;
  offsetX += (dirX * blend + prevDirX * (1 - blend)) * kFrameTime;
  offsetY += (dirY * blend + prevDirY * (1 - blend)) * kFrameTime;
  if (std::fabs(offsetX) > kReach || std::fabs(offsetY) > kReach) {
    prevDirX = dirX;
    prevDirY = dirY;
    turnSteps = 0;
    SetDirection(NewDirection(random));
  }
}

CWobble::Direction CWobble::NewDirection(const RandomFloatDraw& random) const {
  // Both draws are taken, in this order, so that a seeded run replays the same hover.
  float a = 0.5f - random(1);
  float b = 0.5f - random(1);
  if (offsetX != 0 && offsetX * a > 0) a = -a;
  if (offsetY != 0 && offsetY * b > 0) b = -b;
  const float length = std::hypot(a, b);
  if (length == 0) return {};
  return {a / length, b / length};
}

void CWobble::SetDirection(Direction direction) {
  dirX = direction.x;
  dirY = direction.y;
}
