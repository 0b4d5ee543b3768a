// The software compositing that every frame pays for: a full-screen alpha-blended layer, a crowd of
// small sprites, opaque copies and fills, through our Graphics and through two reference blitters
// (SDL2's blended surface blit and pixman's OVER composite) on the same pixels.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kSpriteSize = 64;
// Sprite positions and the sprite benchmarks' item counts both depend on this count.
constexpr int kSpriteCount = 200;

// A ball-like sprite: opaque core, soft rim, transparent corners.
uint32_t SoftBallPixel(int x, int y, int size) {
  // Distance is scaled so 1.0 lies two pixels inside the cell edge. For size 64 that is radius 30.
  // The ramp (1 - d) * 4 is opaque up to d = 0.75 (22.5 px) and transparent from d = 1, leaving a
  // soft rim between and clear corners.
  const double centre = size / 2.0;
  const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / (centre - 2);
  const double coverage = std::clamp((1.0 - distance) * 4.0, 0.0, 1.0);
  const auto alpha = static_cast<uint32_t>(coverage * 255);
  // Within a 64-pixel cell, x * 3 and y * 3 stay at most 189, so red and green never spill into
  // neighbouring bytes; blue is fixed.
  return (alpha << 24) | static_cast<uint32_t>((x * 3) << 16 | (y * 3) << 8 | 0x40);
}

// Every pixel translucent: the blend loop with nothing to skip or copy.
uint32_t TranslucentPixel(int x, int y) {
  // (x + y) % 254 runs 0..253, so alpha is always 1..254 and never takes a fully opaque or fully
  // transparent path.
  const auto alpha = static_cast<uint32_t>(1 + (x + y) % 254);
  // x * 7 reaches 5593 on an 800-wide screen and would spill into the alpha byte; the 24-bit mask
  // keeps alpha as computed.
  return alpha << 24 | (static_cast<uint32_t>((x * 7) << 16 | (y * 5) << 8 | (x ^ y)) & 0xFFFFFF);
}

// Benchmarks cast their argument straight to this enum, so Balls must stay 0 and Translucent 1.
enum class Content { Balls, Translucent };

std::vector<uint32_t> LayerPixels(int w, int h, Content content) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Balls content tiles the sprite with x % 64 and y % 64, so a full-screen layer is a grid of
      // balls.
      pixels[static_cast<size_t>(y) * w + x] =
          content == Content::Balls ? SoftBallPixel(x % kSpriteSize, y % kSpriteSize, kSpriteSize)
                                    : TranslucentPixel(x, y);
    }
  }
  return pixels;
}

// Where the sprites of the crowd go, spread over the screen, partly across its edges.
std::vector<SDL_Point> SpritePositions() {
  std::vector<SDL_Point> positions;
  // A fixed seed gives the same 200 positions on every run and for all three blitters.
  uint32_t state = 12345;
  for (int i = 0; i < kSpriteCount; ++i) {
    state = state * 1664525u + 1013904223u;
    // state >> 8 keeps 24 bits, so the cast stays non-negative. The range -32..831 lets sprites
    // cross the left and top edges by half, and some lie partly or wholly past the right or bottom
    // edge.
    const int x = static_cast<int>(state >> 8) % (kScreenWidth + kSpriteSize) - kSpriteSize / 2;
    state = state * 1664525u + 1013904223u;
    const int y = static_cast<int>(state >> 8) % (kScreenHeight + kSpriteSize) - kSpriteSize / 2;
    positions.push_back(SDL_Point{x, y});
  }
  return positions;
}

// --- Ours ---

struct QuorScene {
  QuorScene(int w, int h, Content content) {
    // The screen is always 800x600 whatever the layer size, so sprite scenes draw a 64x64 layer
    // onto a full screen.
    screen.AttachBackBuffer(kScreenWidth, kScreenHeight);
    const auto pixels = LayerPixels(w, h, content);
    layer.SetBits(pixels, w, h);
  }
  Quor::DDImage screen;
  Quor::MemoryImage layer;
};

