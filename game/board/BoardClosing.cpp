/*
 * Slides the level's parts out in a chain. Each Update moves the side panels first. The bonus
 * panel starts only once the side panels pass kNextStarts, and the field only once the bonus panel
 * does. GetOffsets turns the integer offsets into pixels.
 */
#include "game/board/BoardClosing.h"

#include <algorithm>

CBoardClosing::CBoardClosing(std::function<void(const std::string& path)> soundPlayer)
    : playSoundFile(std::move(soundPlayer)) {}

namespace {

float Pixels(int32_t units) { return static_cast<float>(units) / CBoardClosing::kUnitsPerPixel; }

}  // namespace

void CBoardClosing::Advance(Slide& slide, int32_t end, const char* sound) {
  if (slide.offset >= end) return;
  // The sound plays only on a slide's first step, while it is still at rest at 0.
  if (slide.offset == 0 && slide.speed == 0 && playSoundFile) playSoundFile(sound);
  // The speed grows 4 units each update and reaches the top of 300 after 75 updates.
  slide.speed = std::min(slide.speed + kSpeedGain, kTopSpeed);
  // The offset stops exactly at end, so IsDone becomes true.
  slide.offset = std::min(slide.offset + slide.speed, end);
}

bool CBoardClosing::Update() {
  Advance(sidePanels, kPanelOut, "sounds/interface/018_side_panels_hide");
  if (sidePanels.offset > kNextStarts)
    Advance(bonusPanel, kPanelOut, "sounds/interface/016_bonus_panel_hide");
  if (bonusPanel.offset > kNextStarts) Advance(field, kFieldOut, "sounds/interface/014_game_field_hide");
  return IsDone();
}

CFrameOffsets CBoardClosing::GetOffsets() const {
  // The panels leave the way they came: the side panels upwards, the bonus panel downwards; the
  // field drops out below the screen.
  CFrameOffsets offsets;
  offsets.sidePanel = Pixels(sidePanels.offset);
  offsets.bonusPanel = Pixels(bonusPanel.offset);
  offsets.field = Pixels(field.offset);
  return offsets;
}
