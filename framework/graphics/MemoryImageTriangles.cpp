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
// One pixel in the 16.16 fixed point of vertex positions.
constexpr int64_t kFixedOne = 65536;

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

  bool IsLinear() const { return linear; }
  const detail::SourcePixels& Source() const { return source; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }

  uint32_t Nearest(double u, double v) const {
    return source.At(NearestIndex(u * width, width), NearestIndex(v * height, height));
  }

  uint32_t Bilinear(double u, double v) const {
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
  // The texel holding t, clamped to the image. Truncation equals rounding down from zero up, and
  // anything below zero (or not a number) clamps to the first texel, so no floor call is needed.
  static int32_t NearestIndex(double t, int32_t size) {
    if (!(t >= 0)) return 0;
    if (t >= size) return size - 1;
    return static_cast<int32_t>(t);
  }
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
  // How the value changes from one pixel to the next on the right, and to the next one down.
  int64_t StepX() const { return -dy * kFixedOne; }
  int64_t StepY() const { return dx * kFixedOne; }

  int64_t startX, startY, dx, dy;
  bool includesBoundary;
};

// Where one edge lets the pixels of a row begin or end. Along a row the edge's value changes by a
// constant step, so the pixels on its inner side form one run; from one row to the next the end of
// that run moves by about the edge's slope, so it is found by stepping from where it was instead
// of dividing. Positions count from the left of the triangle's box; an edge that starts runs
// rests in 0..count, one that ends them in -1..count-1, the extra place meaning an empty row.
class EdgeWalker {
 public:
  EdgeWalker(const Edge& e, int64_t firstValue, int32_t count)
      : edge(e),
        step(e.StepX()),
        rowStep(e.StepY()),
        last(count - 1),
        index(step < 0 ? last : 0),
        value(firstValue + index * step) {}

  // Narrows the row's run [start, end] to the pixels inside this edge.
  void Clip(int32_t& start, int32_t& end) {
    if (step > 0) {
      if (edge.Inside(value)) {
        while (index > 0 && edge.Inside(value - step)) Move(-1);
      } else {
        while (index <= last && !edge.Inside(value)) Move(1);
      }
      start = std::max(start, index);
    } else if (step < 0) {
      if (edge.Inside(value)) {
        while (index < last && edge.Inside(value + step)) Move(1);
      } else {
        while (index >= 0 && !edge.Inside(value)) Move(-1);
      }
      end = std::min(end, index);
    } else if (!edge.Inside(value)) {
      end = -1;
    }
  }

  void NextRow() { value += rowStep; }

 private:
  void Move(int32_t by) {
    index += by;
    value += by * step;
  }

  const Edge& edge;
  int64_t step;
  int64_t rowStep;
  int32_t last;
  int32_t index;
  int64_t value;
};

// A triangle ready to fill: its edges in fixed point, its pixel box and its vertices' texture
// coordinates and colours.
struct TriangleSetup {
  Edge edges[3];
  int32_t firstX, lastX, firstY, lastY;
  double invArea;
  double u[3], v[3];

  // Barycentric weights from the first two edge values; the third is what they leave.
  struct Weights {
    double w0, w1, w2;
  };
  Weights WeightsAt(int64_t e0, int64_t e1) const {
    const double w0 = static_cast<double>(e0) * invArea;
    const double w1 = static_cast<double>(e1) * invArea;
    return Weights{w0, w1, 1.0 - w0 - w1};
  }
  double UAt(const Weights& w) const { return w.w0 * u[0] + w.w1 * u[1] + w.w2 * u[2]; }
  double VAt(const Weights& w) const { return w.w0 * v[0] + w.w1 * v[1] + w.w2 * v[2]; }
};

