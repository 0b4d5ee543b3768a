#pragma once

#include <functional>
#include <map>
#include <set>

// What a magnet ball turns over: a brick. Bricks implement it; the ball never needs more of them.
class CMagnetTarget {
 public:
  virtual void Flip() = 0;

 protected:
  ~CMagnetTarget() = default;
};

// The bricks a magnet ball has touched and how long each has been under it. A brick that stays under
// the magnet long enough turns over, once: after that the magnet leaves it alone for good.
class CBallMagnet {
 public:
  static constexpr float kFlipTime = 0.7f;

  // A touch starts the brick's time again from 0, unless the brick has been flipped already.
  void Touch(CMagnetTarget& target);
  // Advances every running time by `dt` seconds and flips the bricks whose time passes kFlipTime.
  void Advance(float dt);

  bool IsTiming(const CMagnetTarget& target) const;
  bool IsDone(const CMagnetTarget& target) const;

 private:
  std::map<CMagnetTarget*, float, std::less<>> magnetTimers;
  std::set<const CMagnetTarget*, std::less<>> magnetDone;
};
