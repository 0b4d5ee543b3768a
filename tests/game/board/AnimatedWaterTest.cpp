/*
 * Checks CAnimatedWater. Its frame clock runs at 25 frames a second, wraps after 61 frames, and
 * adds nothing for negative, NaN or infinite steps. Drawing tiles the current frame across the
 * screen, puts the gradient over it, adds the reflection on top and leaves the draw mode normal.
 * Without tiles it draws nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/board/AnimatedWater.h"
#include "tests/framework/graphics/TestImages.h"

namespace {

// Flat overlay colours chosen apart from every tile level, so a pixel shows which layers reached
// it.
constexpr uint32_t kGradient = 0xFF101010;
constexpr uint32_t kReflection = 0xFF030303;

// Tile frame n is flat grey of level n + 100, so a pixel tells the frame it came from.
uint32_t TilePixel(int32_t frame) {
  // E.g. frame 5 is level 105, giving 0xFF696969.
  const auto level = static_cast<uint32_t>(frame + 100);
  return 0xFF000000u | level << 16 | level << 8 | level;
}

class AnimatedWaterTest : public ::testing::Test {
 protected:
  ImageGetter Images() {
    // Serves tile frames by reading the four-digit number from the path; any other unknown path
    // gives null.
    return [this](const std::string& path) -> Quor::DDImage* {
      int32_t frame = -1;
      if (std::sscanf(path.c_str(), "images/mainmenu/worldmap_menuparts/water_tile/water_tile_%4d", &frame) ==
          1) {
        return Flat(TilePixel(frame), 100, 100);
      }
      // Both overlays cover only the top-left corner, so the tiles show elsewhere.
      if (path == "images/mainmenu/worldmap_menuparts/water_gradient") return Flat(kGradient, 50, 50);
      if (path == "images/mainmenu/worldmap_menuparts/water_reflection") return Flat(kReflection, 20, 20);
      return nullptr;
    };
  }
  Quor::DDImage* Flat(uint32_t pixel, int32_t width, int32_t height) {
    auto picture = std::make_unique<Quor::DDImage>();
    // The fixture owns every picture, so pointers handed to the water outlive each test's use of
    // them.
    picture->SetBits(std::vector<uint32_t>(static_cast<size_t>(width * height), pixel), width, height);
    pictures.push_back(std::move(picture));
    return pictures.back().get();
  }

  std::vector<std::unique_ptr<Quor::DDImage>> pictures;
};

struct ClockCase {
  std::vector<float> steps;
  int32_t frame;
};

TEST_F(AnimatedWaterTest, TheTilesRunAtTwentyFiveFramesASecondAndWrapAfterSixtyOne) {
  // 244 hundredths add up to 2.44 s, one full loop of 61 frames; frame 0 is expected, so
  // accumulated float error must not leave the clock on frame 60.
  const std::vector<float> hundredth(244, 0.01f);
  // At 0.04 s a frame, 0.039 s stays on frame 0 and 2.44 s is frame 61, which wraps to 0; 3 s is
  // 75 frames, and 75 - 61 = 14.
  const std::vector<ClockCase> cases = {
      {{}, 0},
      {{0.039f}, 0},
      {{0.04f}, 1},
      {{2.4f}, 60},
      {{2.439f}, 60},
      {{2.44f}, 0},
      {{2.48f}, 1},
      // A loop in play updates comes back to the start exactly.
      {hundredth, 0},
      {{1.0f, 1.0f, 1.0f}, 14},
      {{-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.04f}, 1},
  };
  for (const ClockCase& test : cases) {
    CAnimatedWater water;
    for (const float step : test.steps) water.Advance(step);
    EXPECT_EQ(water.GetFrame(), test.frame) << test.steps.size() << " steps";
  }
}

TEST_F(AnimatedWaterTest, TheCurrentTileCoversTheScreenUnderTheGradientAndTheAddedReflection) {
  CAnimatedWater water;
  water.Load(Images());
  ASSERT_TRUE(water.IsLoaded());
  // 0.2 s at 25 frames a second is frame 5.
  water.Advance(0.2f);
  const std::unique_ptr<Quor::DDImage> screen = Quor::testing::MakeBackBuffer(800, 600, 0xFF000000);
  Quor::Graphics g(screen.get());
  water.Draw(g);
  const auto pixel = [&screen](int32_t x, int32_t y) { return screen->GetBits()[y * 800 + x]; };
  for (const auto& [x, y] :
       std::vector<std::pair<int32_t, int32_t>>{{75, 75}, {150, 30}, {799, 599}, {420, 310}}) {
    // Points outside the top-left overlays, out to 799,599, show only tile frame 5, so the 100x100
    // tile repeats over the whole 800x600 screen.
    EXPECT_EQ(pixel(x, y), TilePixel(5)) << x << "," << y;
  }
  EXPECT_EQ(pixel(30, 30), kGradient);
  // Inside the 20x20 reflection the colour channels add onto the gradient and alpha stays:
  // 0x101010 + 0x030303 = 0x131313.
  EXPECT_EQ(pixel(10, 10), kGradient + (kReflection & 0x00FFFFFFu));
  // The additive mode used for the reflection must be switched back after drawing.
  EXPECT_EQ(g.GetDrawMode(), Quor::Graphics::kDrawModeNormal);
}

TEST_F(AnimatedWaterTest, WithoutTilesNothingIsDrawn) {
  CAnimatedWater water;
  water.Load([](const std::string&) { return nullptr; });
  EXPECT_FALSE(water.IsLoaded());
  const std::unique_ptr<Quor::DDImage> screen = Quor::testing::MakeBackBuffer(800, 600, 0xFF123456);
  Quor::Graphics g(screen.get());
  water.Draw(g);
  // The fill colour is untouched, so nothing was drawn.
  EXPECT_EQ(screen->GetBits()[300 * 800 + 400], 0xFF123456u);
}

}  // namespace
