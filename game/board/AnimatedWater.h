#pragma once

#include <cstdint>
#include <vector>

#include "game/app/ImageGetter.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

// The world map's sea: a looping tile animation repeated over the screen, darkened towards the
// edges and lit by a reflection. The map draws it, and so does the play field whose background has
// holes onto the sea.
class CAnimatedWater {
 public:
  static constexpr int32_t kFrames = 61;
  static constexpr int32_t kFramesPerSecond = 25;
  static constexpr int32_t kTileStep = 100;
  static constexpr int32_t kScreenWidth = 800;
  static constexpr int32_t kScreenHeight = 600;

  // Missing pictures are left out; with no tile frame at all the sea is not drawn.
  void Load(const ImageGetter& getImage);
  void Advance(float seconds);
  void Draw(Quor::Graphics& g) const;

  int32_t GetFrame() const;
  bool IsLoaded() const { return !tiles.empty(); }

 private:
  // Milliseconds into the loop, kept within one loop so that it never runs out of range.
  int32_t clockMs = 0;
  std::vector<Quor::DDImage*> tiles;
  Quor::DDImage* gradient = nullptr;
  Quor::DDImage* reflection = nullptr;
};
