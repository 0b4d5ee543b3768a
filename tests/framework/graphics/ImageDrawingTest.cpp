/*
 * Checks Graphics' image drawing paths against pixel results worked out by hand: rotation, fast
 * and filtered stretching, scaled drawing, nine-patch boxes, ImageTransform forms, matrix quads
 * and textured triangles. Most tests draw a small source built with MakeImage or Row into a fresh
 * destination, then read pixels back with GetPixel, ReadRow or SamePixels. Where exact values are
 * hard to state, a test draws the same source two ways and requires identical pixels, so one path
 * checks another. Parameterised suites run tables of StretchCase through the fast and the filtered
 * stretch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageTransform.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeBackBuffer;
using testing::MakeFilled;
using testing::MakeImage;
using testing::UniquePixel;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// Builds a one-row image whose width is the vector's size and whose column x holds pixels[x].
std::unique_ptr<MemoryImage> Row(const std::vector<uint32_t>& pixels) {
  return MakeImage(static_cast<int32_t>(pixels.size()), 1,
                   [&pixels](int32_t x, int32_t) { return pixels[static_cast<size_t>(x)]; });
}

// Collects row y left to right, so a whole row can be compared with one EXPECT_EQ. The row
// defaults to the top one.
std::vector<uint32_t> ReadRow(const MemoryImage& image, int32_t y = 0) {
  std::vector<uint32_t> pixels;
  for (int32_t x = 0; x < image.width; ++x) pixels.push_back(image.GetPixel(x, y));
  return pixels;
}

// Returns false on any size mismatch before looking at pixels, then stops at the first pixel that
// differs.
bool SamePixels(const MemoryImage& a, const MemoryImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    }
  }
  return true;
}

// --- Rotation ---

TEST(RotatedDrawing, PositiveAngleTurnsCounterClockwiseOnScreen) {
  // A blue square with a red pixel right of its centre.
  const auto source = MakeImage(5, 5, [](int32_t x, int32_t y) { return x == 4 && y == 2 ? kRed : kBlue; });
  MemoryImage destination(30, 30);
  Graphics g(&destination);
  // The angle is in radians and the pivot is given in source coordinates, so (2.5, 2.5) is the
  // centre of the 5x5 source.
  g.DrawImageRotated(source.get(), 10, 10, std::numbers::pi / 2, 2.5f, 2.5f);
  // The pivot is (12.5, 12.5); the marker two pixels right of it ends two pixels above it.
  EXPECT_EQ(destination.GetPixel(12, 10), kRed);
  // (14, 12) is where the marker sits with no turn, and (12, 14) is where a clockwise turn would
  // put it, so both must stay blue.
  EXPECT_EQ(destination.GetPixel(14, 12), kBlue);
  EXPECT_EQ(destination.GetPixel(12, 14), kBlue);
}

TEST(RotatedDrawing, SmallPositiveAngleLiftsThePointRightOfThePivot) {
  const auto source = MakeImage(21, 3, [](int32_t x, int32_t) { return x >= 18 ? kRed : kBlue; });
  MemoryImage destination(40, 40);
  Graphics g(&destination);
  // The pivot lands at (10 + 10.5, 20 + 1.5) = (20.5, 21.5). Without a turn, the red columns 18 to
  // 20 cover rows 20 to 22, whose mean centre is 21.5.
  g.DrawImageRotated(source.get(), 10, 20, 0.2, 10.5f, 1.5f);
  double sumY = 0;
  int count = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      if (destination.GetPixel(x, y) != kRed) continue;
      // Pixel centres are used, so the mean is directly comparable with the pivot's 21.5.
      sumY += y + 0.5;
      ++count;
    }
  }
  ASSERT_GT(count, 0);
  // The red pixels lie about 8 to 10 pixels right of the pivot, so a 0.2 radian turn raises them
  // by roughly 1.6 to 2. Requiring more than one pixel of lift checks the direction without
  // relying on exact edge sampling.
  EXPECT_LT(sumY / count, 21.5 - 1.0);
}

TEST(RotatedDrawing, ZeroAngleMatchesPlainDrawingAndRespectsTheClip) {
  const auto source = MakeImage(6, 4, UniquePixel);
  MemoryImage plain(12, 12), rotated(12, 12);
  Graphics plainContext(&plain), rotatedContext(&rotated);
  // Both contexts clip to columns 3 to 7, which cuts through the 6-wide source drawn at x 2. A
  // zero-angle rotation must therefore clip at exactly the same columns as DrawImage.
  plainContext.ClipRect(3, 0, 5, 12);
  rotatedContext.ClipRect(3, 0, 5, 12);
  plainContext.DrawImage(source.get(), 2, 3);
  rotatedContext.DrawImageRotated(source.get(), 2, 3, 0.0, 1.0f, 2.0f);
  EXPECT_TRUE(SamePixels(plain, rotated));
}

// --- Stretching ---

struct StretchCase {
  const char* name;
  // Pixels of the one-row source, left to right.
  std::vector<uint32_t> source;
  // Width of the one-row destination.
  int32_t width;
  // Destination row expected after the stretch, as ReadRow returns it.
  std::vector<uint32_t> expected;
};

// Lets gtest show a failing parameter by its case name.
void PrintTo(const StretchCase& stretch, std::ostream* out) { *out << stretch.name; }

// Fast stretch: column j reads source column floor(j x source width / destination width).
const StretchCase kFastCases[] = {
    {"Double",
     {kRed, kBlue, 0xFF00FF00, 0xFFFFFFFF},
     8,
     {kRed, kRed, kBlue, kBlue, 0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"ShrinkToThree", {kRed, kBlue, 0xFF00FF00, 0xFFFFFFFF}, 3, {kRed, kBlue, 0xFF00FF00}},
    {"TransparentPixelsAreSkipped", {kRed, 0x00FFFFFF}, 4, {kRed, kRed, 0xFF123456, 0xFF123456}},
};

// In ShrinkToThree, column j reads source column floor(j x 4 / 3): 0, 1 and 2 give red, blue and
// green.
class FastStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(FastStretch, SamplesNearestPixel) {
  const StretchCase& stretch = GetParam();
  const auto source = Row(stretch.source);
  // The destination starts in a known opaque colour, so columns the stretch skips keep it. In
  // TransparentPixelsAreSkipped, columns 2 and 3 map to source column floor(2 x 2 / 4) = 1, the
  // transparent pixel.
  const auto destination = MakeFilled(stretch.width, 1, 0xFF123456);
  Graphics g(destination.get());
  // Without this call DrawImageStretched takes the filtered path that is tested further down.
  g.SetFastStretch(true);
  g.DrawImageStretched(source.get(), 0, 0, stretch.width, 1);
  EXPECT_EQ(ReadRow(*destination), stretch.expected);
}

// The generator turns each case name into the test name suffix, so names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Sampling, FastStretch, ::testing::ValuesIn(kFastCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FastStretchRules, TintOtherThanWhiteDrawsNothingAndMirrorReversesColumns) {
  const auto source = Row({kRed, kBlue, 0xFF00FF00});
  const auto destination = MakeFilled(6, 1, 0);
  Graphics g(destination.get());
  g.SetFastStretch(true);
  g.SetColourizeImages(true);
  // An alpha of 254 moves the tint one step away from opaque white. That is enough for the fast
  // path to draw nothing at all, so the row stays zero.
  g.SetColour(Color{255, 255, 255, 254});
  g.DrawImageStretched(source.get(), 0, 0, 6, 1);
  EXPECT_EQ(ReadRow(*destination), std::vector<uint32_t>(6, 0));

  DDImage mirrored;
  mirrored.Create(6, 1);
  Graphics mirrorContext(&mirrored);
  mirrorContext.SetFastStretch(true);
  // Mirroring the full source bounds into a 6-wide rectangle doubles each column and reverses
  // their order, so the last source pixel fills columns 0 and 1.
  mirrorContext.DrawImageStretchedMirrored(source.get(), Rect{0, 0, 6, 1}, source->GetBounds(), true);
  EXPECT_EQ(ReadRow(mirrored), (std::vector<uint32_t>{0xFF00FF00, 0xFF00FF00, kBlue, kBlue, kRed, kRed}));
}

// Multiplying by 0x010101 copies value into all three colour channels under an opaque alpha, which
// holds only for values up to 255.
uint32_t Grey(uint32_t value) { return 0xFF000000u | value * 0x010101u; }

// Filtered stretch: area average weighted 257/256 when shrinking, linear interpolation when growing.
const StretchCase kFilteredCases[] = {
    // (0*2 + 100*2) * 257 / (256*4) = 50; (200*2 + 255*2) * 257 / 1024 = 228.
    {"HalveAveragesPairs", {Grey(0), Grey(100), Grey(200), Grey(255)}, 2, {Grey(50), Grey(228)}},
    // Three into two: the middle pixel is shared half and half.
    {"ThreeToTwoSharesTheMiddle", {Grey(0), Grey(90), Grey(255)}, 2, {Grey(30), Grey(200)}},
    {"SameSizeCopies", {Grey(0), Grey(1), Grey(254), Grey(255)}, 4, {Grey(0), Grey(1), Grey(254), Grey(255)}},
    // Positions k/3 of the way: 255 x 21845/65536 = 84, 255 x 43690/65536 = 169.
    {"DoubleInterpolates", {Grey(0), Grey(255)}, 4, {Grey(0), Grey(84), Grey(169), Grey(255)}},
};

// In ThreeToTwoSharesTheMiddle each destination pixel covers 1.5 source pixels: (0 + 90 x 0.5) /
// 1.5 = 30 and (90 x 0.5 + 255) / 1.5 = 200. The 257/256 weight lifts neither result to the next
// whole step.
class FilteredStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(FilteredStretch, ResamplesWithIntegerWeights) {
  const StretchCase& stretch = GetParam();
  const auto source = Row(stretch.source);
  // Fast stretch is never turned on here, so the filtered path runs and every pixel comes from the
  // resample.
  const auto destination = MakeFilled(stretch.width, 1, 0);
  Graphics g(destination.get());
  g.DrawImageStretched(source.get(), 0, 0, stretch.width, 1);
  EXPECT_EQ(ReadRow(*destination), stretch.expected);
}

INSTANTIATE_TEST_SUITE_P(Sampling, FilteredStretch, ::testing::ValuesIn(kFilteredCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FilteredStretchRules, BothPassesAverageAndClippingDoesNotShiftTheResult) {
  // 4x4 of 2x2 blocks shrinks to the four block values.
  const auto source = MakeImage(
      4, 4, [](int32_t x, int32_t y) { return Grey(static_cast<uint32_t>(40 * (x / 2) + 120 * (y / 2))); });
  const auto whole = MakeFilled(2, 2, 0);
  // Each destination pixel averages one uniform 2x2 block in both directions. Mixing across
  // blocks, or averaging in only one direction, would change these values.
  Graphics(whole.get()).DrawImageStretched(source.get(), 0, 0, 2, 2);
  EXPECT_EQ(ReadRow(*whole, 0), (std::vector<uint32_t>{Grey(0), Grey(40)}));
  EXPECT_EQ(ReadRow(*whole, 1), (std::vector<uint32_t>{Grey(120), Grey(160)}));

  const auto grown =
      MakeImage(3, 3, [](int32_t x, int32_t y) { return Grey(static_cast<uint32_t>(x * 50 + y * 70)); });
  const auto full = MakeFilled(9, 7, 0);
  const auto clipped = MakeFilled(9, 7, 0);
  Graphics(full.get()).DrawImageStretched(grown.get(), 0, 0, 9, 7);
  Graphics clipContext(clipped.get());
  clipContext.ClipRect(3, 2, 4, 3);
  // The clipped draw keeps the full 9x7 destination rectangle. Interpolation positions therefore
  // depend on that rectangle and not on where the clip starts, and pixels inside the clip must
  // equal the unclipped ones.
  clipContext.DrawImageStretched(grown.get(), 0, 0, 9, 7);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 9; ++x) {
      const bool inside = Rect{3, 2, 4, 3}.Contains(x, y);
      ASSERT_EQ(clipped->GetPixel(x, y), inside ? full->GetPixel(x, y) : 0u) << x << "," << y;
    }
  }
}

TEST(FilteredStretchRules, MirroredResampleIsTheReversedResample) {
  const auto source = Row({Grey(0), Grey(30), Grey(90), Grey(200), Grey(255)});
  DDImage forward, mirrored;
  forward.Create(7, 1);
  mirrored.Create(7, 1);
  Graphics(&forward).DrawImageStretched(source.get(), 0, 0, 7, 1);
  // The 5-pixel source grows to 7, so this uses interpolation. The mirrored row must equal the
  // forward row reversed pixel for pixel, which leaves no room for a fractional shift in sample
  // positions.
  Graphics(&mirrored).DrawImageStretchedMirrored(source.get(), Rect{0, 0, 7, 1}, source->GetBounds(), true);
  auto reversed = ReadRow(forward);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(ReadRow(mirrored), reversed);
}

TEST(ScaledDrawing, ScaleStretchesAboutTheOrigin) {
  const auto source = MakeFilled(2, 2, kRed);
  MemoryImage destination(10, 10);
  Graphics g(&destination);
  // Fast stretch keeps the scaled copy nearest-neighbour, so the exact pixel check below does not
  // depend on the filtered resampler.
  g.SetFastStretch(true);
  g.SetScale(2, 2, 1, 1);
  g.DrawImage(source.get(), 2, 3);
  // Left floor((2 - 1) x 2) + 1 = 3, top floor((3 - 1) x 2) + 1 = 5, 4 by 4.
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      // Every pixel outside the 4x4 block must read 0.
      ASSERT_EQ(destination.GetPixel(x, y), (Rect{3, 5, 4, 4}.Contains(x, y) ? kRed : 0u)) << x << "," << y;
    }
  }
}

// --- Nine-patch ---

TEST(ImageBox, CornersStayAndEdgesAndCentreRepeat) {
  // 7x8 source: corners 2 wide and 2 high, middle pieces 3 wide and 4 high.
  const auto source = MakeImage(7, 8, UniquePixel);
  MemoryImage destination(16, 16);
  Graphics g(&destination);
  const Rect box{1, 2, 13, 12};
  g.DrawImageBox(source.get(), box);
  // Maps an offset inside the box to a source coordinate. Corner offsets copy directly, the last
  // corner offsets count back from the source's far edge, and middle offsets tile the source's
  // middle piece. With width 13, offset 12 gives 7 - 1 = 6, and offset 10 gives 2 + 8 % 3 = 4.
  const auto sourceCoordinate = [](int32_t offset, int32_t length, int32_t corner, int32_t middle,
                                   int32_t size) {
    if (offset < corner) return offset;
    if (offset >= length - corner) return size - (length - offset);
    return corner + (offset - corner) % middle;
  };
  for (int32_t y = 0; y < 16; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      uint32_t expected = 0;
      if (box.Contains(x, y)) {
        // The middle holds 13 - 4 = 9 columns, exactly three copies of the 3-wide piece, and 12 -
        // 4 = 8 rows, exactly two copies of the 4-high piece. No partial tile is checked.
        expected = UniquePixel(sourceCoordinate(x - box.x, box.width, 2, 3, 7),
                               sourceCoordinate(y - box.y, box.height, 2, 4, 8));
      }
      ASSERT_EQ(destination.GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

// --- Transforms, matrices, triangles ---

TEST(ImageTransformForms, RotateThenScaleSwitchesToTheFullMatrix) {
  ImageTransform rotated;
  rotated.Rotate(0.5f);
  // A rotation on its own keeps the compact form.
  EXPECT_FALSE(rotated.fullMatrix);
  rotated.Scale(2, 2);
  EXPECT_TRUE(rotated.fullMatrix);
  // The scale applies after the rotation, so the matrix is Scaling times Rotation in that order.
  const Matrix3 expected = Matrix3::Scaling(2, 2) * Matrix3::Rotation(0.5f);
  EXPECT_EQ(rotated.GetMatrix(), expected);

  ImageTransform scaled;
  scaled.Scale(2, 3);
  scaled.Scale(-1, 1);  // not the exact mirror of the current scale
  EXPECT_TRUE(scaled.fullMatrix);
  ImageTransform mirror;
  mirror.Scale(-1, 1);
  // A lone mirror also stays in the compact form.
  EXPECT_FALSE(mirror.fullMatrix);
  EXPECT_EQ(mirror.GetMatrix(), Matrix3::Scaling(-1, 1));
}

TEST(ImageTransformDrawing, SimpleFormsUseStretchMirrorAndPlainPaths) {
  const auto source = MakeImage(4, 2, UniquePixel);
  const auto drawn = [&source](const ImageTransform& transform) {
    auto destination = std::make_unique<DDImage>();
    destination->Create(12, 12);
    Graphics g(destination.get());
    g.SetFastStretch(true);
    g.DrawImageTransformed(source.get(), transform, 6, 6);
    return destination;
  };
  const auto reference = [&source](auto draw) {
    auto destination = std::make_unique<DDImage>();
    destination->Create(12, 12);
    Graphics g(destination.get());
    g.SetFastStretch(true);
    draw(g, source.get());
    return destination;
  };

  // DrawImageTransformed centres the source on (6, 6). The 4x2 image's top-left is then (4, 5),
  // and when scaled by 2 it becomes 8x4 at (2, 4).
  ImageTransform plain;
  EXPECT_TRUE(
      SamePixels(*drawn(plain), *reference([](Graphics& g, Image* image) { g.DrawImage(image, 4, 5); })));
  ImageTransform scaled;
  scaled.Scale(2, 2);
  EXPECT_TRUE(SamePixels(*drawn(scaled), *reference([](Graphics& g, Image* image) {
    g.DrawImageStretched(image, 2, 4, 8, 4);
  })));
  ImageTransform mirrored;
  mirrored.Scale(-1, 1);
  EXPECT_TRUE(SamePixels(*drawn(mirrored),
                         *reference([](Graphics& g, Image* image) { g.DrawImageMirrored(image, 4, 5); })));
  // The full matrix path with no change draws pixel for pixel like the plain one.
  ImageTransform full;
  full.MakeFull();
  EXPECT_TRUE(
      SamePixels(*drawn(full), *reference([](Graphics& g, Image* image) { g.DrawImage(image, 4, 5); })));
}

// Records the sub-pixel placements it is handed, then draws them as software does.
class PlacementRecorder final : public DDImage {
 public:
  // Records the float position, then calls the base so the pixels are still drawn.
  void BlitMirroredF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                     const Color& tint, int drawMode) override {
    mirroredAt = Vec2{x, y};
    DDImage::BlitMirroredF(source, x, y, srcRect, clip, tint, drawMode);
  }
  void StretchBlitF(Image& source, const RectF& destRect, const Rect& srcRect, const Rect& clip,
                    const Color& tint, int drawMode, bool fastStretch) override {
    stretchedInto = destRect;
    DDImage::StretchBlitF(source, destRect, srcRect, clip, tint, drawMode, fastStretch);
  }

  // The last position passed to BlitMirroredF, or (-1, -1) before any call.
  Vec2 mirroredAt{-1, -1};
  // The last destination rectangle passed to StretchBlitF.
  RectF stretchedInto;
};

TEST(ImageTransformDrawing, TheFloatVariantKeepsSubPixelPositionsWhenMirroredOrStretched) {
  const auto source = MakeImage(4, 2, UniquePixel);
  PlacementRecorder destination;
  destination.Create(16, 16);
  Graphics g(&destination);
  // The translation adds one pixel to x. The float positions reaching the destination must keep
  // their quarter-pixel fractions.
  g.Translate(1, 0);
  ImageTransform mirrored;
  mirrored.Scale(-1, 1);
  g.DrawImageTransformedF(source.get(), mirrored, 6.25f, 6.75f);
  EXPECT_EQ(destination.mirroredAt.x, 5.75f);
  EXPECT_EQ(destination.mirroredAt.y, 6.25f);
  ImageTransform stretched;
  stretched.Scale(2, 1.5f);
  g.DrawImageTransformedF(source.get(), stretched, 6.25f, 6.75f);
  // The 2 x 1.5 scale makes the source 8x3, centred on (6.25 + 1, 6.75). Its left edge is 7.25 - 4
  // = 3.25 and its top is 6.75 - 1.5 = 5.25.
  EXPECT_EQ(destination.stretchedInto, (RectF{3.25f, 5.25f, 8, 3}));
}

// Software pixels have no sub-pixel placement: a float draw lands on the pixel its position falls in,
// below zero too, where truncation would move it a pixel to the right.
TEST(ImageTransformDrawing, FloatDrawsLandOnThePixelTheirPositionFallsIn) {
  const auto source = MakeImage(4, 2, UniquePixel);
  const auto drawn = [&source](const ImageTransform& transform) {
    auto destination = std::make_unique<DDImage>();
    destination->Create(12, 12);
    Graphics g(destination.get());
    g.SetFastStretch(true);
    g.DrawImageTransformedF(source.get(), transform, 0.25f, 6);
    return destination;
  };
  const auto reference = [&source](auto draw) {
    auto destination = std::make_unique<DDImage>();
    destination->Create(12, 12);
    Graphics g(destination.get());
    g.SetFastStretch(true);
    draw(g, source.get());
    return destination;
  };
  // floor(-1.25) = -2 and floor(5.5) = 5, which gives the integer mirrored draw at (-2, 5).
  ImageTransform mirrored;
  mirrored.Scale(-1, 1);
  // The top-left falls at (-1.25, 5.5).
  EXPECT_TRUE(SamePixels(*drawn(mirrored),
                         *reference([](Graphics& g, Image* image) { g.DrawImageMirrored(image, -2, 5); })));
  // floor(-3.75) = -4 and floor(4.5) = 4, which gives the integer stretch at (-4, 4), 8 by 3.
  ImageTransform stretched;
  stretched.Scale(2, 1.5f);
  // The rectangle is (-3.75, 4.5) to (4.25, 7.5).
  EXPECT_TRUE(SamePixels(*drawn(stretched), *reference([](Graphics& g, Image* image) {
    g.DrawImageStretched(image, -4, 4, 8, 3);
  })));
}

TEST(MatrixDrawing, QuadCoversEveryPixelOnceAndMatchesPlainDrawing) {
  // Translucent, so a pixel covered by both triangles would be blended twice.
  const auto source =
      MakeImage(7, 5, [](int32_t x, int32_t y) { return 0x80000000u | (UniquePixel(x, y) & 0xFFFFFF); });
  // The opaque grey fill gives the translucent pixels something to blend onto, so a pixel blended
  // twice reads differently from the plain draw.
  const auto viaMatrix = MakeBackBuffer(12, 12, 0xFF808080);
  const auto plain = MakeBackBuffer(12, 12, 0xFF808080);
  Graphics(plain.get()).DrawImage(source.get(), 2, 3);
  Graphics matrixContext(viaMatrix.get());
  matrixContext.Translate(2, 3);
  // The source centre (3.5, 2.5) is placed at (3.5, 2.5) plus the (2, 3) translation, which puts
  // the top-left at (2, 3), exactly as in the plain draw.
  matrixContext.DrawImageMatrix(source.get(), Matrix3::Identity(), 3.5f, 2.5f);
  EXPECT_TRUE(SamePixels(*plain, *viaMatrix));
}

TEST(MatrixDrawing, QuarterTurnMatchesRotatedDrawing) {
  const auto source = MakeImage(6, 4, UniquePixel);
  const auto viaMatrix = MakeFilled(16, 16, 0);
  const auto rotated = MakeFilled(16, 16, 0);
  Graphics(viaMatrix.get())
      .DrawImageMatrix(source.get(), Matrix3::Rotation(std::numbers::pi_v<float> / 2), 8, 8);
  // The pivot (3, 2) is the centre of the 6x4 source, and drawing at (5, 6) puts it at (8, 8), the
  // point the matrix draw centres on. Both quarter turns must therefore yield identical pixels.
  Graphics(rotated.get()).DrawImageRotated(source.get(), 5, 6, std::numbers::pi / 2, 3, 2);
  EXPECT_TRUE(SamePixels(*viaMatrix, *rotated));
}

TEST(TexturedTriangles, VertexColoursTintAndTranslationApplies) {
  const auto source = MakeFilled(2, 2, 0xFFFFFFFF);
  MemoryImage destination(8, 8);
  Graphics g(&destination);
  g.Translate(2, 2);
  const Color red{255, 0, 0, 255};
  // After the (2, 2) translation the corners are (1.5, 1.5), (5.5, 1.5) and (1.5, 5.5). Texture
  // coordinates 0 to 1 span the whole 2x2 white source.
  g.DrawTexturedTriangle(source.get(), TriVertex{-0.5f, -0.5f, 0, 0, red}, TriVertex{3.5f, -0.5f, 1, 0, red},
                         TriVertex{-0.5f, 3.5f, 0, 1, red});
  // Red tint on white: 255 x (255 x 255 / 256) / 256 = 253 red, nothing else.
  EXPECT_EQ(destination.GetPixel(2, 2), 0xFFFD0000u);
  // The centre of (1, 2) sits at x = 1.5, on the left edge, and is left unpainted. The centre of
  // (5, 5) lies beyond the long edge, where x + y = 7.
  EXPECT_EQ(destination.GetPixel(1, 2), 0u);
  EXPECT_EQ(destination.GetPixel(5, 5), 0u);
}

}  // namespace
}  // namespace Quor
