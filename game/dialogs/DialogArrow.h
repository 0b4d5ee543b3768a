#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/app/ImageGetter.h"

namespace Quor {
class DDImage;
class Graphics;
class JsonValue;
}  // namespace Quor

// The animated arrow a dialog points with: its frames, where it stands and the clock of its loop.
class CDialogArrow {
 public:
  static constexpr int32_t kFramesPerSecond = 25;
  static constexpr int32_t kTicksPerFrame = kTicksPerSecond / kFramesPerSecond;
  static_assert(kTicksPerSecond % kFramesPerSecond == 0, "an arrow frame lasts whole ticks");

  // "images/mainmenu/arrows/<name>/<name>_0001" and on, at most `mostFrames`, up to the first
  // missing picture. The name already shown only moves, so its loop runs on without a jump.
  void Set(const std::string& arrowName, int32_t mostFrames, float atX, float atY,
           const ImageGetter& getImage);
  void Tick();
  void Draw(Quor::Graphics& g, float opacity) const;
  void Dump(Quor::JsonValue& out) const;

  bool IsShown() const { return !frames.empty(); }
  int32_t GetFrameIndex() const;
  int32_t GetFrameCount() const { return static_cast<int32_t>(frames.size()); }
  int32_t GetClock() const { return clock; }
  float GetX() const { return x; }
  float GetY() const { return y; }

 private:
  std::string name;
  std::vector<Quor::DDImage*> frames;
  float x = 0;
  float y = 0;
  // Ticks into the loop.
  int32_t clock = 0;
};
