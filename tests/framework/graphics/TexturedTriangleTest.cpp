// The software triangle fill finds each row's covered run and steps texel positions instead of
// testing and working out every pixel of the box. These tests hold it to that per-pixel definition,
// pixel for pixel, over many random shapes, so no shortcut may move a pixel or change a colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeBackBuffer;
using testing::MakeImage;

constexpr int32_t kSize = 48;

// Everything one drawing call takes besides the triangles.
struct Call {
  Rect clip;
  Color tint;
  int mode;
  float tx, ty;
  bool linear;
};

// The definition: every pixel of the triangle's box, with all three edges and the barycentric
// texture position evaluated at that pixel alone.
class PerPixelTriangles {
 public:
  PerPixelTriangles(MemoryImage& destination, const MemoryImage& texture, const Call& drawCall)
      : target(destination), source(texture), call(drawCall) {}

  void Draw(Triangle triangle) const {
    int64_t fx[3], fy[3];
    for (size_t i = 0; i < 3; ++i) {
      const float x = triangle[i].x + call.tx, y = triangle[i].y + call.ty;
      if (!(std::abs(x) < 16384.0f) || !(std::abs(y) < 16384.0f)) return;
      fx[i] = std::llround(static_cast<double>(x) * 65536);
      fy[i] = std::llround(static_cast<double>(y) * 65536);
    }
    int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0) return;
    if (area < 0) {
      std::swap(triangle[1], triangle[2]);
      std::swap(fx[1], fx[2]);
      std::swap(fy[1], fy[2]);
      area = -area;
    }
    const double invArea = 1.0 / static_cast<double>(area);
    const Rect box = call.clip.Intersection(target.GetBounds());
    const int32_t firstX = std::max(Ceil(std::min({fx[0], fx[1], fx[2]})), box.x);
    const int32_t lastX = std::min(Floor(std::max({fx[0], fx[1], fx[2]})), box.x + box.width - 1);
    const int32_t firstY = std::max(Ceil(std::min({fy[0], fy[1], fy[2]})), box.y);
    const int32_t lastY = std::min(Floor(std::max({fy[0], fy[1], fy[2]})), box.y + box.height - 1);
    uint32_t* bits = target.GetBits();
    for (int32_t y = firstY; y <= lastY; ++y) {
      for (int32_t x = firstX; x <= lastX; ++x) {
        int64_t e[3];
        bool inside = true;
        for (size_t i = 0; i < 3; ++i) {
          const size_t a = (i + 1) % 3, b = (i + 2) % 3;
          const int64_t dx = fx[b] - fx[a], dy = fy[b] - fy[a];
          e[i] = dx * ((int64_t{y} << 16) - fy[a]) - dy * ((int64_t{x} << 16) - fx[a]);
          inside = inside && (e[i] > 0 || (e[i] == 0 && (dy > 0 || (dy == 0 && dx < 0))));
        }
        if (!inside) continue;
        const double w0 = static_cast<double>(e[0]) * invArea;
        const double w1 = static_cast<double>(e[1]) * invArea;
        const double w[3] = {w0, w1, 1.0 - w0 - w1};
        const auto mix = [&](auto TriVertex::*field) {
          return w[0] * triangle[0].*field + w[1] * triangle[1].*field + w[2] * triangle[2].*field;
        };
        const auto shade = [&](uint8_t Color::*channel) {
          const double value = w[0] * (triangle[0].colour.*channel) + w[1] * (triangle[1].colour.*channel) +
                               w[2] * (triangle[2].colour.*channel);
          return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        };
        const Color vertexColour{shade(&Color::red), shade(&Color::green), shade(&Color::blue),
                                 shade(&Color::alpha)};
        const Color tint{static_cast<uint8_t>(call.tint.red * vertexColour.red / 255),
                         static_cast<uint8_t>(call.tint.green * vertexColour.green / 255),
                         static_cast<uint8_t>(call.tint.blue * vertexColour.blue / 255),
                         static_cast<uint8_t>(call.tint.alpha * vertexColour.alpha / 255)};
        const detail::PixelBlender blend(tint, call.mode, source.hasPartialAlpha,
                                         target.IsOpaqueDestination());
        uint32_t& pixel = bits[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
        if (!blend.DrawsNothing()) pixel = blend(Sample(mix(&TriVertex::u), mix(&TriVertex::v)), pixel);
      }
    }
    target.BitsChanged();
  }

 private:
  static int32_t Ceil(int64_t fixed) { return static_cast<int32_t>((fixed + 65535) >> 16); }
  static int32_t Floor(int64_t fixed) { return static_cast<int32_t>(fixed >> 16); }

