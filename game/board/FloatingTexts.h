#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"

namespace Quor {
class Font;
class Graphics;
}  // namespace Quor

// Short texts that rise from a point of the field and fade: points scored, a life lost, a warning.
class CFloatingTexts {
 public:
  static constexpr int32_t kLifetimeTicks = TicksFromSeconds(1.5f);
  static constexpr float kRisePerUpdate = 0.6f;

  void Add(std::u16string text, float x, float y);
  // One update; texts rise in real time.
  void Update();
  void Draw(Quor::Graphics& g, Quor::Font* font, int32_t shakeX, int32_t shakeY) const;
  size_t Count() const { return texts.size(); }

 private:
  struct CText {
    std::u16string text;
    float x;
    float y;
    // Ticks since the text came.
    int32_t age;
  };
  std::vector<CText> texts;
};
