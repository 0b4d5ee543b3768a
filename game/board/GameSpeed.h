#pragma once

#include <cstdint>

#include "game/app/FrameTime.h"
#include "game/board/BoardState.h"

// The board's game speed, a whole percentage: it eases towards what the mode asks for (a stop while
// the player aims a spell, half speed in slow motion, full speed otherwise) by a small step every play
// update. Whole percentages keep the game-speed clocks exact (see FrameTime.h).
class CGameSpeed {
 public:
  static constexpr int32_t kSlowMotionTicks = 10 * kTicksPerSecond;
  static constexpr int32_t kSlowMotionPercent = kFullSpeed / 2;

  // One play update; `lessonStop` brings the game to a stop while a lesson is read.
  void Ease(BoardState state, bool lessonStop = false);

  void StartSlowMotion() { slowMotionTicks = 0; }
  bool IsSlowMotion() const { return slowMotionTicks < kSlowMotionTicks; }

  // 0..100: how many centiticks a game-speed clock advances this tick.
  int32_t GetPercent() const { return percent; }
  bool IsStopped() const { return percent == 0; }
  // 0..1, for the physics step.
  float GetTimeScale() const { return static_cast<float>(percent) / kFullSpeed; }
  int32_t GetSlowMotionTicks() const { return slowMotionTicks; }

 private:
  void MoveTowards(int32_t target, int32_t step);

  int32_t percent = kFullSpeed;
  // Ticks since slow motion started; idle far beyond its length.
  int32_t slowMotionTicks = 10 * kSlowMotionTicks;
};