// Calls span(row, y, first, last) for every row's run of covered pixels. Only the covered runs are
// visited; their ends are found exactly in integers, so they are the pixels that evaluating the
// edges at every pixel of the box would pick.
template <class SpanFn>
void ForEachSpan(const RasterTarget& target, const TriangleSetup& setup, SpanFn&& span) {
  const int32_t count = setup.lastX - setup.firstX + 1;
  const int64_t cornerX = int64_t{setup.firstX} * kFixedOne;
  const int64_t cornerY = int64_t{setup.firstY} * kFixedOne;
  const Edge(&edges)[3] = setup.edges;
  EdgeWalker walkers[3] = {EdgeWalker(edges[0], edges[0].Evaluate(cornerX, cornerY), count),
                           EdgeWalker(edges[1], edges[1].Evaluate(cornerX, cornerY), count),
                           EdgeWalker(edges[2], edges[2].Evaluate(cornerX, cornerY), count)};
  for (int32_t y = setup.firstY; y <= setup.lastY; ++y) {
    int32_t start = 0, end = count - 1;
    for (EdgeWalker& walker : walkers) {
      walker.Clip(start, end);
      walker.NextRow();
    }
    if (start > end) continue;
    uint32_t* row = target.bits + static_cast<size_t>(y) * static_cast<size_t>(target.width);
    span(row, y, setup.firstX + start, setup.firstX + end);
  }
}

// Calls pixel(destination, e0, e1) for every covered pixel with the first two edge values there.
template <class PixelFn>
void ForEachPixel(const RasterTarget& target, const TriangleSetup& setup, PixelFn&& pixel) {
  const Edge(&edges)[3] = setup.edges;
  const int64_t step0 = edges[0].StepX();
  const int64_t step1 = edges[1].StepX();
  ForEachSpan(target, setup, [&](uint32_t* row, int32_t y, int32_t first, int32_t last) {
    const int64_t sampleX = int64_t{first} * kFixedOne, sampleY = int64_t{y} * kFixedOne;
    int64_t e0 = edges[0].Evaluate(sampleX, sampleY);
    int64_t e1 = edges[1].Evaluate(sampleX, sampleY);
    for (int32_t x = first; x <= last; ++x, e0 += step0, e1 += step1) pixel(row[x], e0, e1);
  });
}

// Nearest sampling with texel positions stepped in 32.32 fixed point from one covered pixel instead
// of worked out per pixel. The stepped position stays within a small bound of the per-pixel result,
// so wherever it is not within a guard of a texel border both pick the same texel; near a border the
// pixel takes the per-pixel result, which keeps every pixel identical to evaluating it directly.
class SteppedNearest {
 public:
  SteppedNearest(const TriangleSetup& triangle, const detail::SourcePixels& pixels, int32_t w, int32_t h)
      : setup(triangle), source(pixels), width(w), height(h) {
    const TexelSteps u = StepsOf(setup.u, width), v = StepsOf(setup.v, height);
    usable = u.valid && v.valid && setup.lastX - setup.firstX < kLongestSide &&
             setup.lastY - setup.firstY < kLongestSide;
    if (!usable) return;
    uAcross = u.across, uDown = u.down, vAcross = v.across, vDown = v.down;
  }

  // False for triangles whose coordinates are too large, or whose box or slope too steep, for the
  // bound to hold.
  bool IsUsable() const { return usable; }

  template <class Rule>
  void DrawRun(const Rule& rule, const TextureSampler& sampler, uint32_t* row, int32_t y, int32_t first,
               int32_t last) {
    if (!anchored) Anchor(first, y);
    const int64_t across = first - anchorX, down = y - anchorY;
    int64_t u = anchorU + across * uAcross + down * uDown;
    int64_t v = anchorV + across * vAcross + down * vDown;
    for (int32_t x = first; x <= last; ++x, u += uAcross, v += vAcross) {
      const uint32_t texel = NearBorder(u) || NearBorder(v) ? ExactTexel(sampler, x, y)
                                                             : source.At(Clamped(u, width), Clamped(v, height));
      row[x] = rule(texel, row[x]);
    }
  }

