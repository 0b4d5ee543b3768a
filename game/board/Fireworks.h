#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/SpawnSchedule.h"

// One burst of the salute: its colour ("red", "green", "blue", "yellow") and where it goes off.
struct CFireworkBurst {
  std::string colour;
  int32_t x = 0;
  int32_t y = 0;
};

// The fireworks over a won level: while the salute sounds, a burst of a random colour goes off at a
// random point above the field every quarter second, the first as the salute begins.
class CFireworks {
 public:
  static constexpr int32_t kIntervalMs = 250;
  // The sky the bursts go off in, ends included.
  static constexpr int32_t kLeft = 220;
  static constexpr int32_t kRight = 579;
  static constexpr int32_t kTop = 100;
  static constexpr int32_t kBottom = 299;

  // The bursts due in this much time; none while `on` is false, and the next salute begins with a
  // burst. Draws colour, x, y for each burst, in that order.
  std::vector<CFireworkBurst> Update(float seconds, bool on, const RandomDraw& random);
  int32_t CountLaunched() const { return launched; }

 private:
  CFireworkBurst Launch(const RandomDraw& random);

  bool saluting = false;
  int32_t sinceBurstMs = 0;
  int32_t launched = 0;
};
