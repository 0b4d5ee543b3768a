#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/Vec2d.h"
#include "game/app/ImageGetter.h"

namespace Quor {
class Graphics;
}

// The tube over a spawn point: at rest it shows its picture, and when a ball drops from it it plays
// its drop frames once.
class CTube {
 public:
  // The drop frames run at this rate of game time.
  static constexpr int32_t kFramesPerSecond = 25;

  CTube(Quor::Vec2d spawnPoint, const ImageGetter& getImage);

  void Drop() { dropTime = 0; }
  bool IsDropping() const { return dropTime >= 0; }
  // One update at game speed `speedPercent` (0..100).
  void Update(int32_t speedPercent);
  void Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const;

  Quor::Vec2d GetPosition() const { return position; }
  // The drop frame shown; -1 while at rest.
  int32_t GetDropFrame() const;

 private:
  Quor::Vec2d position;
  Quor::DDImage* rest = nullptr;
  std::vector<Quor::DDImage*> dropFrames;
  // Game time since the drop began, in centiticks; below 0 while at rest.
  int32_t dropTime = -1;
};
