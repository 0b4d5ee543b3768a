#pragma once

#include <array>
#include <string>

#include "render/animation/SpriteAnimation.h"

namespace Quor {
class Graphics;
class Image;
}  // namespace Quor

class CBoardServices;

// The title screen's scenery: four painted layers with three cloud layers drifting between them at
// their own speeds, and the looping plants in front.
class CMenuBackground {
 public:
  static constexpr int32_t kCloudLayers = 3;

  explicit CMenuBackground(CBoardServices& boardServices);

  void Tick();
  void Draw(Quor::Graphics& g) const;

 private:
  struct Plant {
    Quor::CSpriteAnimation animation;
    Quor::Image* sheet = nullptr;
  };

  std::array<Quor::Image*, kCloudLayers + 1> layers{};
  std::array<Quor::Image*, kCloudLayers> clouds{};
  // Each cloud layer's scroll, 0 .. 1 of its width.
  std::array<float, kCloudLayers> cloudOffsets{};
  std::array<Plant, 4> plants;
};
