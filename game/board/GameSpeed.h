#pragma once

#include "game/board/BoardState.h"

// The board's game speed: it eases towards what the mode asks for (a stop while the player aims a
// spell, half speed in slow motion, full speed otherwise) by a small step every play update.
class CGameSpeed {
 public:
  static constexpr float kSlowMotionSeconds = 10.0f;
  static constexpr float kSlowMotionSpeed = 0.5f;

  // One play update; `lessonStop` brings the game to a stop while a lesson is read.
  void Ease(BoardState state, bool lessonStop = false);

  void StartSlowMotion() { slowMotionTimer = 0.0f; }
  bool IsSlowMotion() const { return slowMotionTimer < kSlowMotionSeconds; }

  float GetTimeScale() const { return timeScale; }
  float GetSlowMotionTimer() const { return slowMotionTimer; }

 private:
  void MoveTowards(float target, float step);

  float timeScale = 1.0f;
  // Seconds since slow motion started; idle far beyond its length.
  float slowMotionTimer = 100.0f;
};
