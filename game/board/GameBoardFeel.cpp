// How play answers the hand and the eye: the cursor, the screen shake and the fireworks of a win.

#include "framework/widgets/WidgetManager.h"
#include "game/app/FrameTime.h"
#include "game/app/EffectFrames.h"
#include "game/board/GameBoard.h"

namespace {

constexpr const char* kFireworkFramesPrefix = "exp_";

}  // namespace

void CGameBoard::UpdateFeel() {
  shake.Advance([this](float limit) { return services.RandFloat(limit); });
  fireworkBursts.Advance(kFrameTime);

  // Other modes and dialogs show cursors of their own; back in play the choice is shown afresh.
  const bool choosesCursor =
      state == BoardState::Playing && !dialogShown && services.CountDialogs() == 0 && manager != nullptr;
  if (!choosesCursor) {
    playCursor.Forget();
    return;
  }
  const bool overBrick =
      manager->mouseInside && field->IsBrickUnder(manager->lastMouseX, manager->lastMouseY);
  // Bees are still to come; nothing on the field can be swatted yet.
  const bool overBee = false;
  if (const std::optional<int32_t> kind = playCursor.Update(overBrick, overBee)) services.SetCursorKind(*kind);
}

void CGameBoard::LaunchFireworks() {
  const RandomDraw random = parts.Random();
  for (const CFireworkBurst& burst : fireworks.Update(kFrameTime, saluting, random)) {
    fireworkBursts.Start(services.GetEffectFrames().Get(kFireworkFramesPrefix + burst.colour),
                         static_cast<float>(burst.x), static_cast<float>(burst.y));
  }
}
