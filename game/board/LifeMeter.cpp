#include "game/board/LifeMeter.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/app/FrameTime.h"
#include "game/data/DataKitNames.h"

namespace {

// The whole animation and the moment a life changes hands, halfway through it.
constexpr int32_t kAnimationLength = KitNames::kLifeFrameCount * CLifeMeter::kCentiticksPerFrame;
constexpr int32_t kHalfway = kAnimationLength / 2;

Quor::DDImage* FrameAt(const std::vector<Quor::DDImage*>& frames, int32_t clock) {
  if (frames.empty() || clock < 0) return nullptr;
  const auto frame = static_cast<size_t>(clock / CLifeMeter::kCentiticksPerFrame);
  return frame < frames.size() ? frames[frame] : nullptr;
}

// True when a clock moving from `before` to `after` passes the halfway point.
bool PassesHalfway(int32_t before, int32_t after) { return before <= kHalfway && after > kHalfway; }

}  // namespace

CLifeMeter::CLifeMeter(const ImageGetter& getImage) : lossClock(kAnimationLength) {
  if (!getImage) return;
  gainFrames = LoadFrameSequence(getImage, KitNames::kLifeGainFrames, 1, KitNames::kLifeFrameCount);
  lossFrames = LoadFrameSequence(getImage, KitNames::kLifeLossFrames, 1, KitNames::kLifeFrameCount);
}

bool CLifeMeter::Update(CBoardCounters& counters, int32_t speedPercent, size_t ballsOnField) {
  if (counters.TakeLossesToShow() > 0) {
    // A life taken at once shows its last frame; the life at stake plays the frames once the field is clear.
    lossClock = counters.IsLastLifeAtStake() ? 0 : kAnimationLength;
  }

  bool clearNext = false;
  if (counters.IsLastLifeAtStake()) {
    if (ballsOnField > 0) {
      clearTimer += speedPercent;
      if (clearTimer >= kClearInterval) {
        clearTimer = 0;
        clearNext = true;
      }
    } else {
      const int32_t before = lossClock;
      lossClock += speedPercent;
      if (PassesHalfway(before, lossClock)) counters.LoseLastLife();
    }
  } else if (lossClock < kAnimationLength) {
    lossClock += speedPercent;
  }

  if (pendingGains > 0) {
    const int32_t before = gainClock;
    gainClock += speedPercent;
    if (PassesHalfway(before, gainClock)) counters.GainLife();
    if (gainClock >= kAnimationLength) {
      --pendingGains;
      gainClock = kGainStart;
    }
  }
  return clearNext;
}

void CLifeMeter::Draw(Quor::Graphics& g, int32_t centreX, int32_t centreY) const {
  for (Quor::DDImage* frame :
       {pendingGains > 0 ? FrameAt(gainFrames, gainClock) : nullptr, FrameAt(lossFrames, lossClock)}) {
    if (frame == nullptr) continue;
    g.DrawImage(frame, centreX - frame->GetWidth() / 2, centreY - frame->GetHeight() / 2);
  }
}

void CLifeMeter::Dump(Quor::JsonValue& out) const {
  // The positions in frames, as the animations count them.
  out = Quor::JsonValue::MakeObject();
  out["pendingGains"] = pendingGains;
  out["gainPosition"] = static_cast<double>(gainClock) / kCentiticksPerFrame;
  out["lossPosition"] = static_cast<double>(lossClock) / kCentiticksPerFrame;
}