 private:
  static constexpr double kFixedScale = 4294967296.0;
  // Positions are trusted to 2^-12 of a texel. With coordinates within kLargestTexel texels, every
  // step rounded to within 2^-31 and no pixel more than 2 x kLongestSide steps from the anchor, the
  // stepped position stays within 2^-15 of the per-pixel one.
  static constexpr uint32_t kGuard = 1u << 20;
  static constexpr double kLargestTexel = 1048576.0;
  static constexpr int32_t kLongestSide = 16384;
  // Steeper steps could overflow 64 bits when multiplied out across the box.
  static constexpr double kSteepestStep = 32768.0;

  struct TexelSteps {
    bool valid;
    int64_t across;
    int64_t down;
  };

  // The change in texel position from one pixel to the next along a row and down a column, in
  // fixed point. Invalid when the rounding in either could pass 2^-32 of a texel.
  TexelSteps StepsOf(const double (&coordinate)[3], int32_t size) const {
    double across = 0, down = 0, acrossMagnitude = 0, downMagnitude = 0;
    bool inRange = true;
    for (int i = 0; i < 3; ++i) {
      const double termAcross = static_cast<double>(setup.edges[i].StepX()) * coordinate[i];
      const double termDown = static_cast<double>(setup.edges[i].StepY()) * coordinate[i];
      across += termAcross;
      down += termDown;
      acrossMagnitude += std::abs(termAcross);
      downMagnitude += std::abs(termDown);
      inRange = inRange && std::abs(coordinate[i]) * size <= kLargestTexel;
    }
    const double scale = setup.invArea * size;
    const double stepAcross = across * scale, stepDown = down * scale;
    const bool valid = inRange && acrossMagnitude * scale < 0x1p18 && downMagnitude * scale < 0x1p18 &&
                       std::abs(stepAcross) < kSteepestStep && std::abs(stepDown) < kSteepestStep;
    if (!valid) return TexelSteps{false, 0, 0};
    return TexelSteps{true, static_cast<int64_t>(stepAcross * kFixedScale),
                      static_cast<int64_t>(stepDown * kFixedScale)};
  }

  // Takes the exact position at the first covered pixel, where the per-pixel sums are trustworthy.
  void Anchor(int32_t x, int32_t y) {
    const TriangleSetup::Weights weights = WeightsAt(x, y);
    anchorU = static_cast<int64_t>(setup.UAt(weights) * width * kFixedScale);
    anchorV = static_cast<int64_t>(setup.VAt(weights) * height * kFixedScale);
    anchorX = x, anchorY = y;
    anchored = true;
  }
  TriangleSetup::Weights WeightsAt(int32_t x, int32_t y) const {
    const int64_t sampleX = int64_t{x} * kFixedOne, sampleY = int64_t{y} * kFixedOne;
    return setup.WeightsAt(setup.edges[0].Evaluate(sampleX, sampleY), setup.edges[1].Evaluate(sampleX, sampleY));
  }
  uint32_t ExactTexel(const TextureSampler& sampler, int32_t x, int32_t y) const {
    const TriangleSetup::Weights weights = WeightsAt(x, y);
    return sampler.Nearest(setup.UAt(weights), setup.VAt(weights));
  }
  static bool NearBorder(int64_t position) {
    return static_cast<uint32_t>(position) + kGuard < 2 * kGuard;
  }
  static int32_t Clamped(int64_t position, int32_t size) {
    return static_cast<int32_t>(std::clamp<int64_t>(position >> 32, 0, size - 1));
  }

  const TriangleSetup& setup;
  const detail::SourcePixels& source;
  int32_t width;
  int32_t height;
  bool usable = false;
  int64_t uAcross = 0, uDown = 0, vAcross = 0, vDown = 0;
  bool anchored = false;
  int32_t anchorX = 0, anchorY = 0;
  int64_t anchorU = 0, anchorV = 0;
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

