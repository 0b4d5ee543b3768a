#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "game/app/FrameTime.h"

class CBrick;

// The bricks a magnet ball has touched and how long each has been under it. A brick that stays under
// the magnet long enough turns over, once: after that the magnet leaves it alone for good.
class CBallMagnet {
 public:
  static constexpr int32_t kFlipCentiticks = CentiticksFromSeconds(0.7f);

  // A touch starts the brick's time again from 0, unless the magnet has flipped it already.
  void Touch(CBrick& brick);
  // One tick at game speed `speedPercent`: flips the bricks whose time passes kFlipCentiticks.
  void Advance(int32_t speedPercent);

  bool IsTiming(const CBrick& brick) const { return magnetTimers.contains(&brick); }
  bool IsDone(const CBrick& brick) const { return magnetDone.contains(&brick); }

 private:
  // Game time under the magnet, in centiticks.
  std::map<CBrick*, int32_t, std::less<>> magnetTimers;
  std::set<const CBrick*, std::less<>> magnetDone;
};
