#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

// Effects drawn as a numbered picture sequence (the coloured explosions of the effect frames): each
// plays its frames once, centred on its point, and is then gone.
class CFrameBursts {
 public:
  static constexpr int32_t kFramesPerSecond = 25;

  // A sequence without frames starts nothing.
  void Start(const std::vector<Quor::DDImage*>& frames, float x, float y);
  // Moves every burst on and drops those past their last frame.
  void Advance(float seconds);
  void Draw(Quor::Graphics& g) const;
  size_t Count() const { return bursts.size(); }

 private:
  struct CBurst {
    std::vector<Quor::DDImage*> frames;
    int32_t x = 0;
    int32_t y = 0;
    int32_t ageMs = 0;
  };

  std::vector<CBurst> bursts;
};
