/*
 * Tests how Graphics clips drawing and keeps its state, and checks the pixel-coverage rules of its
 * lines, outlines and polygons. A parameterised fixture draws a 4x4 source at several placements
 * around a fixed clip, plainly and mirrored, and compares every destination pixel with the
 * expected source pixel or zero. Further tests trace SetClipRect and ClipRect through a
 * translation and check that PushState and PopState restore state per object. They also feed bad
 * sizes, NaNs and huge values, which must leave the image untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeBackBuffer;
using testing::MakeImage;
using testing::UniquePixel;

// name labels the generated test, and x and y are where the source's top-left corner lands in
// destination pixels.
struct Placement {
  const char* name;
  int x;
  int y;
};

// A 4x4 image drawn across each edge of the clip (2, 2, 5, 5), inside it, and outside it entirely.
const Placement kPlacements[] = {
    {"AcrossLeft", 0, 3},   {"AcrossRight", 5, 3},  {"AcrossTop", 3, 0},
    {"AcrossBottom", 3, 5}, {"Inside", 2, 2},       {"Covering", 1, 1},
    {"OutsideLeft", -4, 3}, {"OutsideBelow", 3, 7}, {"AcrossImageEdge", 8, -2},
};

class ClippedDrawing : public ::testing::TestWithParam<Placement> {
 protected:
  // Covers destination columns and rows 2 through 6.
  static constexpr Rect kClip{2, 2, 5, 5};

  // Every destination pixel is either untouched (0) or the source pixel that lands on it.
  template <class SourceX>
  void ExpectClippedCopy(const MemoryImage& destination, const Placement& at, SourceX sourceX) {
    const Rect drawn{at.x, at.y, 4, 4};
    for (int32_t y = 0; y < destination.height; ++y) {
      for (int32_t x = 0; x < destination.width; ++x) {
        const bool visible = kClip.Contains(x, y) && drawn.Contains(x, y);
        const uint32_t expected = visible ? UniquePixel(sourceX(x - at.x), y - at.y) : 0;
        ASSERT_EQ(destination.GetPixel(x, y), expected) << "pixel " << x << "," << y;
      }
    }
  }
};

// The image is drawn into a DDImage here and into a MemoryImage in the fill test.
TEST_P(ClippedDrawing, ImagesShowOnlyInsideTheClip) {
  const Placement& at = GetParam();
  const auto source = MakeImage(4, 4, UniquePixel);
  // The clip is given relative to a translation, and the drawing is too.
  for (bool mirrored : {false, true}) {
    DDImage destination;
    destination.Create(10, 10);
    Graphics g(&destination);
    // Translating first moves the clip too: ClipRect(1, 1, 5, 5) under a (1, 1) translation lands
    // at (2, 2, 5, 5), and drawing at at.x - 1 lands at at.x.
    g.Translate(1, 1);
    g.ClipRect(kClip.x - 1, kClip.y - 1, kClip.width, kClip.height);
    if (mirrored) {
      g.DrawImageMirrored(source.get(), at.x - 1, at.y - 1, source->GetBounds());
      ExpectClippedCopy(destination, at, [](int32_t column) { return 3 - column; });
    } else {
      g.DrawImage(source.get(), at.x - 1, at.y - 1);
      ExpectClippedCopy(destination, at, [](int32_t column) { return column; });
    }
  }
}

TEST_P(ClippedDrawing, FillsShowOnlyInsideTheClip) {
  const Placement& at = GetParam();
  MemoryImage destination(10, 10);
  Graphics g(&destination);
  g.SetClipRect(kClip);
  g.SetColour(Color::FromARGB(0xFF00FF00));
  g.FillRect(at.x, at.y, 4, 4);
  const Rect drawn{at.x, at.y, 4, 4};
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const bool visible = kClip.Contains(x, y) && drawn.Contains(x, y);
      ASSERT_EQ(destination.GetPixel(x, y), visible ? 0xFF00FF00u : 0u) << x << "," << y;
    }
  }
}

// Each generated test takes its Placement's name as its suffix.
INSTANTIATE_TEST_SUITE_P(Edges, ClippedDrawing, ::testing::ValuesIn(kPlacements),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Traced: SetClipRect(-10, -10, 100, 100) after Translate(2, 3) drops the earlier 5x5 clip and is
// cut only to the 20x10 image. SetClipRect(1, 1, 4, 4) becomes (3, 4, 4, 4). ClipRect(2, 0, 10, 2)
// becomes (4, 3, 10, 2) and is intersected with the current clip, giving (4, 4, 3, 1).
TEST(GraphicsClip, SetClipRectReplacesAndStaysInsideTheImage) {
  MemoryImage destination(20, 10);
  Graphics g(&destination);
  g.ClipRect(0, 0, 5, 5);
  g.Translate(2, 3);
  g.SetClipRect(-10, -10, 100, 100);
  EXPECT_EQ(g.clipRect, (Rect{0, 0, 20, 10}));
  g.SetClipRect(1, 1, 4, 4);
  EXPECT_EQ(g.clipRect, (Rect{3, 4, 4, 4}));
  g.ClipRect(2, 0, 10, 2);
  EXPECT_EQ(g.clipRect, (Rect{4, 4, 3, 1}));
}

// The copy is made after PushState but gets no saved states of its own. Its PopState changes
// nothing, so transX stays 3. The original pops back to no translation, the full-image clip and a
// black colour. A second pop, with nothing left on the stack, leaves the state as it is.
TEST(GraphicsClip, PushAndPopRestoreStateButCopiesDoNotShareTheStack) {
  MemoryImage destination(10, 10);
  Graphics g(&destination);
  g.PushState();
  g.Translate(3, 4);
  g.ClipRect(0, 0, 2, 2);
  g.SetColour(Color::White());
  Graphics copy(g);
  copy.PopState();
  EXPECT_EQ(copy.transX, 3);
  g.PopState();
  EXPECT_EQ(g.transX, 0);
  EXPECT_EQ(g.clipRect, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(g.GetColour(), Color::Black());
  g.PopState();
  EXPECT_EQ(g.transY, 0);
}

// With no image the clip is empty, so the fill and the draw have nowhere to land.
TEST(GraphicsClip, ContextWithoutImageDrawsNothing) {
  Graphics g;
  const auto source = MakeImage(4, 4, UniquePixel);
  g.SetColour(Color::White());
  g.FillRect(0, 0, 10, 10);
  g.DrawImage(source.get(), 0, 0);
  EXPECT_TRUE(g.clipRect.IsEmpty());
}

// Covers negative and zero sizes, NaN and 3e9 coordinates, a huge scaling matrix, and a degenerate
// triangle and polygon. After all of them every pixel must still be zero and GuardIntact must
// hold.
TEST(GraphicsClip, BadInputDrawsNothingAndNeverWritesOutside) {
  MemoryImage destination(10, 10);
  const auto source = MakeImage(4, 4, UniquePixel);
  Graphics g(&destination);
  g.SetColour(Color::White());
  const float huge = 3e9f;
  const float notANumber = std::nanf("");
  g.DrawImage(nullptr, 0, 0);
  g.FillRect(2, 2, -5, 3);
  g.DrawRect(2, 2, -1, -1);
  g.DrawImageStretched(source.get(), 0, 0, -8, 8);
  g.DrawImageStretched(source.get(), 0, 0, 0, 8);
  g.DrawImageRotatedF(source.get(), notANumber, 0, 1.0, 0, 0);
  g.DrawImageRotatedF(source.get(), 0, 0, std::nan(""), 0, 0);
  g.DrawImageRotatedF(source.get(), huge, -huge, 1.0, huge, 0);
  g.DrawImageF(source.get(), notANumber, huge);
  g.DrawLineSmooth(notANumber, 0, 5, 5);
  g.DrawImageMatrix(source.get(), Matrix3::Scaling(huge, huge), 5, 5);
  g.DrawTexturedTriangle(source.get(), TriVertex{notANumber, 0, 0, 0}, TriVertex{5, 0, 1, 0},
                         TriVertex{0, 5, 0, 1});
  g.DrawImageBox(source.get(), Rect{0, 0, -3, 40});
  const Point degenerate[] = {{0, 0}, {0, 0}, {0, 0}};
  g.FillPolygon(degenerate);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(destination.GetPixel(x, y), 0u) << x << "," << y;
  }
  EXPECT_TRUE(destination.GuardIntact());

  // A short pixel buffer is padded with transparent pixels.
  const uint32_t three[] = {1, 2, 3};
  MemoryImage padded;
  padded.SetBits(three, 2, 2);
  EXPECT_EQ(padded.GetPixel(1, 1), 0u);
  EXPECT_EQ(padded.GetPixel(0, 1), 3u);
}

// On the 4x4 source, each source rectangle reaches outside it: (2, 2, 3, 2) ends at x 5, (-1, 0,
// 2, 2) starts at x -1 and (0, 0, 5, 4) is 5 wide. The test expects each draw skipped entirely
// rather than cut down.
TEST(GraphicsClip, SourceRectangleOutsideTheImageDrawsNothing) {
  MemoryImage destination(10, 10);
  const auto source = MakeImage(4, 4, UniquePixel);
  Graphics g(&destination);
  g.DrawImage(source.get(), 0, 0, Rect{2, 2, 3, 2});
  g.DrawImageStretched(source.get(), Rect{0, 0, 8, 8}, Rect{-1, 0, 2, 2});
  g.DrawImageRotated(source.get(), 0, 0, 0.5, 1, 1, Rect{0, 0, 5, 4});
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(destination.GetPixel(x, y), 0u);
  }
}

// Translucent so that a pixel drawn twice would show.
TEST(GraphicsShapes, DrawRectCoversOneMorePixelEachWayAndEachOnce) {
  // Half-white at alpha 128 over opaque black gives 0xFF7F7F7F once; a pixel blended twice would
  // come out lighter. The 20x6 clip removes the lower part of the outline, including two corners.
  for (const Rect clip : {Rect{0, 0, 20, 20}, Rect{0, 0, 20, 6}}) {
    const auto destination = MakeBackBuffer(20, 20, 0xFF000000);
    Graphics g(destination.get());
    g.SetClipRect(clip);
    g.SetColour(Color{255, 255, 255, 128});
    g.DrawRect(0, 0, 10, 10);
    for (int32_t y = 0; y < 20; ++y) {
      for (int32_t x = 0; x < 20; ++x) {
        // A 10x10 DrawRect covers columns and rows 0 through 10, eleven pixels each way.
        const bool onOutline = (x <= 10 && y <= 10) && (x == 0 || x == 10 || y == 0 || y == 10);
        const bool expected = onOutline && clip.Contains(x, y);
        ASSERT_EQ(destination->GetPixel(x, y), expected ? 0xFF7F7F7Fu : 0xFF000000u) << x << "," << y;
      }
    }
  }
}

// The horizontal line is aimed at x 40 but must stop at x 9, the last column in the clip. The
// vertical line must include its end at y 2.
TEST(GraphicsShapes, LinesIncludeBothEndsAndStopAtTheLastPixelInside) {
  MemoryImage destination(20, 10);
  Graphics g(&destination);
  g.SetColour(Color::White());
  g.ClipRect(0, 0, 10, 10);
  g.DrawLine(2, 5, 40, 5);
  g.DrawLine(3, 0, 3, 2);
  for (int32_t x = 0; x < 20; ++x) {
    EXPECT_EQ(destination.GetPixel(x, 5), x >= 2 && x < 10 ? 0xFFFFFFFFu : 0u) << x;
  }
  for (int32_t y = 0; y < 4; ++y) EXPECT_EQ(destination.GetPixel(3, y), y <= 2 ? 0xFFFFFFFFu : 0u) << y;
}

// Requiring more than ten lit pixels keeps the test from passing when nothing is drawn at all.
TEST(GraphicsShapes, SmoothLinesStayInsideTheClip) {
  MemoryImage destination(20, 20);
  Graphics g(&destination);
  g.SetColour(Color::White());
  g.ClipRect(5, 5, 10, 10);
  g.DrawLineSmooth(0, 0, 19, 13.5f);
  g.DrawLineSmooth(7.5f, 0, 7.5f, 19);
  int drawn = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      if (destination.GetPixel(x, y) == 0) continue;
      ++drawn;
      ASSERT_TRUE((Rect{5, 5, 10, 10}.Contains(x, y))) << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 10);
}

// The right-angled triangle is drawn under a (2, 2) translation, so its corner lands at pixel (2,
// 2).
TEST(GraphicsShapes, PolygonsFillPixelsWhoseCentresAreInside) {
  MemoryImage destination(14, 14);
  Graphics g(&destination);
  g.SetColour(Color::White());
  g.Translate(2, 2);
  const Point triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  g.FillPolygon(triangle);
  for (int32_t y = 0; y < 14; ++y) {
    for (int32_t x = 0; x < 14; ++x) {
      // Centre (x + 0.5, y + 0.5) - (2, 2) inside x + y < 10.
      const bool inside = x >= 2 && y >= 2 && (x - 2) + (y - 2) + 1 < 10;
      ASSERT_EQ(destination.GetPixel(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
    }
  }
}

// Pixel (9, 9) stays clear because its centre (9.5, 9.5) lies outside the square from 0 to 9.
TEST(GraphicsShapes, PolygonsUseTheEvenOddRule) {
  MemoryImage destination(10, 10);
  Graphics g(&destination);
  g.SetColour(Color::White());
  // An outer square and an inner square traced as one outline: the inner one is a hole.
  const Point outline[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}, {3, 3}, {3, 6}, {6, 6}, {6, 3}, {3, 3}};
  g.FillPolygon(outline);
  EXPECT_EQ(destination.GetPixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(destination.GetPixel(4, 4), 0u);
  EXPECT_EQ(destination.GetPixel(8, 8), 0xFFFFFFFFu);
  EXPECT_EQ(destination.GetPixel(9, 9), 0u);
}

}  // namespace
}  // namespace Quor
