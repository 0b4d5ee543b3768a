/*
 * Loads the looping sea tiles with a gradient and a reflection picture, and draws the tile frame
 * for the current time repeated over the screen. The gradient goes on top of the tiles, then the
 * reflection is added over both. A millisecond clock wraps once per loop; Advance moves it and
 * Draw only reads it through GetFrame.
 */
#include "game/board/AnimatedWater.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/app/FrameTime.h"

namespace {

constexpr const char* kTilePattern = "images/mainmenu/worldmap_menuparts/water_tile/water_tile_%.4i";
constexpr const char* kGradient = "images/mainmenu/worldmap_menuparts/water_gradient";
constexpr const char* kReflection = "images/mainmenu/worldmap_menuparts/water_reflection";
// At 25 frames a second a frame lasts 40 ms, so the 61-frame loop lasts 61 × 40 = 2440 ms.
constexpr int32_t kFrameMs = 1000 / CAnimatedWater::kFramesPerSecond;
constexpr int32_t kLoopMs = CAnimatedWater::kFrames * kFrameMs;
// Longer steps than this are a stall, not animation worth catching up.
constexpr float kLongestStep = 60.0f;

}  // namespace

void CAnimatedWater::Load(const ImageGetter& getImage) {
  // With no getter the pictures from any earlier load are kept as they are.
  if (!getImage) return;
  tiles = LoadFrameSequence(getImage, kTilePattern, 0, kFrames - 1);
  gradient = getImage(kGradient);
  reflection = getImage(kReflection);
}

void CAnimatedWater::Advance(float seconds) {
  const int32_t stepMs = StepMilliseconds(seconds, kLongestStep);
  // Reducing the step first keeps the sum below two loops, so it cannot overflow. For example,
  // 2400 + 100 = 2500 wraps to 60, which is frame 1.
  clockMs = (clockMs + stepMs % kLoopMs) % kLoopMs;
}

// clockMs stays below 2440, so the frame is always 0..60.
int32_t CAnimatedWater::GetFrame() const { return clockMs / kFrameMs; }

void CAnimatedWater::Draw(Quor::Graphics& g) const {
  if (tiles.empty()) return;
  // A missing frame is left out of the list, so the loop runs over the frames there are.
  Quor::DDImage* tile = tiles[static_cast<size_t>(GetFrame()) % tiles.size()];
  // With 100-pixel steps, an 8 × 6 grid of 48 tiles covers the 800 × 600 screen.
  for (int32_t y = 0; y < kScreenHeight; y += kTileStep) {
    for (int32_t x = 0; x < kScreenWidth; x += kTileStep) g.DrawImage(tile, x, y);
  }
  if (gradient != nullptr) g.DrawImage(gradient, 0, 0);
  if (reflection != nullptr) {
    // The mode is put back so that later drawing on the same Graphics is not additive.
    const int previousMode = g.GetDrawMode();
    g.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
    g.DrawImage(reflection, 0, 0);
    g.SetDrawMode(previousMode);
  }
}
