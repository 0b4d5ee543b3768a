#pragma once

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
  CTube(Quor::Vec2d spawnPoint, const ImageGetter& getImage);

  void Drop() { frame = 0.0f; }
  bool IsDropping() const { return frame >= 0.0f; }
  // One update at game speed `timeScale` (25 frames per second at full speed).
  void Update(float timeScale);
  void Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const;

  Quor::Vec2d GetPosition() const { return position; }

 private:
  Quor::Vec2d position;
  Quor::DDImage* rest = nullptr;
  std::vector<Quor::DDImage*> dropFrames;
  // The drop frame shown; below 0 while at rest.
  float frame = -1.0f;
};
