#pragma once

#include <cstdint>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/ImageGetter.h"
#include "game/board/BoardCounters.h"

namespace Quor {
class Graphics;
}

// The lives beside the field: a life earned shows its gain frames and counts when they are half
// played; a life lost shows the loss frames. The last life is not taken at once: the field is cleared
// ball by ball first, and only then do the loss frames run and take it.
class CLifeMeter {
 public:
  static constexpr float kFramesPerUpdate = 25.0f * 0.01f;
  // A new life waits a little before its frames begin.
  static constexpr float kGainStart = -15.0f;
  static constexpr float kClearInterval = 0.3f;

  explicit CLifeMeter(const ImageGetter& getImage);

  void Earn(int32_t count) { pendingGains += count; }
  // One play update at game speed `timeScale`. True when the first ball on the field is due to go
  // (the last life is at stake and the field is being cleared).
  bool Update(CBoardCounters& counters, float timeScale, size_t ballsOnField);
  // Nothing new may fall while the last life is at stake.
  bool BlocksSpawning(const CBoardCounters& counters) const { return counters.IsLastLifeAtStake(); }
  bool IsGaining() const { return pendingGains > 0; }

  void Draw(Quor::Graphics& g, int32_t centreX, int32_t centreY) const;
  void Dump(Quor::JsonValue& out) const;

 private:
  float FrameCount() const;

  std::vector<Quor::DDImage*> gainFrames;
  std::vector<Quor::DDImage*> lossFrames;
  int32_t pendingGains = 0;
  float gainPosition = kGainStart;
  // Past the end: nothing to show.
  float lossPosition;
  float clearTimer = 0.0f;
};
