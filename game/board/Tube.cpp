#include "game/board/Tube.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/data/DataKitNames.h"

namespace {

constexpr float kFramesPerUpdate = 25.0f * 0.01f;

}  // namespace

CTube::CTube(Quor::Vec2d spawnPoint, const ImageGetter& getImage) : position(spawnPoint) {
  if (!getImage) return;
  rest = getImage("images/tube");
  dropFrames = LoadFrameSequence(getImage, KitNames::kTubeDropFrames, 1, KitNames::kTubeDropFrameCount);
}

void CTube::Update(float timeScale) {
  if (frame < 0.0f || !std::isfinite(timeScale)) return;
  frame += kFramesPerUpdate * timeScale;
  if (frame >= static_cast<float>(dropFrames.size())) frame = -1.0f;
}

void CTube::Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const {
  Quor::DDImage* picture = rest;
  if (frame >= 0.0f && !dropFrames.empty()) {
    picture = dropFrames[std::min(static_cast<size_t>(frame), dropFrames.size() - 1)];
  }
  if (picture == nullptr) return;
  // The tube hangs down from the spawn line, so a new ball shows first at its mouth.
  const auto left = static_cast<int32_t>(position.x) - picture->GetWidth() / 2;
  const auto top = static_cast<int32_t>(position.y);
  g.DrawImage(picture, left + shakeX, top + shakeY);
}
