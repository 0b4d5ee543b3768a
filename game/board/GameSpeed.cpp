#include "game/board/GameSpeed.h"

#include <algorithm>

#include "game/app/FrameTime.h"

namespace {

constexpr float kStopStep = 0.02f;
constexpr float kEaseStep = 0.01f;

}  // namespace

void CGameSpeed::MoveTowards(float target, float step) {
  if (timeScale < target) {
    timeScale = std::min(timeScale + step, target);
  } else {
    timeScale = std::max(timeScale - step, target);
  }
}

void CGameSpeed::Ease(BoardState state, bool lessonStop) {
  const bool aiming =
      state == BoardState::KeyAiming || state == BoardState::HammerAiming || state == BoardState::SpellGift;
  if (aiming) {
    MoveTowards(0.0f, kStopStep);
  } else if (IsSlowMotion()) {
    slowMotionTimer += kFrameTime;
    MoveTowards(kSlowMotionSpeed, kEaseStep);
  } else if (lessonStop) {
    MoveTowards(0.0f, kStopStep);
  } else {
    MoveTowards(1.0f, kEaseStep);
  }
}
