/*
 * Plays one-shot picture sequences at fixed points. Each burst keeps its own age in milliseconds,
 * and the frame shown is that age divided by 40 ms. Advance removes a burst once that index passes
 * its last picture, so Draw indexes only existing frames.
 */
#include "game/board/FrameBursts.h"

#include <cmath>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameTime.h"

namespace {

constexpr int32_t kFrameMs = 1000 / CFrameBursts::kFramesPerSecond;
constexpr float kLongestStep = 10.0f;

// At 25 frames per second each frame lasts 40 ms; for example, an age of 130 ms shows frame 3.
size_t FrameAt(int32_t ageMs) { return static_cast<size_t>(ageMs / kFrameMs); }

}  // namespace

void CFrameBursts::Start(const std::vector<Quor::DDImage*>& frames, float x, float y) {
  if (frames.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
  // The point is rounded to whole pixels once, when the burst starts.
  bursts.push_back({frames, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), 0});
}

void CFrameBursts::Advance(float seconds) {
  const int32_t stepMs = StepMilliseconds(seconds, kLongestStep);
  // When the step gives no milliseconds, the ages and the list are left as they are.
  if (stepMs == 0) return;
  for (CBurst& burst : bursts) burst.ageMs += stepMs;
  std::erase_if(bursts, [](const CBurst& burst) { return FrameAt(burst.ageMs) >= burst.frames.size(); });
}

void CFrameBursts::Draw(Quor::Graphics& g) const {
  // The bursts are light: they brighten what lies under them.
  const int previousMode = g.GetDrawMode();
  g.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
  for (const CBurst& burst : bursts) {
    Quor::DDImage* frame = burst.frames[FrameAt(burst.ageMs)];
    if (frame == nullptr) continue;
    g.DrawImage(frame, burst.x - frame->GetWidth() / 2, burst.y - frame->GetHeight() / 2);
  }
  // The previous mode is restored, so drawing after the bursts is not additive.
  g.SetDrawMode(previousMode);
}
