#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/app/ImageGetter.h"

namespace Quor {
class Graphics;
}

// One basket of the row: what its colour needs and has, whether it has filled up, and its pictures:
// the wicker over the balls, the short flash of a catch and the glow of a completed colour. Its
// animations count ticks and show 25 frames a second.
class CBasket {
 public:
  static constexpr int32_t kCollectFrameCount = 20;
  static constexpr int32_t kBubbleFrameCount = 30;
  static constexpr int32_t kCompleteFrameCount = 50;
  static constexpr int32_t kFramesPerSecond = 25;
  // The glow of a full basket comes up over a second.
  static constexpr int32_t kGlowTicks = kTicksPerSecond;

  CBasket(std::string colour, int32_t need, const ImageGetter& getImage);

  // One update with the colour's collected count. True only the first time the count reaches a
  // positive need, which is when the board plays the full sound.
  bool Update(int32_t collected);
  // A ball went in: the catch frames play from the start.
  void StartCollect() { collectTicks = 0; }

  void Draw(Quor::Graphics& g, int32_t left, int32_t top) const;

  const std::string& GetColour() const { return colour; }
  int32_t GetNeed() const { return need; }
  int32_t GetCount() const { return count; }
  bool IsFull() const { return isFull; }
  // 0..1
  float GetGlow() const { return static_cast<float>(glowTicks) / kGlowTicks; }

 private:
  std::string colour;
  int32_t need;
  int32_t count = 0;
  bool isFull = false;
  int32_t glowTicks = 0;
  // Ticks into the catch; below 0 while no catch plays.
  int32_t collectTicks = -1;
  // Ticks into the round of the completion frames.
  int32_t completeTicks = 0;
  Quor::DDImage* overImage = nullptr;
  Quor::DDImage* levelOverImage = nullptr;
  Quor::DDImage* glassOverImage = nullptr;
  std::vector<Quor::DDImage*> collectFrames;
  std::vector<Quor::DDImage*> glassCollectFrames;
  std::vector<Quor::DDImage*> levelCollectFrames;
  std::vector<Quor::DDImage*> bubbleFrames;
  std::vector<Quor::DDImage*> completeFrames;
};