  uint32_t Sample(double u, double v) const {
    const int32_t w = source.width, h = source.height;
    const auto clamped = [](double t, int32_t size) {
      return static_cast<int32_t>(std::clamp(t, 0.0, static_cast<double>(size - 1)));
    };
    if (!call.linear) return source.GetPixel(clamped(std::floor(u * w), w), clamped(std::floor(v * h), h));
    const double texelX = u * w - 0.5, texelY = v * h - 0.5;
    const double left = std::floor(texelX), top = std::floor(texelY);
    const auto fracX = static_cast<uint32_t>((texelX - left) * 256);
    const auto fracY = static_cast<uint32_t>((texelY - top) * 256);
    const int32_t x0 = clamped(left, w), x1 = clamped(left + 1, w), y0 = clamped(top, h),
                  y1 = clamped(top + 1, h);
    const uint32_t p00 = source.GetPixel(x0, y0), p10 = source.GetPixel(x1, y0),
                   p01 = source.GetPixel(x0, y1), p11 = source.GetPixel(x1, y1);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t upper = ((p00 >> shift) & 0xFF) * (256 - fracX) + ((p10 >> shift) & 0xFF) * fracX;
      const uint32_t lower = ((p01 >> shift) & 0xFF) * (256 - fracX) + ((p11 >> shift) & 0xFF) * fracX;
      result |= ((upper * (256 - fracY) + lower * fracY) >> 16) << shift;
    }
    return result;
  }

  MemoryImage& target;
  const MemoryImage& source;
  const Call& call;
};

// Random shapes and settings from a fixed seed, so a failure is the same on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine(seed) {}
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(engine() >> 8) / static_cast<float>(1u << 24);
  }
  int32_t Below(uint32_t count) { return static_cast<int32_t>(engine() % count); }
  bool Chance(uint32_t oneIn) { return engine() % oneIn == 0; }
  uint8_t Byte() { return static_cast<uint8_t>(engine() >> 24); }
  // Positions on a coarse grid now and then, so pixels land exactly on edges and vertices.
  float Coordinate(float low, float high) {
    const float value = Between(low, high);
    return Chance(3) ? std::round(value * 4) / 4 : value;
  }
  Color Tint() {
    if (Chance(4)) return Color::White();
    return Color{Byte(), Byte(), Byte(), Chance(3) ? uint8_t{255} : Byte()};
  }

 private:
  std::mt19937 engine;
};

// A soft spark like the particles', or a picture of unrelated texels with every kind of alpha or with
// only transparent and opaque ones (which additive drawing takes as a picture without partial alpha).
std::unique_ptr<MemoryImage> Texture(Dice& dice) {
  const int32_t w = 1 + dice.Below(17), h = 1 + dice.Below(17);
  const int kind = dice.Below(3);
  auto texture = MakeImage(w, h, [&](int32_t x, int32_t y) {
    if (kind == 0) {
      const double fade =
          std::clamp(1.0 - 2 * std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / w, 0.0, 1.0);
      return static_cast<uint32_t>(fade * 255) << 24 | 0xFFFFFFu;
    }
    const uint32_t alpha = kind == 1 ? (dice.Chance(2) ? 0u : 255u) : dice.Chance(3) ? 255u : dice.Byte();
    return alpha << 24 | (dice.Byte() * 0x10101u ^ dice.Byte());
  });
  if (dice.Chance(3)) texture->Palettise();
  return texture;
}

// Random pixels to draw over: opaque for the screen, any alpha for an image.
std::vector<uint32_t> Background(Dice& dice, bool opaque) {
  std::vector<uint32_t> pixels(kSize * kSize);
  for (uint32_t& pixel : pixels) {
    pixel =
        (opaque ? 0xFF000000u : uint32_t{dice.Byte()} << 24) | (dice.Byte() * 0x10001u ^ dice.Byte() << 8);
  }
  return pixels;
}

std::unique_ptr<MemoryImage> Destination(const std::vector<uint32_t>& pixels, bool opaque) {
  if (!opaque) return MakeImage(kSize, kSize, [&](int32_t x, int32_t y) { return pixels[y * kSize + x]; });
  auto screen = MakeBackBuffer(kSize, kSize, 0);
  std::copy(pixels.begin(), pixels.end(), screen->GetBits());
  screen->BitsChanged();
  return screen;
}

Call RandomCall(Dice& dice) {
  const Rect clip = dice.Chance(3)
                        ? Rect{dice.Below(20), dice.Below(20), 10 + dice.Below(30), 10 + dice.Below(30)}
                        : Rect{0, 0, kSize, kSize};
  const float tx = dice.Chance(2) ? 0.0f : dice.Between(-3, 3),
              ty = dice.Chance(2) ? 0.0f : dice.Between(-3, 3);
  return Call{clip, dice.Tint(), dice.Chance(2) ? kDrawModeAdditive : kDrawModeNormal,
              tx,   ty,          dice.Chance(5)};
}

