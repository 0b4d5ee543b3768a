#pragma once

#include <functional>
#include <map>
#include <set>

class CBrick;

// The bricks a magnet ball has touched and how long each has been under it. A brick that stays under
// the magnet long enough turns over, once: after that the magnet leaves it alone for good.
class CBallMagnet {
 public:
  static constexpr float kFlipTime = 0.7f;

  // A touch starts the brick's time again from 0, unless the magnet has flipped it already.
  void Touch(CBrick& brick);
  // Advances every running time by `dt` seconds and flips the bricks whose time passes kFlipTime.
  void Advance(float dt);

  bool IsTiming(const CBrick& brick) const { return magnetTimers.contains(&brick); }
  bool IsDone(const CBrick& brick) const { return magnetDone.contains(&brick); }

 private:
  std::map<CBrick*, float, std::less<>> magnetTimers;
  std::set<const CBrick*, std::less<>> magnetDone;
};
