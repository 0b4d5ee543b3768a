#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/ImageGetter.h"

namespace Quor {
class Graphics;
}

// One basket of the row: what its colour needs and has, whether it has filled up, and its pictures:
// the wicker over the balls, the short flash of a catch and the glow of a completed colour.
class CBasket {
 public:
  static constexpr int32_t kCollectFrameCount = 20;
  static constexpr int32_t kBubbleFrameCount = 30;
  static constexpr int32_t kCompleteFrameCount = 50;

  CBasket(std::string colour, int32_t need, const ImageGetter& getImage);

  // One update with the colour's collected count. True only the first time the count reaches a
  // positive need, which is when the board plays the full sound.
  bool Update(int32_t collected);
  // A ball went in: the catch frames play from the start.
  void StartCollect() { collectFrame = 0.0f; }

  void Draw(Quor::Graphics& g, int32_t left, int32_t top) const;

  const std::string& GetColour() const { return colour; }
  int32_t GetNeed() const { return need; }
  int32_t GetCount() const { return count; }
  bool IsFull() const { return isFull; }
  float GetGlow() const { return glow; }

 private:
  std::string colour;
  int32_t need;
  int32_t count = 0;
  bool isFull = false;
  float glow = 0.0f;
  // The catch frame shown; below 0 while no catch plays.
  float collectFrame = -1.0f;
  float completeFrame = 0.0f;
  Quor::DDImage* overImage = nullptr;
  Quor::DDImage* levelOverImage = nullptr;
  Quor::DDImage* glassOverImage = nullptr;
  std::vector<Quor::DDImage*> collectFrames;
  std::vector<Quor::DDImage*> glassCollectFrames;
  std::vector<Quor::DDImage*> levelCollectFrames;
  std::vector<Quor::DDImage*> bubbleFrames;
  std::vector<Quor::DDImage*> completeFrames;
};
