// Textured triangles and matrix-transformed images in a software image.

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "framework/graphics/detail/SourcePixels.h"

namespace Quor {

namespace {

// Vertices farther out than this are bad input; 16.16 products of such coordinates stay in 64 bits.
constexpr float kVertexLimit = 16384.0f;
// One pixel in the 16.16 fixed point of vertex positions.
constexpr int64_t kFixedOne = 65536;

// A vertex coordinate in 16.16 fixed point, rounded half away from zero as llround does. Below the
// vertex limit the scaled value needs at most 30 bits before the point, so adding one half is exact
// and truncating it rounds.
int64_t ToFixed(float coordinate) {
  const double scaled = static_cast<double>(coordinate) * 65536;
  return static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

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

// The floor of numerator / divisor for a numerator that changes by a constant from one row to the
// next, carried along as quotient and remainder so that only the first row divides.
class SteppedQuotient {
 public:
  SteppedQuotient(int64_t numerator, int64_t perRow, int64_t positiveDivisor)
      : divisor(positiveDivisor),
        quotient(FloorDivide(numerator, remainder)),
        quotientStep(FloorDivide(perRow, remainderStep)) {}
  static SteppedQuotient Constant(int64_t value) { return SteppedQuotient(value, 0, 1); }

  int64_t Value() const { return quotient; }

  void NextRow() {
    quotient += quotientStep;
    remainder += remainderStep;
    const bool carry = remainder >= divisor;
    quotient += carry ? 1 : 0;
    remainder -= carry ? divisor : 0;
  }

 private:
  // Leaves the remainder in 0..divisor-1.
  int64_t FloorDivide(int64_t numerator, int64_t& rest) const {
    const int64_t truncated = numerator / divisor;
    rest = numerator - truncated * divisor;
    if (rest >= 0) return truncated;
    rest += divisor;
    return truncated - 1;
  }

  int64_t divisor;
  int64_t remainder = 0, remainderStep = 0;
  int64_t quotient, quotientStep;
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

// Calls span(row, y, first, last) for every row's run of covered pixels, exactly the pixels whose
// three edge values pass, without testing pixel by pixel. Along a row an edge's value changes by a
// constant step, so its inner side is one run that starts (the value rising to the right) or ends
// (falling) at the floor of a quotient; value + x x step > 0, or >= 0 on an included boundary, holds
// from x = floor((-value - tie) / step) + 1 on for a positive step and up to x = floor((value - 1 +
// tie) / -step) for a negative one. The steps of a triangle's edges add up to zero, so at most two
// edges start runs and at most two end them. A level edge's value is the same along a row; it
// decides whole rows by the same floors, taken down the rows.
template <class SpanFn>
void ForEachSpan(const RasterTarget& target, const TriangleSetup& setup, SpanFn&& span) {
  const int64_t cornerX = int64_t{setup.firstX} * kFixedOne;
  int64_t firstY = setup.firstY, lastY = setup.lastY;
  for (const Edge& edge : setup.edges) {
    if (edge.StepX() != 0) continue;
    const int64_t value = edge.Evaluate(cornerX, int64_t{setup.firstY} * kFixedOne), step = edge.StepY();
    const int64_t tie = edge.includesBoundary ? 1 : 0;
    if (step > 0) {
      firstY = std::max(firstY, setup.firstY + SteppedQuotient(-value - tie, 0, step).Value() + 1);
    } else {
      lastY = std::min(lastY, setup.firstY + SteppedQuotient(value - 1 + tie, 0, -step).Value());
    }
  }
  if (firstY > lastY) return;

  const int64_t count = setup.lastX - setup.firstX + 1;
  const int64_t cornerY = firstY * kFixedOne;
  // Stand-ins for missing bounds that the clamping to the box makes no difference to. Named, not
  // indexed, so that the compiler can keep them in registers.
  SteppedQuotient start0 = SteppedQuotient::Constant(-1), start1 = start0;
  SteppedQuotient end0 = SteppedQuotient::Constant(count - 1), end1 = end0;
  bool haveStart = false, haveEnd = false;
  for (const Edge& edge : setup.edges) {
    const int64_t value = edge.Evaluate(cornerX, cornerY), step = edge.StepX();
    const int64_t tie = edge.includesBoundary ? 1 : 0;
    if (step > 0) {
      (haveStart ? start1 : start0) = SteppedQuotient(-value - tie, -edge.StepY(), step);
      haveStart = true;
    } else if (step < 0) {
      (haveEnd ? end1 : end0) = SteppedQuotient(value - 1 + tie, edge.StepY(), -step);
      haveEnd = true;
    }
  }
  for (auto y = static_cast<int32_t>(firstY); y <= lastY; ++y) {
    const int64_t start = std::max<int64_t>(std::max(start0.Value(), start1.Value()) + 1, 0);
    const int64_t end = std::min(std::min(end0.Value(), end1.Value()), count - 1);
    start0.NextRow(), start1.NextRow(), end0.NextRow(), end1.NextRow();
    if (start > end) continue;
    uint32_t* row = target.bits + static_cast<size_t>(y) * static_cast<size_t>(target.width);
    span(row, y, setup.firstX + static_cast<int32_t>(start), setup.firstX + static_cast<int32_t>(end));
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

// Stepped texel positions (32.32 fixed point) are trusted to 2^-12 of a texel: a pixel whose
// position is nearer than that to a texel border takes the per-pixel result instead.
constexpr uint32_t kGuard = 1u << 20;

// Where two neighbouring pixels of a run take their texels from, as offsets into the picture, and
// which of them lie near a texel border: bits 0 and 2 for the first, 1 and 3 for the second.
struct TexelPair {
  uint32_t first;
  uint32_t second;
  int nearBorder;

  bool FirstNearBorder() const { return (nearBorder & 5) != 0; }
  bool SecondNearBorder() const { return (nearBorder & 10) != 0; }
};

#ifdef __SSE2__
// Steps the 32.32 texel positions of two pixels at once and clamps them into the picture. The
// picture's sides must stay below 32768, as the offsets are worked out in 16-bit lanes.
class TexelPairWalker {
 public:
  TexelPairWalker(int64_t uStep, int64_t vStep, int16_t width, int16_t height)
      : uAcross(uStep),
        vAcross(vStep),
        uAdvance(_mm_set1_epi64x(2 * uStep)),
        vAdvance(_mm_set1_epi64x(2 * vStep)),
        lastTexel(_mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(height - 1),
                                static_cast<int16_t>(height - 1), static_cast<int16_t>(width - 1),
                                static_cast<int16_t>(width - 1))),
        rowLength(_mm_set_epi16(0, 0, 0, 0, width, 1, width, 1)) {}

  // Starts a run whose first pixel's position is (u, v).
  void Start(int64_t u, int64_t v) {
    uPair = _mm_set_epi64x(u + uAcross, u);
    vPair = _mm_set_epi64x(v + vAcross, v);
  }

  TexelPair Next() {
    const __m128 u = _mm_castsi128_ps(uPair), v = _mm_castsi128_ps(vPair);
    // The low and the high halves of the four positions, in the order u0, u1, v0, v1.
    const __m128i fractions = _mm_castps_si128(_mm_shuffle_ps(u, v, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i wholes = _mm_castps_si128(_mm_shuffle_ps(u, v, _MM_SHUFFLE(3, 1, 3, 1)));
    // fraction + kGuard < 2 x kGuard without sign, as a signed comparison of both sides moved by 2^31.
    const __m128i near =
        _mm_cmplt_epi32(_mm_add_epi32(fractions, _mm_set1_epi32(kMovedGuard)), _mm_set1_epi32(kMovedLimit));
    const int nearBits = _mm_movemask_ps(_mm_castsi128_ps(near));
    // Packing saturates positions far outside the picture, which the clamp then brings to its edge.
    const __m128i packed = _mm_packs_epi32(wholes, wholes);
    const __m128i clamped = _mm_min_epi16(_mm_max_epi16(packed, _mm_setzero_si128()), lastTexel);
    // u0 + v0 x width and u1 + v1 x width.
    const __m128i offsets = _mm_madd_epi16(_mm_shufflelo_epi16(clamped, _MM_SHUFFLE(3, 1, 2, 0)), rowLength);
    uPair = _mm_add_epi64(uPair, uAdvance);
    vPair = _mm_add_epi64(vPair, vAdvance);
    return TexelPair{static_cast<uint32_t>(_mm_cvtsi128_si32(offsets)),
                     static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(offsets, 4))), nearBits};
  }

 private:
  static constexpr auto kMovedGuard = static_cast<int32_t>(0x80000000u + kGuard);
  static constexpr auto kMovedLimit = static_cast<int32_t>(0x80000000u + 2 * kGuard);

  int64_t uAcross, vAcross;
  __m128i uAdvance, vAdvance;
  __m128i lastTexel;
  __m128i rowLength;
  __m128i uPair = _mm_setzero_si128(), vPair = _mm_setzero_si128();
};
#else
// The same one pixel at a time, for processors without SSE2.
class TexelPairWalker {
 public:
  TexelPairWalker(int64_t uStep, int64_t vStep, int16_t width, int16_t height)
      : uAcross(uStep), vAcross(vStep), w(width), h(height) {}

  void Start(int64_t u, int64_t v) { uAt = u, vAt = v; }

  TexelPair Next() {
    const TexelPair pair{Offset(uAt, vAt), Offset(uAt + uAcross, vAt + vAcross),
                         (Near(uAt, vAt) ? 1 : 0) | (Near(uAt + uAcross, vAt + vAcross) ? 2 : 0)};
    uAt += 2 * uAcross, vAt += 2 * vAcross;
    return pair;
  }

 private:
  static bool Near(int64_t u, int64_t v) {
    return std::min(static_cast<uint32_t>(u) + kGuard, static_cast<uint32_t>(v) + kGuard) < 2 * kGuard;
  }
  uint32_t Offset(int64_t u, int64_t v) const {
    return static_cast<uint32_t>(std::clamp<int64_t>(v >> 32, 0, h - 1) * w +
                                 std::clamp<int64_t>(u >> 32, 0, w - 1));
  }

  int64_t uAcross, vAcross;
  int32_t w, h;
  int64_t uAt = 0, vAt = 0;
};
#endif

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
             setup.lastY - setup.firstY < kLongestSide && width <= kLargestPicture &&
             height <= kLargestPicture;
    if (!usable) return;
    uAcross = u.across, uDown = u.down, vAcross = v.across, vDown = v.down;
    walker.emplace(uAcross, vAcross, static_cast<int16_t>(width), static_cast<int16_t>(height));
  }

  // False for triangles whose coordinates are too large, or whose box or slope too steep, for the
  // bound to hold, and for pictures too large for the offsets' 16-bit arithmetic.
  bool IsUsable() const { return usable; }

  template <class Rule>
  void DrawRun(const Rule& rule, const TextureSampler& sampler, uint32_t* row, int32_t y, int32_t first,
               int32_t last) {
    if (!anchored) Anchor(first, y);
    const int64_t across = first - anchorX, down = y - anchorY;
    // Copies the compiler can keep in registers, which the stores to the row could otherwise alias.
    TexelPairWalker run = *walker;
    const detail::SourcePixels pixels = source;
    run.Start(anchorU + across * uAcross + down * uDown, anchorV + across * vAcross + down * vDown);
    for (int32_t x = first; x <= last; x += 2) {
      const TexelPair pair = run.Next();
      const bool both = x < last;
      uint32_t texel = pixels.AtOffset(pair.first);
      // Past the run's end the second offset is still inside the picture, so reading it is harmless.
      uint32_t next = pixels.AtOffset(pair.second);
      if (pair.nearBorder != 0) [[unlikely]] {
        if (pair.FirstNearBorder()) texel = ExactTexel(sampler, x, y);
        if (pair.SecondNearBorder() && both) next = ExactTexel(sampler, x + 1, y);
      }
      if (both) {
        detail::BlendTwo(rule, row + x, texel, next);
      } else {
        detail::BlendOne(rule, row[x], texel);
      }
    }
  }

 private:
  static constexpr double kFixedScale = 4294967296.0;
  // With coordinates within kLargestTexel texels, every step rounded to within 2^-31 and no pixel
  // more than 2 x kLongestSide steps from the anchor, the stepped position stays within 2^-15 of the
  // per-pixel one, well inside kGuard.
  static constexpr double kLargestTexel = 1048576.0;
  static constexpr int32_t kLongestSide = 16384;
  static constexpr int32_t kLargestPicture = 32767;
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
    return setup.WeightsAt(setup.edges[0].Evaluate(sampleX, sampleY),
                           setup.edges[1].Evaluate(sampleX, sampleY));
  }
  uint32_t ExactTexel(const TextureSampler& sampler, int32_t x, int32_t y) const {
    const TriangleSetup::Weights weights = WeightsAt(x, y);
    return sampler.Nearest(setup.UAt(weights), setup.VAt(weights));
  }
  const TriangleSetup& setup;
  const detail::SourcePixels& source;
  int32_t width;
  int32_t height;
  bool usable = false;
  int64_t uAcross = 0, uDown = 0, vAcross = 0, vDown = 0;
  std::optional<TexelPairWalker> walker;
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
    fixedX[i] = ToFixed(x);
    fixedY[i] = ToFixed(y);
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
      std::min(floorPixel(std::max({fixedX[0], fixedX[1], fixedX[2]})),
               target.area.x + target.area.width - 1),
      std::max(ceilPixel(std::min({fixedY[0], fixedY[1], fixedY[2]})), target.area.y),
      std::min(floorPixel(std::max({fixedY[0], fixedY[1], fixedY[2]})),
               target.area.y + target.area.height - 1),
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
