#include "game/board/Fireworks.h"

#include <array>

#include "game/app/FrameTime.h"

namespace {

constexpr std::array<const char*, 4> kColours = {"red", "green", "blue", "yellow"};
// A stall is no reason for a barrage.
constexpr float kLongestStep = 1.0f;

}  // namespace

std::vector<CFireworkBurst> CFireworks::Update(float seconds, bool on, const RandomDraw& random) {
  std::vector<CFireworkBurst> bursts;
  if (!on || !random) {
    saluting = false;
    return bursts;
  }
  int32_t due = 0;
  if (!saluting) {
    // The first burst goes off as the salute begins; the quarter seconds count from there.
    saluting = true;
    sinceBurstMs = 0;
    due = 1;
  } else {
    sinceBurstMs += StepMilliseconds(seconds, kLongestStep);
    due = sinceBurstMs / kIntervalMs;
    sinceBurstMs %= kIntervalMs;
  }
  for (int32_t burst = 0; burst < due; ++burst) bursts.push_back(Launch(random));
  return bursts;
}

CFireworkBurst CFireworks::Launch(const RandomDraw& random) {
  ++launched;
  CFireworkBurst burst;
  burst.colour =
      kColours[static_cast<size_t>(random(static_cast<int32_t>(kColours.size()))) % kColours.size()];
  burst.x = kLeft + random(kRight - kLeft + 1);
  burst.y = kTop + random(kBottom - kTop + 1);
  return burst;
}
