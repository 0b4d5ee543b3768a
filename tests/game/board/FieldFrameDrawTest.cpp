#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/board/FieldFrame.h"
#include "tests/framework/graphics/TestImages.h"

namespace {

constexpr uint32_t kScreen = 0xFF000000;
constexpr uint32_t kBackground = 0xFF004000;
constexpr uint32_t kWater = 0xFF000080;
constexpr const char* kBackgroundFolder = "images/mainmenu/menuparts/";
constexpr const char* kWaterFolder = "images/mainmenu/worldmap_menuparts/";

// Pictures by path: every frame part is the same full-screen picture whose pixels all differ, so a
// pixel on screen tells where it was cut from; the backgrounds are flat, the sea's tiles too.
class FieldFrameDrawTest : public ::testing::Test {
 protected:
  ImageGetter Images(bool withBackground) {
    return [this, withBackground](const std::string& path) -> Quor::DDImage* {
      requested.push_back(path);
      if (path.starts_with(kBackgroundFolder)) return withBackground ? Flat(kBackground, 800, 600) : nullptr;
      if (path.starts_with(std::string(kWaterFolder) + "water_tile/")) return Flat(kWater, 100, 100);
      if (path.starts_with(kWaterFolder)) return nullptr;
      return Unique();
    };
  }
  Quor::DDImage* Flat(uint32_t pixel, int32_t width, int32_t height) {
    return Keep(std::vector<uint32_t>(static_cast<size_t>(width * height), pixel), width, height);
  }
  Quor::DDImage* Unique() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) pixels.push_back(Quor::testing::UniquePixel(x, y));
    }
    return Keep(pixels, 800, 600);
  }
  Quor::DDImage* Keep(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    auto picture = std::make_unique<Quor::DDImage>();
    picture->SetBits(pixels, width, height);
    pictures.push_back(std::move(picture));
    return pictures.back().get();
  }
  bool RequestedWater() const {
    for (const std::string& path : requested) {
      if (path.starts_with(kWaterFolder)) return true;
    }
    return false;
  }
  static uint32_t PixelAt(Quor::DDImage& screen, int32_t x, int32_t y) {
    return screen.GetBits()[y * 800 + x];
  }

  std::vector<std::unique_ptr<Quor::DDImage>> pictures;
  std::vector<std::string> requested;
};

TEST_F(FieldFrameDrawTest, TheShakeMovesEveryFramePartButNotTheBackground) {
  const CFieldFrame frame({BoardSize::Big, false, false}, "background_01", Images(true));
  const std::unique_ptr<Quor::DDImage> screen = Quor::testing::MakeBackBuffer(800, 600, kScreen);
  Quor::Graphics g(screen.get());
  CFrameOffsets offsets;
  offsets.shakeX = 3;
  offsets.shakeY = -2;
  frame.DrawFrame(g, offsets);

  // Inside the frame (part 01), on the left side panel (part 05) and on the bottom strip (part 02).
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{400, 300}, {20, 20}, {400, 560}}) {
    EXPECT_EQ(PixelAt(*screen, x + 3, y - 2), Quor::testing::UniquePixel(x, y)) << x << "," << y;
  }
  // Left of the field, below the side panel, only the background shows, where it always is.
  EXPECT_EQ(PixelAt(*screen, 10, 300), kBackground);
  EXPECT_EQ(PixelAt(*screen, 0, 300), kBackground);
}

TEST_F(FieldFrameDrawTest, OnlyTheBackgroundOverTheSeaLoadsAndDrawsTheSea) {
  for (const char* background : {"background_01", "background_02", "nonsense"}) {
    requested.clear();
    const CFieldFrame frame({BoardSize::Medium, false, false}, background, Images(true));
    EXPECT_FALSE(RequestedWater()) << background;
  }

  // Without its background picture the sea shows wherever the frame leaves a gap, and never shakes.
  requested.clear();
  CFieldFrame frame({BoardSize::Big, false, false}, CFieldFrame::kBackgroundOverWater, Images(false));
  EXPECT_TRUE(RequestedWater());
  frame.Advance(0.5f);
  const std::unique_ptr<Quor::DDImage> screen = Quor::testing::MakeBackBuffer(800, 600, kScreen);
  Quor::Graphics g(screen.get());
  CFrameOffsets offsets;
  offsets.shakeX = -4;
  offsets.shakeY = 5;
  frame.DrawFrame(g, offsets);
  EXPECT_EQ(PixelAt(*screen, 0, 300), kWater);
  EXPECT_EQ(PixelAt(*screen, 10, 300), kWater);
  EXPECT_EQ(PixelAt(*screen, 400, 300), Quor::testing::UniquePixel(404, 295));
}

}  // namespace
