/*
 * Animates and draws the tube over one spawn point. Drop starts the animation at time 0; Update
 * advances it by game speed and puts the tube back at rest once the frame index passes the last
 * frame. Draw shows the drop frame, or the resting picture otherwise. Without an image getter the
 * tube has no pictures and Draw draws nothing.
 */
#include "game/board/Tube.h"

#include <algorithm>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/app/FrameTime.h"
#include "game/data/DataKitNames.h"

CTube::CTube(Quor::Vec2d spawnPoint, const ImageGetter& getImage) : position(spawnPoint) {
  if (!getImage) return;
  rest = getImage("images/tube");
  dropFrames = LoadFrameSequence(getImage, KitNames::kTubeDropFrames, 1, KitNames::kTubeDropFrameCount);
}

void CTube::Update(int32_t speedPercent) {
  if (!IsDropping()) return;
  dropTime += speedPercent;
  // The check runs after the time moves, so the update that runs past the frames ends the drop.
  if (GetDropFrame() >= static_cast<int32_t>(dropFrames.size())) dropTime = -1;
}

int32_t CTube::GetDropFrame() const {
  return IsDropping() ? dropTime * kFramesPerSecond / kCentiticksPerSecond : -1;
}

void CTube::Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const {
  Quor::DDImage* picture = rest;
  if (IsDropping() && !dropFrames.empty()) {
    // The min keeps the index on the last frame.
    picture = dropFrames[std::min(static_cast<size_t>(GetDropFrame()), dropFrames.size() - 1)];
  }
  if (picture == nullptr) return;
  // The tube hangs down from the spawn line, so a new ball shows first at its mouth.
  const auto left = static_cast<int32_t>(position.x) - picture->GetWidth() / 2;
  const auto top = static_cast<int32_t>(position.y);
  g.DrawImage(picture, left + shakeX, top + shakeY);
}