void BM_Quor_FullScreenLayer(benchmark::State& state) {
  QuorScene scene(kScreenWidth, kScreenHeight, static_cast<Content>(state.range(0)));
  Quor::Graphics g(&scene.screen);
  for (auto _ : state) {
    g.DrawImage(&scene.layer, 0, 0);
    benchmark::DoNotOptimize(scene.screen.GetBits());
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_Quor_FullScreenLayer)->ArgName("translucent")->Arg(0)->Arg(1);

void BM_Quor_Sprites(benchmark::State& state) {
  QuorScene scene(kSpriteSize, kSpriteSize, Content::Balls);
  const auto positions = SpritePositions();
  Quor::Graphics g(&scene.screen);
  for (auto _ : state) {
    for (const SDL_Point& at : positions) g.DrawImage(&scene.layer, at.x, at.y);
    benchmark::DoNotOptimize(scene.screen.GetBits());
  }
  state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_Quor_Sprites);

void BM_Quor_OpaqueCopy(benchmark::State& state) {
  Quor::DDImage screen;
  screen.AttachBackBuffer(kScreenWidth, kScreenHeight);
  Quor::MemoryImage background;
  // Alpha 0xFF on every pixel sends the draw down the opaque copy path.
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF204060);
  background.SetBits(pixels, kScreenWidth, kScreenHeight);
  Quor::Graphics g(&screen);
  for (auto _ : state) {
    g.DrawImage(&background, 0, 0);
    benchmark::DoNotOptimize(screen.GetBits());
  }
  state.SetBytesProcessed(state.iterations() * kScreenWidth * kScreenHeight * 4);
}
BENCHMARK(BM_Quor_OpaqueCopy);

