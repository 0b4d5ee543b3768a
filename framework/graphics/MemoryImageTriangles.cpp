// Textured triangles and matrix-transformed images in a software image.

#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "framework/graphics/detail/SourcePixels.h"

namespace Quor {

namespace {

// Vertices farther out than this are bad input; 16.16 products of such coordinates stay in 64 bits.
constexpr float kVertexLimit = 16384.0f;

struct RasterTarget {
  uint32_t* bits;
  int32_t width;
  Rect area;
  bool opaqueDestination;
};

// Reads texels with clamped addressing, nearest or bilinear.
class TextureSampler {
 public:
  TextureSampler(const detail::SourcePixels& pixels, int32_t w, int32_t h, bool bilinear)
      : source(pixels), width(w), height(h), linear(bilinear) {}

  uint32_t Sample(double u, double v) const {
    if (!linear) return source.At(ClampX(std::floor(u * width)), ClampY(std::floor(v * height)));
    const double texelX = u * width - 0.5;
    const double texelY = v * height - 0.5;
    const double left = std::floor(texelX);
    const double top = std::floor(texelY);
    const auto fracX = static_cast<uint32_t>((texelX - left) * 256);
    const auto fracY = static_cast<uint32_t>((texelY - top) * 256);
    const int32_t x0 = ClampX(left), x1 = ClampX(left + 1), y0 = ClampY(top), y1 = ClampY(top + 1);
    const uint32_t p00 = source.At(x0, y0), p10 = source.At(x1, y0), p01 = source.At(x0, y1),
                   p11 = source.At(x1, y1);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t upper = ((p00 >> shift) & 0xFF) * (256 - fracX) + ((p10 >> shift) & 0xFF) * fracX;
      const uint32_t lower = ((p01 >> shift) & 0xFF) * (256 - fracX) + ((p11 >> shift) & 0xFF) * fracX;
      result |= ((upper * (256 - fracY) + lower * fracY) >> 16) << shift;
    }
    return result;
  }

 private:
  int32_t ClampX(double x) const {
    return static_cast<int32_t>(std::clamp(x, 0.0, static_cast<double>(width - 1)));
  }
  int32_t ClampY(double y) const {
    return static_cast<int32_t>(std::clamp(y, 0.0, static_cast<double>(height - 1)));
  }

  const detail::SourcePixels& source;
  int32_t width;
  int32_t height;
  bool linear;
};

// Multiplies two colours channel by channel.
Color Modulate(const Color& a, const Color& b) {
  return Color{static_cast<uint8_t>(a.red * b.red / 255), static_cast<uint8_t>(a.green * b.green / 255),
               static_cast<uint8_t>(a.blue * b.blue / 255), static_cast<uint8_t>(a.alpha * b.alpha / 255)};
}

// Edge a->b of a counter-clockwise (in fixed-point area terms) triangle. A pixel exactly on an edge
// belongs to only one of two triangles sharing it, so a quad drawn as two triangles covers each
// pixel once.
struct Edge {
  Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by)
      : startX(ax), startY(ay), dx(bx - ax), dy(by - ay), includesBoundary(dy > 0 || (dy == 0 && dx < 0)) {}
  int64_t Evaluate(int64_t px, int64_t py) const { return dx * (py - startY) - dy * (px - startX); }
  bool Inside(int64_t value) const { return value > 0 || (value == 0 && includesBoundary); }

  int64_t startX, startY, dx, dy;
  bool includesBoundary;
};