  const auto ceilPixel = [](int64_t fixed) { return static_cast<int32_t>((fixed + 65535) >> 16); };
  const auto floorPixel = [](int64_t fixed) { return static_cast<int32_t>(fixed >> 16); };
  // Edge i is opposite vertex i, so its value over the area is that vertex's barycentric weight.
  const TriangleSetup setup{
      {Edge(fixedX[1], fixedY[1], fixedX[2], fixedY[2]), Edge(fixedX[2], fixedY[2], fixedX[0], fixedY[0]),
       Edge(fixedX[0], fixedY[0], fixedX[1], fixedY[1])},
      std::max(ceilPixel(std::min({fixedX[0], fixedX[1], fixedX[2]})), target.area.x),
      std::min(floorPixel(std::max({fixedX[0], fixedX[1], fixedX[2]})), target.area.x + target.area.width - 1),
      std::max(ceilPixel(std::min({fixedY[0], fixedY[1], fixedY[2]})), target.area.y),
      std::min(floorPixel(std::max({fixedY[0], fixedY[1], fixedY[2]})), target.area.y + target.area.height - 1),
      1.0 / static_cast<double>(area),
      {triangle[0].u, triangle[1].u, triangle[2].u},
      {triangle[0].v, triangle[1].v, triangle[2].v}};
  if (setup.firstX > setup.lastX || setup.firstY > setup.lastY) return;

  const bool uniformColour =
      triangle[0].colour == triangle[1].colour && triangle[1].colour == triangle[2].colour;
  if (uniformColour) {
    const detail::PixelBlender blend(Modulate(tint, triangle[0].colour), drawMode, sourceHasPartialAlpha,
                                     target.opaqueDestination);
    // Every rule leaves the destination as it is under a tint without alpha.
    if (blend.DrawsNothing()) return;
    blend.WithRule([&](const auto& rule) {
      if (sampler.IsLinear()) {
        ForEachPixel(target, setup, [&](uint32_t& destination, int64_t e0, int64_t e1) {
          const TriangleSetup::Weights weights = setup.WeightsAt(e0, e1);
          destination = rule(sampler.Bilinear(setup.UAt(weights), setup.VAt(weights)), destination);
        });
      } else if (SteppedNearest stepped(setup, sampler.Source(), sampler.Width(), sampler.Height());
                 stepped.IsUsable()) {
        ForEachSpan(target, setup, [&](uint32_t* row, int32_t y, int32_t first, int32_t last) {
          stepped.DrawRun(rule, sampler, row, y, first, last);
        });
      } else {
        ForEachPixel(target, setup, [&](uint32_t& destination, int64_t e0, int64_t e1) {
          const TriangleSetup::Weights weights = setup.WeightsAt(e0, e1);
          destination = rule(sampler.Nearest(setup.UAt(weights), setup.VAt(weights)), destination);
        });
      }
    });
    return;
  }

  const auto mix = [](const TriangleSetup::Weights& w, uint8_t a, uint8_t b, uint8_t c) {
    const double value = w.w0 * a + w.w1 * b + w.w2 * c;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
  };
  ForEachPixel(target, setup, [&](uint32_t& destination, int64_t e0, int64_t e1) {
    const TriangleSetup::Weights weights = setup.WeightsAt(e0, e1);
    const double u = setup.UAt(weights), v = setup.VAt(weights);
    const uint32_t texel = sampler.IsLinear() ? sampler.Bilinear(u, v) : sampler.Nearest(u, v);
    const auto channel = [&](uint8_t Color::*part) {
      return mix(weights, triangle[0].colour.*part, triangle[1].colour.*part, triangle[2].colour.*part);
    };
    const Color shade{channel(&Color::red), channel(&Color::green), channel(&Color::blue),
                      channel(&Color::alpha)};
    const detail::PixelBlender blend(Modulate(tint, shade), drawMode, sourceHasPartialAlpha,
                                     target.opaqueDestination);
    if (!blend.DrawsNothing()) destination = blend(texel, destination);
  });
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
