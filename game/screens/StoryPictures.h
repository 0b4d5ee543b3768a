#pragma once

#include <cstdint>

#include "framework/graphics/MemoryImage.h"
#include "game/app/FrameTime.h"

namespace Quor {
class Graphics;
}  // namespace Quor

class CBoardServices;

// One painted picture of a story in three layers: the back, a middle layer that drifts sideways and
// wraps round, and the front. The pictures fill the window of the story's frame; a missing layer is
// left out. The layers are put together once for each whole-pixel position of the moving ones, so that
// a frame draws one picture, however many layers it has and however it fades.
class CStoryPicture {
 public:
  static constexpr int32_t kLeft = 59;
  static constexpr int32_t kTop = 65;
  static constexpr int32_t kWidth = 682;
  static constexpr int32_t kHeight = 345;

  // Picture `number` of the story pictures, "stoty_pic_NN_layer_01" to "_03".
  CStoryPicture(CBoardServices& services, int32_t number);

  // `drift` is the middle layer's scroll as a share of its width, `opacity` 0 .. 1, and `frontShift`
  // moves the front layer to the left by whole pixels.
  void Draw(Quor::Graphics& g, float drift, float opacity, int32_t frontShift = 0);

 private:
  void Compose(int32_t middleShift, int32_t frontShift);

  Quor::Image* back = nullptr;
  Quor::Image* middle = nullptr;
  Quor::Image* front = nullptr;
  Quor::MemoryImage canvas;
  // The positions the canvas was put together for; -1 before the first time.
  int32_t composedMiddle = -1;
  int32_t composedFront = -1;
};

// A picture coming in over the one before it: fully in a second after it starts.
class CPictureFade {
 public:
  static constexpr int32_t kTicks = kTicksPerSecond;

  void Tick(bool started) {
    if (started) ticks = CountTick(ticks, kTicks);
  }
  // 0 .. 1.
  float GetOpacity() const { return static_cast<float>(ticks) / kTicks; }
  bool IsStarted() const { return ticks > 0; }
  bool IsFull() const { return ticks >= kTicks; }

 private:
  int32_t ticks = 0;
};

// The sideways drift of the middle layers: a twenty-thousandth of their width a tick, once round in
// 200 seconds.
class CLayerDrift {
 public:
  static constexpr int32_t kCycleTicks = 20000;

  void Tick() { ticks = (ticks + 1) % kCycleTicks; }
  // 0 .. 1, short of 1.
  float GetShare() const { return static_cast<float>(ticks) / kCycleTicks; }

 private:
  int32_t ticks = 0;
};

// The story's window on the screen: what the pictures draw stays inside it.
void ClipToStoryWindow(Quor::Graphics& g);