void RasterizeTriangle(const RasterTarget& target, const TextureSampler& sampler, Triangle triangle, float tx,
                       float ty, const Color& tint, int drawMode, bool sourceHasPartialAlpha) {
  int64_t fixedX[3], fixedY[3];
  for (int i = 0; i < 3; ++i) {
    const float x = triangle[static_cast<size_t>(i)].x + tx;
    const float y = triangle[static_cast<size_t>(i)].y + ty;
    if (!(std::abs(x) < kVertexLimit) || !(std::abs(y) < kVertexLimit)) return;
    fixedX[i] = std::llround(static_cast<double>(x) * 65536);
    fixedY[i] = std::llround(static_cast<double>(y) * 65536);
  }
  int64_t area =
      (fixedX[1] - fixedX[0]) * (fixedY[2] - fixedY[0]) - (fixedY[1] - fixedY[0]) * (fixedX[2] - fixedX[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(triangle[1], triangle[2]);
    std::swap(fixedX[1], fixedX[2]);
    std::swap(fixedY[1], fixedY[2]);
    area = -area;
  }
  // Edge i is opposite vertex i, so its value over the area is that vertex's barycentric weight.
  const Edge edges[3] = {Edge(fixedX[1], fixedY[1], fixedX[2], fixedY[2]),
                         Edge(fixedX[2], fixedY[2], fixedX[0], fixedY[0]),
                         Edge(fixedX[0], fixedY[0], fixedX[1], fixedY[1])};

  const auto ceilPixel = [](int64_t fixed) { return static_cast<int32_t>((fixed + 65535) >> 16); };
  const auto floorPixel = [](int64_t fixed) { return static_cast<int32_t>(fixed >> 16); };
  const int32_t firstX = std::max(ceilPixel(std::min({fixedX[0], fixedX[1], fixedX[2]})), target.area.x);
  const int32_t lastX = std::min(floorPixel(std::max({fixedX[0], fixedX[1], fixedX[2]})),
                                 target.area.x + target.area.width - 1);
  const int32_t firstY = std::max(ceilPixel(std::min({fixedY[0], fixedY[1], fixedY[2]})), target.area.y);
  const int32_t lastY = std::min(floorPixel(std::max({fixedY[0], fixedY[1], fixedY[2]})),
                                 target.area.y + target.area.height - 1);
  if (firstX > lastX || firstY > lastY) return;

  const bool uniformColour =
      triangle[0].colour == triangle[1].colour && triangle[1].colour == triangle[2].colour;
  const detail::PixelBlender uniformBlend(Modulate(tint, triangle[0].colour), drawMode, sourceHasPartialAlpha,
                                          target.opaqueDestination);
  const double invArea = 1.0 / static_cast<double>(area);
  for (int32_t y = firstY; y <= lastY; ++y) {
    uint32_t* row = target.bits + static_cast<size_t>(y) * static_cast<size_t>(target.width);
    const int64_t sampleY = int64_t{y} << 16;
    for (int32_t x = firstX; x <= lastX; ++x) {
      const int64_t sampleX = int64_t{x} << 16;
      const int64_t e0 = edges[0].Evaluate(sampleX, sampleY);
      const int64_t e1 = edges[1].Evaluate(sampleX, sampleY);
      const int64_t e2 = edges[2].Evaluate(sampleX, sampleY);
      if (!edges[0].Inside(e0) || !edges[1].Inside(e1) || !edges[2].Inside(e2)) continue;
      const double w0 = static_cast<double>(e0) * invArea;
      const double w1 = static_cast<double>(e1) * invArea;
      const double w2 = 1.0 - w0 - w1;
      const double u = w0 * triangle[0].u + w1 * triangle[1].u + w2 * triangle[2].u;
      const double v = w0 * triangle[0].v + w1 * triangle[1].v + w2 * triangle[2].v;
      const uint32_t texel = sampler.Sample(u, v);
      if (uniformColour) {
        row[x] = uniformBlend(texel, row[x]);
        continue;
      }
      const auto mix = [&](uint8_t Color::*channel) {
        const double value = w0 * (triangle[0].colour.*channel) + w1 * (triangle[1].colour.*channel) +
                             w2 * (triangle[2].colour.*channel);
        return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      };
      const Color shade{mix(&Color::red), mix(&Color::green), mix(&Color::blue), mix(&Color::alpha)};
      const detail::PixelBlender blend(Modulate(tint, shade), drawMode, sourceHasPartialAlpha,
                                       target.opaqueDestination);
      if (!blend.DrawsNothing()) row[x] = blend(texel, row[x]);
    }
  }
}

}  // namespace

void MemoryImage::BlitTexturedTriangles(Image& source, std::span<const Triangle> triangles, const Rect& clip,
                                        const Color& tint, int drawMode, float tx, float ty,
                                        bool linearBlend) {
  MemoryImage* src = source.AsMemoryImage();
  const Rect area = clip.Intersection(GetBounds());
  if (src == nullptr || triangles.empty() || tint.alpha == 0 || area.IsEmpty() || src->width == 0 ||
      src->height == 0 || !std::isfinite(tx) || !std::isfinite(ty)) {
    return;
  }
  uint32_t* pixels = GetBits();
  src->PrepareAsSource();
  const detail::SourcePixels sourcePixels(*src);
  const TextureSampler sampler(sourcePixels, src->width, src->height, linearBlend);
  const RasterTarget target{pixels, width, area, opaqueDestination};
  for (const Triangle& triangle : triangles) {
    RasterizeTriangle(target, sampler, triangle, tx, ty, tint, drawMode, src->hasPartialAlpha);
  }
  BitsChanged();
}

void MemoryImage::BlitMatrix(Image& source, float x, float y, const Matrix3& matrix, const Rect& clip,
                             const Color& tint, int drawMode, const Rect& srcRect, bool linearBlend) {
  if (srcRect.IsEmpty() || srcRect.Intersection(source.GetBounds()) != srcRect) return;
  const float halfWidth = srcRect.width / 2.0f;
  const float halfHeight = srcRect.height / 2.0f;
  const float imageWidth = static_cast<float>(source.width);
  const float imageHeight = static_cast<float>(source.height);
  const float left = srcRect.x / imageWidth, right = (srcRect.x + srcRect.width) / imageWidth;
  const float top = srcRect.y / imageHeight, bottom = (srcRect.y + srcRect.height) / imageHeight;
  // Pixels are covered by their integer positions, so half a pixel up and left puts the centre of
  // the source rectangle at (x, y) in pixel-area terms.
  const auto corner = [&](float cornerX, float cornerY, float u, float v) {
    const Vec2 placed = matrix.Apply(cornerX, cornerY);
    return TriVertex{placed.x + x - 0.5f, placed.y + y - 0.5f, u, v, Color::White()};
  };
  const TriVertex topLeft = corner(-halfWidth, -halfHeight, left, top);
  const TriVertex topRight = corner(halfWidth, -halfHeight, right, top);
  const TriVertex bottomRight = corner(halfWidth, halfHeight, right, bottom);
  const TriVertex bottomLeft = corner(-halfWidth, halfHeight, left, bottom);
  const Triangle quad[2] = {Triangle{topLeft, topRight, bottomRight},
                            Triangle{topLeft, bottomRight, bottomLeft}};
  BlitTexturedTriangles(source, quad, clip, tint, drawMode, 0, 0, linearBlend);
}

}  // namespace Quor