void BM_Quor_FullScreenFill(benchmark::State& state) {
  Quor::DDImage screen;
  screen.AttachBackBuffer(kScreenWidth, kScreenHeight);
  Quor::Graphics g(&screen);
  // The argument is the fill's alpha: 255 for an opaque fill, 128 for a blended one.
  g.SetColour(Quor::Color{10, 20, 30, static_cast<uint8_t>(state.range(0))});
  for (auto _ : state) {
    g.FillRect(0, 0, kScreenWidth, kScreenHeight);
    benchmark::DoNotOptimize(screen.GetBits());
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_Quor_FullScreenFill)->ArgName("alpha")->Arg(255)->Arg(128);

// --- Memory bandwidth ---

void BM_Memcpy_FullScreen(benchmark::State& state) {
  std::vector<uint32_t> source(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF204060);
  std::vector<uint32_t> target(source.size());
  for (auto _ : state) {
    // A plain copy of one screen's bytes, the bandwidth floor against which the opaque copy can be
    // read.
    std::memcpy(target.data(), source.data(), source.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenWidth * kScreenHeight * 4);
}
BENCHMARK(BM_Memcpy_FullScreen);

// --- SDL2 ---

struct SdlScene {
  // pixels is declared before the surfaces, so it is filled before layer wraps its buffer. The
  // wrapped surface does not copy these pixels, so the vector must outlive it; the destructor body
  // frees the surfaces before members are destroyed.
  SdlScene(int w, int h, Content content) : pixels(LayerPixels(w, h, content)) {
    // RGB888 carries no alpha, matching an opaque back buffer.
    screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    layer = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    // Without blend mode the blit would copy the layer's pixels instead of blending them.
    SDL_SetSurfaceBlendMode(layer, SDL_BLENDMODE_BLEND);
  }
  ~SdlScene() {
    SDL_FreeSurface(layer);
    SDL_FreeSurface(screen);
  }
  SdlScene(const SdlScene&) = delete;
  SdlScene& operator=(const SdlScene&) = delete;

  std::vector<uint32_t> pixels;
  SDL_Surface* screen;
  SDL_Surface* layer;
};

void BM_SDL_FullScreenLayer(benchmark::State& state) {
  SdlScene scene(kScreenWidth, kScreenHeight, static_cast<Content>(state.range(0)));
  for (auto _ : state) {
    // SDL_BlitSurface reads only x and y here and writes the clipped rectangle back, so the rect
    // is rebuilt before each blit.
    SDL_Rect at{0, 0, 0, 0};
    SDL_BlitSurface(scene.layer, nullptr, scene.screen, &at);
    benchmark::DoNotOptimize(scene.screen->pixels);
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_SDL_FullScreenLayer)->ArgName("translucent")->Arg(0)->Arg(1);

void BM_SDL_Sprites(benchmark::State& state) {
  SdlScene scene(kSpriteSize, kSpriteSize, Content::Balls);
  const auto positions = SpritePositions();
  for (auto _ : state) {
    for (const SDL_Point& point : positions) {
      SDL_Rect at{point.x, point.y, 0, 0};
      SDL_BlitSurface(scene.layer, nullptr, scene.screen, &at);
    }
    benchmark::DoNotOptimize(scene.screen->pixels);
  }
  state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_SDL_Sprites);

// --- pixman (premultiplied OVER) ---

struct PixmanScene {
  PixmanScene(int w, int h, Content content)
      : pixels(LayerPixels(w, h, content)), screenPixels(static_cast<size_t>(kScreenWidth) * kScreenHeight) {
    // pixman's OVER needs premultiplied colour, so each channel is scaled by alpha with rounding;
    // for example, channel 200 at alpha 96 gives (19200 + 127) / 255 = 75.
    for (uint32_t& pixel : pixels) {
      const uint32_t alpha = pixel >> 24;
      const auto premultiply = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
      pixel = alpha << 24 | premultiply((pixel >> 16) & 0xFF) << 16 | premultiply((pixel >> 8) & 0xFF) << 8 |
              premultiply(pixel & 0xFF);
    }
    // pixman borrows both vectors' buffers, so the images are unreferenced in the destructor
    // before the vectors go.
    layer = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
    // x8r8g8b8 ignores the top byte, so the screen acts opaque like the other two scenes.
    screen = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, screenPixels.data(),
                                      kScreenWidth * 4);
  }
  ~PixmanScene() {
    pixman_image_unref(layer);
    pixman_image_unref(screen);
  }
  PixmanScene(const PixmanScene&) = delete;
  PixmanScene& operator=(const PixmanScene&) = delete;

  std::vector<uint32_t> pixels;
  std::vector<uint32_t> screenPixels;
  pixman_image_t* layer;
  pixman_image_t* screen;
};

void BM_Pixman_FullScreenLayer(benchmark::State& state) {
  PixmanScene scene(kScreenWidth, kScreenHeight, static_cast<Content>(state.range(0)));
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, scene.layer, nullptr, scene.screen, 0, 0, 0, 0, 0, 0,
                             kScreenWidth, kScreenHeight);
    benchmark::DoNotOptimize(scene.screenPixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_Pixman_FullScreenLayer)->ArgName("translucent")->Arg(0)->Arg(1);

void BM_Pixman_Sprites(benchmark::State& state) {
  PixmanScene scene(kSpriteSize, kSpriteSize, Content::Balls);
  const auto positions = SpritePositions();
  for (auto _ : state) {
    for (const SDL_Point& at : positions) {
      // pixman clips the destination but, like a caller, we keep the source inside itself.
      const int srcX = std::max(0, -at.x), srcY = std::max(0, -at.y);
      const int destX = std::max(0, at.x), destY = std::max(0, at.y);
      const int w = std::min(kSpriteSize - srcX, kScreenWidth - destX);
      const int h = std::min(kSpriteSize - srcY, kScreenHeight - destY);
      if (w <= 0 || h <= 0) continue;
      pixman_image_composite32(PIXMAN_OP_OVER, scene.layer, nullptr, scene.screen, srcX, srcY, 0, 0, destX,
                               destY, w, h);
    }
    benchmark::DoNotOptimize(scene.screenPixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_Pixman_Sprites);

}  // namespace