// The picture turned, scaled and placed as a particle's is: two triangles sharing a diagonal. Now
// and then it is turned by quarters, scaled by simple factors and placed on half pixels, so texel
// positions fall exactly on texel borders.
std::vector<Triangle> TurnedQuad(Dice& dice, const MemoryImage& texture) {
  float c, s, cx = dice.Between(-8, kSize + 8), cy = dice.Between(-8, kSize + 8);
  if (dice.Chance(3)) {
    const float scales[] = {0.25f, 0.5f, 1, 2, 3};
    const float scale = scales[dice.Below(5)];
    const int32_t quarter = dice.Below(4);
    c = quarter == 0 ? scale : quarter == 2 ? -scale : 0;
    s = quarter == 1 ? scale : quarter == 3 ? -scale : 0;
    cx = std::round(cx * 2) / 2, cy = std::round(cy * 2) / 2;
  } else {
    const float angle = dice.Between(0, 6.3f), scale = dice.Between(0.2f, 3.5f);
    c = std::cos(angle) * scale, s = std::sin(angle) * scale;
  }
  const auto corner = [&](float x, float y, float u, float v) {
    x *= static_cast<float>(texture.width) / 2, y *= static_cast<float>(texture.height) / 2;
    return TriVertex{c * x - s * y + cx, s * x + c * y + cy, u, v, Color::White()};
  };
  const TriVertex a = corner(-1, -1, 0, 0), b = corner(1, -1, 1, 0), d = corner(1, 1, 1, 1),
                  e = corner(-1, 1, 0, 1);
  return {Triangle{a, b, d}, Triangle{a, d, e}};
}

// Any triangle: texture positions beyond the picture, both windings, thin slivers, and now and then
// colours that differ from corner to corner.
std::vector<Triangle> LooseTriangle(Dice& dice, float reach, float texelReach) {
  Triangle triangle;
  const bool shaded = dice.Chance(6);
  for (TriVertex& vertex : triangle) {
    vertex = TriVertex{dice.Coordinate(-reach, kSize + reach), dice.Coordinate(-reach, kSize + reach),
                       dice.Between(-texelReach, texelReach), dice.Between(-texelReach, texelReach),
                       shaded ? Color{dice.Byte(), dice.Byte(), dice.Byte(), dice.Byte()} : Color::White()};
  }
  // Level and upright edges, whose pixels on the edge go to one side only by the tie rule.
  if (dice.Chance(3)) triangle[1].y = triangle[0].y;
  if (dice.Chance(3)) triangle[2].x = triangle[1].x;
  return {triangle};
}

enum class Shape { TurnedQuad, Triangle, FarTriangle };

struct ShapeCase {
  const char* name;
  Shape shape;
  uint32_t seed;
};

void PrintTo(const ShapeCase& shapeCase, std::ostream* out) { *out << shapeCase.name; }

class TrianglesMatchPerPixel : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TrianglesMatchPerPixel, OnEveryPixel) {
  Dice dice(GetParam().seed);
  for (int round = 0; round < 1500; ++round) {
    const auto texture = Texture(dice);
    const bool opaque = dice.Chance(2);
    const std::vector<uint32_t> background = Background(dice, opaque);
    const auto drawn = Destination(background, opaque);
    const auto expected = Destination(background, opaque);
    const Call call = RandomCall(dice);
    std::vector<Triangle> triangles;
    switch (GetParam().shape) {
      case Shape::TurnedQuad:
        triangles = TurnedQuad(dice, *texture);
        break;
      case Shape::Triangle:
        triangles = LooseTriangle(dice, 10, 2);
        break;
      case Shape::FarTriangle:
        triangles = LooseTriangle(dice, 3000, 40000);
        break;
    }
    drawn->BlitTexturedTriangles(*texture, triangles, call.clip, call.tint, call.mode, call.tx, call.ty,
                                 call.linear);
    texture->PrepareAsSource();
    const PerPixelTriangles reference(*expected, *texture, call);
    for (const Triangle& triangle : triangles) reference.Draw(triangle);
    for (int32_t y = 0; y < kSize; ++y) {
      for (int32_t x = 0; x < kSize; ++x) {
        ASSERT_EQ(drawn->GetPixel(x, y), expected->GetPixel(x, y))
            << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrianglesMatchPerPixel,
                         ::testing::Values(ShapeCase{"TurnedQuads", Shape::TurnedQuad, 1},
                                           ShapeCase{"Triangles", Shape::Triangle, 2},
                                           ShapeCase{"FarReachingTriangles", Shape::FarTriangle, 3}),
                         [](const auto& shapeCase) { return std::string(shapeCase.param.name); });

}  // namespace
}  // namespace Quor
