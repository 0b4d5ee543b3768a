/*
 * Eases the game speed, a whole percentage, towards the target of the current mode by a fixed step
 * each play update, stopping exactly at the target.
 */
#include "game/board/GameSpeed.h"

#include <algorithm>

namespace {

constexpr int32_t kStopStep = 2;
constexpr int32_t kEaseStep = 1;

}  // namespace

void CGameSpeed::MoveTowards(int32_t target, int32_t step) {
  // The step is capped at the target, so the speed never overshoots: at 49 with a target of 50 and
  // a step of 2, it lands on 50, not 51.
  percent = percent < target ? std::min(percent + step, target) : std::max(percent - step, target);
}

// Aiming comes first, then slow motion, then a lesson stop, so slow motion's clock only runs while
// the player is not aiming.
void CGameSpeed::Ease(BoardState state, bool lessonStop) {
  const bool aiming =
      state == BoardState::KeyAiming || state == BoardState::HammerAiming || state == BoardState::SpellGift;
  if (aiming) {
    MoveTowards(0, kStopStep);
  } else if (IsSlowMotion()) {
    ++slowMotionTicks;
    MoveTowards(kSlowMotionPercent, kEaseStep);
  } else if (lessonStop) {
    MoveTowards(0, kStopStep);
  } else {
    MoveTowards(kFullSpeed, kEaseStep);
  }
}
