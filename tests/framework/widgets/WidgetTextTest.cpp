/*
 * Checks the text and number painting helpers of Widget on a 100 by 40 memory canvas with a
 * fixed-width test font. A centred line returns the rectangle it painted, a shadowed line returns
 * the area of text and shadow together, and a number is copied digit by digit from cells of an
 * image strip. The fixture gives the Graphics its font before each test runs.
 */
#include <gtest/gtest.h>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "tests/framework/graphics/TestImages.h"
#include "tests/framework/widgets/FixedFont.h"

namespace Quor {
namespace {

class WidgetTextTest : public ::testing::Test {
 protected:
  WidgetTextTest() {
    widget.SetBounds(0, 0, 100, 40);
    g.SetFont(&font);
  }

  MemoryImage canvas{100, 40};
  Graphics g{&canvas};
  Testing::FixedFont font;
  Widget widget;
};

TEST_F(WidgetTextTest, CentredLineReturnsItsRectangle) {
  g.SetColour(Color{255, 0, 0, 255});
  // With this font three characters are 30 wide, so the line starts at (100 - 30) / 2 = 35 and its
  // first pixel is the red of the current colour.
  EXPECT_EQ(widget.PaintCentredLine(g, 20, u"abc"), (Rect{35, 10, 30, 14}));
  EXPECT_EQ(canvas.GetPixel(35, 10), 0xFFFF0000u);
  EXPECT_EQ(canvas.GetPixel(34, 10), 0u);
  Graphics noFont(&canvas);
  // A Graphics with no font paints nothing and returns an empty rectangle.
  EXPECT_EQ(widget.PaintCentredLine(noFont, 20, u"abc"), Rect{});
}

TEST_F(WidgetTextTest, CentredLineWithShadowDrawsTheShadowFirstAndCoversBoth) {
  const Rect covered =
      widget.PaintCentredLine(g, 20, u"ab", Color{255, 0, 0, 255}, Color{0, 0, 255, 255}, Point{3, 2});
  // Two characters are 20 wide and start at (100 - 20) / 2 = 40; the shadow offset of {3, 2} grows
  // the covered area to 23 by 16.
  EXPECT_EQ(covered, (Rect{40, 10, 23, 16}));
  EXPECT_EQ(canvas.GetPixel(40, 10), 0xFFFF0000u) << "the text lies over its shadow";
  EXPECT_EQ(canvas.GetPixel(49, 21), 0xFF0000FFu) << "the shadow shows below and to the right";
}

TEST_F(WidgetTextTest, NumbersAreDrawnDigitByDigitFromTheStrip) {
  // Cell d of the strip (4 wide, 2 high) is filled with the grey 10 * d.
  const auto strip = testing::MakeImage(40, 2, [](int32_t px, int32_t) {
    // px / 4 picks the cell, so pixels 12 to 15 hold digit 3 and are grey 30 in every colour
    // channel.
    const uint32_t grey = static_cast<uint32_t>(px / 4) * 10;
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
  });
  // Digits are 4 wide with 2 pixels between them, so 3, 0 and 7 start at x 1, 7 and 13 on row 5.
  widget.PaintNumberFromStrip(g, 307, 1, 5, strip.get(), 2);
  const auto greyAt = [this](int32_t px) { return canvas.GetPixel(px, 5) & 0xFFu; };
  EXPECT_EQ(greyAt(1), 30u);
  EXPECT_EQ(greyAt(4), 30u);
  EXPECT_EQ(canvas.GetPixel(5, 5), 0u) << "the spacing after a digit";
  EXPECT_EQ(greyAt(7), 0u);
  // The digit 0 is opaque black, not left blank.
  EXPECT_EQ(canvas.GetPixel(7, 5) >> 24, 0xFFu);
  EXPECT_EQ(greyAt(13), 70u);
  EXPECT_EQ(canvas.GetPixel(17, 5), 0u);
}

}  // namespace
}  // namespace Quor
