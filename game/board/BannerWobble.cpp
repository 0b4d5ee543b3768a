#include "game/board/BannerWobble.h"

#include <algorithm>
#include <cmath>

#include "framework/app/Random.h"

namespace {

// A direction shorter than this has gone astray (only a zero draw gives one); a new one is drawn.
constexpr float kShortestDirection = 0.8f;

}  // namespace

CWobble::CWobble() { SetDirection(NewDirection()); }

void CWobble::Step(float dt) {
  if (std::hypot(dirX, dirY) < kShortestDirection) SetDirection(NewDirection());
  blend = std::min(blend + kTurnPerStep, 1.0f);
  offsetX += (dirX * blend + prevDirX * (1 - blend)) * dt;
  offsetY += (dirY * blend + prevDirY * (1 - blend)) * dt;
  if (std::fabs(offsetX) > kReach || std::fabs(offsetY) > kReach) {
    prevDirX = dirX;
    prevDirY = dirY;
    blend = 0;
    SetDirection(NewDirection());
  }
}

CWobble::Direction CWobble::NewDirection() const {
  // Both draws are taken, in this order, so that a seeded run replays the same hover.
  float a = 0.5f - Quor::RandFloat(1);
  float b = 0.5f - Quor::RandFloat(1);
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
