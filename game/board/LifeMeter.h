#pragma once

#include <cstdint>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/FrameTime.h"
#include "game/app/ImageGetter.h"
#include "game/board/BoardCounters.h"

namespace Quor {
class Graphics;
}

// The lives beside the field: a life earned shows its gain frames and counts when they are half
// played; a life lost shows the loss frames. The last life is not taken at once: the field is cleared
// ball by ball first, and only then do the loss frames run and take it. Its clocks run at the game
// speed, in centiticks.
class CLifeMeter {
 public:
  static constexpr int32_t kFramesPerSecond = 25;
  static constexpr int32_t kCentiticksPerFrame = kCentiticksPerSecond / kFramesPerSecond;
  // A new life waits a little (the time of 15 frames) before its frames begin.
  static constexpr int32_t kGainStart = -15 * kCentiticksPerFrame;
  static constexpr int32_t kClearInterval = CentiticksFromSeconds(0.3f);

  explicit CLifeMeter(const ImageGetter& getImage);

  void Earn(int32_t count) { pendingGains += count; }
  // One play update at game speed `speedPercent` (0..100). True when the first ball on the field is
  // due to go (the last life is at stake and the field is being cleared).
  bool Update(CBoardCounters& counters, int32_t speedPercent, size_t ballsOnField);
  // Nothing new may fall while the last life is at stake.
  bool BlocksSpawning(const CBoardCounters& counters) const { return counters.IsLastLifeAtStake(); }
  bool IsGaining() const { return pendingGains > 0; }

  void Draw(Quor::Graphics& g, int32_t centreX, int32_t centreY) const;
  void Dump(Quor::JsonValue& out) const;

 private:
  std::vector<Quor::DDImage*> gainFrames;
  std::vector<Quor::DDImage*> lossFrames;
  int32_t pendingGains = 0;
  // The clocks of the two animations; a frame lasts kCentiticksPerFrame.
  int32_t gainClock = kGainStart;
  // Past the end: nothing to show.
  int32_t lossClock;
  int32_t clearTimer = 0;
};
