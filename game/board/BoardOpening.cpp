/*
 * Steps a level's opening once per update. It first waits a fixed number of ticks. Then the field,
 * the bonus panel and the side panels slide to 0 in turn, and each panel's sound plays on its
 * first slide update. GetOffsets hands the current slides to drawing.
 */
#include "game/board/BoardOpening.h"

#include <algorithm>

CBoardOpening::CBoardOpening(std::function<void(const std::string& path)> soundPlayer)
    : playSoundFile(std::move(soundPlayer)) {}

bool CBoardOpening::Update(const std::function<bool()>& openDialog) {
  if (introTicks < kIntroTicks) {
    ++introTicks;
    return false;
  }
  if (openDialog && openDialog()) return false;
  // The sound plays only while the offset still equals its starting value, which means only on
  // that panel's first slide update.
  const auto announce = [this](float offset, float start, const char* sound) {
    if (offset == start && playSoundFile) playSoundFile(sound);
  };
  if (field < 0.0f) {
    announce(field, -600.0f, "sounds/interface/013_game_field_show");
    // At 3 px per update, the field needs 200 updates to come in from -600. The clamp stops it
    // exactly at 0, so the tests in IsDone and the next branch hold.
    field = std::min(field + kSlidePerUpdate, 0.0f);
  } else if (bonusPanel > 0.0f) {
    announce(bonusPanel, 350.0f, "sounds/interface/015_bonus_panel_show");
    bonusPanel = std::max(bonusPanel - kSlidePerUpdate, 0.0f);
  } else if (sidePanel > 0.0f) {
    announce(sidePanel, 350.0f, "sounds/interface/017_side_panels_show");
    sidePanel = std::max(sidePanel - kSlidePerUpdate, 0.0f);
  }
  return IsDone();
}

CFrameOffsets CBoardOpening::GetOffsets() const {
  CFrameOffsets offsets;
  offsets.field = field;
  offsets.bonusPanel = bonusPanel;
  offsets.sidePanel = sidePanel;
  return offsets;
}
