#include "game/board/LifeMeter.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/app/FrameTime.h"
#include "game/data/DataKitNames.h"

namespace {

constexpr float kTimeSlack = 1e-4f;

Quor::DDImage* FrameAt(const std::vector<Quor::DDImage*>& frames, float position) {
  if (frames.empty() || position < 0.0f || position >= static_cast<float>(frames.size())) return nullptr;
  return frames[static_cast<size_t>(position)];
}

}  // namespace

CLifeMeter::CLifeMeter(const ImageGetter& getImage)
    : lossPosition(static_cast<float>(KitNames::kLifeFrameCount)) {
  if (!getImage) return;
  gainFrames = LoadFrameSequence(getImage, KitNames::kLifeGainFrames, 1, KitNames::kLifeFrameCount);
  lossFrames = LoadFrameSequence(getImage, KitNames::kLifeLossFrames, 1, KitNames::kLifeFrameCount);
}

float CLifeMeter::FrameCount() const { return static_cast<float>(KitNames::kLifeFrameCount); }

bool CLifeMeter::Update(CBoardCounters& counters, float timeScale, size_t ballsOnField) {
  const float scale = std::isfinite(timeScale) ? std::clamp(timeScale, 0.0f, 10.0f) : 0.0f;
  const float half = FrameCount() / 2.0f;
  if (counters.TakeLossesToShow() > 0) {
    // A life taken at once shows its last frame; the life at stake plays the frames once the field is clear.
    lossPosition = counters.IsLastLifeAtStake() ? 0.0f : FrameCount();
  }

  bool clearNext = false;
  if (counters.IsLastLifeAtStake()) {
    if (ballsOnField > 0) {
      clearTimer += kFrameTime * scale;
      // Thirty ticks of 0.01 add up to a hair under 0.3 in floats.
      if (clearTimer + kTimeSlack >= kClearInterval) {
        clearTimer = 0.0f;
        clearNext = true;
      }
    } else {
      const float before = lossPosition;
      lossPosition += kFramesPerUpdate * scale;
      if (before <= half && lossPosition > half) counters.LoseLastLife();
    }
  } else if (lossPosition < FrameCount()) {
    lossPosition += kFramesPerUpdate * scale;
  }

  if (pendingGains > 0) {
    const float before = gainPosition;
    gainPosition += kFramesPerUpdate * scale;
    if (before <= half && gainPosition > half) counters.GainLife();
    if (gainPosition >= FrameCount()) {
      --pendingGains;
      gainPosition = kGainStart;
    }
  }
  return clearNext;
}

void CLifeMeter::Draw(Quor::Graphics& g, int32_t centreX, int32_t centreY) const {
  for (Quor::DDImage* frame :
       {pendingGains > 0 ? FrameAt(gainFrames, gainPosition) : nullptr, FrameAt(lossFrames, lossPosition)}) {
    if (frame == nullptr) continue;
    g.DrawImage(frame, centreX - frame->GetWidth() / 2, centreY - frame->GetHeight() / 2);
  }
}

void CLifeMeter::Dump(Quor::JsonValue& out) const {
  out = Quor::JsonValue::MakeObject();
  out["pendingGains"] = pendingGains;
  out["gainPosition"] = static_cast<double>(gainPosition);
  out["lossPosition"] = static_cast<double>(lossPosition);
}
