/*
 * Tests ImageFont, built from a descriptor script and a glyph strip. It covers measuring with
 * widths, kerning and spacing, metrics combined across active layers, layers switched by tags and
 * point size, scaling, offsets, colours, draw order, draw modes, clipping and extreme input. Each
 * test appends commands to kBaseFont through MakeFont, which fails the test if the script does not
 * load. Drawing checks render onto a black back buffer and then look for solid glyph blocks with
 * BlockAt, or count pixels, at the positions the script's numbers imply.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/platform/Utf.h"
#include "tests/framework/graphics/FontTestSupport.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeBackBuffer;
using testing::MakeGlyphStrip;
using testing::RowOf;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Glyphs of 4 x 6 pixels: A red, B green, V blue, "." white; a blank is 3 wide without a picture.
const std::u16string kBaseFont =
    u"CreateLayer Main;"
    u"LayerSetImage Main 'glyphs';"
    u"LayerSetImageMap Main ('A' 'B' 'V' '.') ((0 0 4 6) (4 0 4 6) (8 0 4 6) (12 0 4 6));"
    u"LayerSetCharWidths Main ('A' 'B' 'V' '.' ' ') (5 6 7 5 3);"
    u"LayerSetAscent Main 6;";

// Every font gets the same four coloured 4x6 glyphs, and the extra commands run after the base
// script. On a load error the EXPECT prints the loader's text, but the font is still returned.
ImageFont MakeFont(const std::u16string& extra) {
  ImageFont font(MakeGlyphStrip({kRed, kGreen, kBlue, kWhite}, 4, 6), kBaseFont + extra);
  EXPECT_TRUE(font.GetFontData().IsLoaded()) << ToUtf8(font.GetFontData().GetErrorText());
  return font;
}

// Whether the block [x, x + w) x [y, y + h) is all `pixel` and the pixels around it are not.
bool BlockAt(const MemoryImage& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t pixel) {
  // The scan includes a one-pixel border, so a block that is shifted or one pixel too big also
  // fails.
  for (int32_t py = y - 1; py <= y + h; ++py) {
    for (int32_t px = x - 1; px <= x + w; ++px) {
      const bool inside = px >= x && px < x + w && py >= y && py < y + h;
      if ((image.GetPixel(px, py) == pixel) != inside) return false;
    }
  }
  return true;
}

int32_t CountPixels(const MemoryImage& image, uint32_t pixel) {
  int32_t count = 0;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) count += image.GetPixel(x, y) == pixel ? 1 : 0;
  }
  return count;
}

TEST(ImageFontMeasuring, KerningJoinsACharacterToTheNextAndTheLastGetsNoSpacing) {
  ImageFont font = MakeFont(u"LayerSetKerningPairs Main ('AV') (-2); LayerSetSpacing Main 1;");
  EXPECT_EQ(font.StringWidth(u"A"), 5);
  EXPECT_EQ(font.StringWidth(u"AV"), 5 - 2 + 1 + 7);
  // No kerning pair is set for VA, so only the spacing of 1 goes between the two characters.
  EXPECT_EQ(font.StringWidth(u"VA"), 7 + 1 + 5);
  EXPECT_EQ(font.StringWidth(u"AVA"), (5 - 2 + 1) + (7 + 1) + 5);
  EXPECT_EQ(font.CharWidth(u'V'), 7);
  EXPECT_EQ(font.CharWidthKern(u'V', u'A'), 7 - 2 + 1);
  // A next character of 0 means nothing follows, so neither kerning nor spacing is added.
  EXPECT_EQ(font.CharWidthKern(u'V', 0), 7);
  // A character the font lacks takes no room.
  EXPECT_EQ(font.StringWidth(u"AQ"), 5 + 1);

  // Drawing advances exactly as measuring does.
  const auto canvas = MakeBackBuffer(16, 6, kBlack);
  Graphics g(canvas.get());
  font.DrawString(g, 0, 6, u"AV", Color::White(), g.clipRect);
  // A draws at 0 and V starts at 5 - 2 + 1 = 4, right after A's 4-pixel picture.
  EXPECT_TRUE(BlockAt(*canvas, 0, 0, 4, 6, kRed));
  EXPECT_TRUE(BlockAt(*canvas, 4, 0, 4, 6, kBlue));
}

TEST(ImageFontMeasuring, TheCharacterMapTranslatesBeforeLookup) {
  ImageFont font = MakeFont(u"SetCharMap ('a' 'v') ('A' 'V');");
  // The map applies before both width lookup and drawing, so a and v measure and draw as A and V.
  EXPECT_EQ(font.StringWidth(u"av"), 5 + 7);
  const auto canvas = MakeBackBuffer(8, 6, kBlack);
  Graphics g(canvas.get());
  font.DrawString(g, 0, 6, u"a", Color::White(), g.clipRect);
  EXPECT_TRUE(BlockAt(*canvas, 0, 0, 4, 6, kRed));
}

TEST(ImageFontMeasuring, MetricsComeFromTheActiveLayers) {
  ImageFont font = MakeFont(
      u"LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main 1;"
      u"CreateLayer Tall; LayerSetImage Tall 'glyphs'; LayerSetCharOffsets Tall ('A') ((0 4));"
      u"LayerSetImageMap Tall ('A') ((0 0 4 6)); LayerSetAscent Tall 8; LayerSetAscentPadding Tall 1;"
      u"LayerSetLineSpacingOffset Tall 3; LayerRequireTags Tall ('tall');");
  EXPECT_EQ(font.GetAscent(), 6);
  EXPECT_EQ(font.GetAscentMargin(), 2);
  EXPECT_EQ(font.GetHeight(), 6);
  // Line spacing is the height plus the line spacing offset: 6 + 1 = 7.
  EXPECT_EQ(font.GetLineSpacing(), 7);
  // Tall requires this tag, so it joins the active layers only after AddTag.
  font.AddTag(u"tall");
  // Ascent, height and line spacing offset are the largest among the layers, the margin the smallest.
  EXPECT_EQ(font.GetAscent(), 8);
  EXPECT_EQ(font.GetAscentMargin(), 1);
  // Height is ascent plus descent, 8 + 2 = 10. Line spacing adds the larger offset, 10 + 3 = 13.
  EXPECT_EQ(font.GetHeight(), 10);
  EXPECT_EQ(font.GetDescent(), 2);
  EXPECT_EQ(font.GetLineSpacing(), 13);
}

TEST(ImageFontLayers, APointRangeBoundsTheSizesALayerDrawsAt) {
  ImageFont font = MakeFont(u"LayerPointRange Main 10 20; SetDefaultPointSize 20;");
  EXPECT_EQ(font.GetPointSize(), 20);
  EXPECT_EQ(font.GetDefaultPointSize(), 20);
  const std::pair<int32_t, int32_t> widthAtSize[] = {{9, 0}, {10, 5}, {20, 5}, {21, 0}};
  for (const auto& [size, width] : widthAtSize) {
    font.SetPointSize(size);
    // The range 10 to 20 includes both ends. Outside it the only layer is inactive, so A measures
    // 0.
    EXPECT_EQ(font.StringWidth(u"A"), width) << "at point size " << size;
  }
}

TEST(ImageFontLayers, TagsSwitchLayersOnAndOff) {
  ImageFont font = MakeFont(
      u"CreateLayerFrom Heavy Main; LayerSetCharWidths Heavy ('A') (8); LayerRequireTags Heavy ('BOLD');"
      u"LayerExcludeTags Main ('Bold');");
  EXPECT_EQ(font.StringWidth(u"A"), 5);
  EXPECT_TRUE(font.AddTag(u"bold"));
  // Tags compare without regard to case. BOLD is already present as bold, so AddTag reports false,
  // and HasTag finds Bold.
  EXPECT_FALSE(font.AddTag(u"BOLD"));
  EXPECT_TRUE(font.HasTag(u"Bold"));
  // With the tag set, Heavy is active and Main, which excludes that tag, is not, so A measures
  // Heavy's 8.
  EXPECT_EQ(font.StringWidth(u"A"), 8);
  EXPECT_TRUE(font.RemoveTag(u"bold"));
  EXPECT_FALSE(font.RemoveTag(u"bold"));
  EXPECT_EQ(font.StringWidth(u"A"), 5);

  // A copy keeps its own rendition.
  const std::unique_ptr<Font> copy = font.Duplicate();
  font.AddTag(u"bold");
  EXPECT_EQ(copy->StringWidth(u"A"), 5);
  EXPECT_EQ(font.StringWidth(u"A"), 8);
}

TEST(ImageFontLayers, ALayerMadeForAnotherSizeOrAScaledFontIsScaled) {
  ImageFont font = MakeFont(u"SetDefaultPointSize 10; LayerSetPointSize Main 10; LayerSetOffset Main (1 0);");
  struct Case {
    int32_t pointSize;
    double scale;
    // Twice the expected factor, which keeps half-size cases in integers. The factor is point size
    // / 10 x scale.
    int32_t factorTimes2;
  };
  const Case cases[] = {{10, 1.0, 2}, {20, 1.0, 4}, {10, 2.0, 4}, {10, 0.5, 1}, {5, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "point size " << c.pointSize << ", scale " << c.scale);
    font.SetPointSize(c.pointSize);
    font.SetScale(c.scale);
    // At factor 1/2, scaled(5) is 5 x 1 / 2 = 2 by integer division, the rounding expected of the
    // font's scaled values.
    const auto scaled = [&c](int32_t value) { return value * c.factorTimes2 / 2; };
    EXPECT_EQ(font.StringWidth(u"AB"), scaled(5) + scaled(6));
    EXPECT_EQ(font.GetAscent(), scaled(6));
    const auto canvas = MakeBackBuffer(40, 30, kBlack);
    Graphics g(canvas.get());
    font.DrawString(g, 2, 20, u"AB", Color::White(), g.clipRect);
    // The layer offset (1, 0) and the ascent scale along with the glyphs. A's block starts
    // scaled(1) right of x and scaled(6) above the baseline, and B follows after A's scaled width.
    EXPECT_TRUE(BlockAt(*canvas, 2 + scaled(1), 20 - scaled(6), scaled(4), scaled(6), kRed));
    EXPECT_TRUE(BlockAt(*canvas, 2 + scaled(5) + scaled(1), 20 - scaled(6), scaled(4), scaled(6), kGreen));
  }
}

TEST(ImageFontDrawing, GlyphsHangFromTheBaselineByAscentAndOffsets) {
  ImageFont font = MakeFont(u"LayerSetOffset Main (1 -1); LayerSetCharOffsets Main ('B') ((0 2));");
  const auto canvas = MakeBackBuffer(40, 40, kBlack);
  Graphics g(canvas.get());
  g.Translate(3, 4);
  g.SetFont(&font);
  g.SetColour(Color::White());
  g.DrawString(u"AB", 10, 20);
  // For A, x = translation 3 + drawing x 10 + layer offset 1, and top = 4 + baseline 20 - ascent 6
  // - 1 from the layer's y offset. B starts after A's width of 5 and drops a further 2 from its
  // own offset.
  EXPECT_TRUE(BlockAt(*canvas, 3 + 10 + 1, 4 + 20 - 6 - 1, 4, 6, kRed));
  EXPECT_TRUE(BlockAt(*canvas, 3 + 15 + 1, 4 + 20 - 6 - 1 + 2, 4, 6, kGreen));

  // Whole-pixel float positions land where the integer ones do.
  const auto other = MakeBackBuffer(40, 40, kBlack);
  Graphics h(other.get());
  h.Translate(3, 4);
  h.SetFont(&font);
  h.SetColour(Color::White());
  h.DrawStringF(u"AB", 10.0f, 20.0f);
  for (int32_t y = 0; y < 40; ++y) EXPECT_EQ(RowOf(*other, y), RowOf(*canvas, y)) << "row " << y;
}

TEST(ImageFontDrawing, LayerColoursScaleAndAddToTheContextColour) {
  ImageFont font = MakeFont(u"LayerSetColorMult Main (255 128 0 255); LayerSetColorAdd Main (0 0 64 0);");
  const auto canvas = MakeBackBuffer(8, 6, kBlack);
  Graphics g(canvas.get());
  font.DrawString(g, 0, 6, u".", Color{200, 100, 50, 255}, g.clipRect);
  // The white glyph drawn in (200, 100 x 128 / 255, 0 + 64); tinted drawing rounds down by a step or two.
  const Color drawn = Color::FromARGB(canvas->GetPixel(1, 1));
  EXPECT_NEAR(drawn.red, 200, 2);
  EXPECT_NEAR(drawn.green, 50, 2);
  EXPECT_NEAR(drawn.blue, 64, 2);
}

TEST(ImageFontDrawing, DrawingOrdersDecideWhichLayerIsOnTop) {
  // Fill (red) is made first; Shadow is its copy in blue, one pixel down and right.
  const std::u16string layers =
      u"CreateLayerFrom Shadow Main; LayerSetImageMap Shadow ('A') ((8 0 4 6)); LayerSetOffset Shadow (1 1);";
  struct Case {
    const char16_t* orders;
    uint32_t overlap;
  };
  // Higher orders draw later and end up on top. With no orders, the later-made Shadow covers the
  // overlap. A base order of -1 puts Shadow underneath. A character order of 1 lifts Main's A
  // above Shadow's unchanged order, and a base order of 200 lifts Shadow above that again.
  const Case cases[] = {
      {u"", kBlue},
      {u"LayerSetBaseOrder Shadow -1;", kRed},
      {u"LayerSetCharOrders Main ('A') (1);", kRed},
      {u"LayerSetCharOrders Main ('A') (1); LayerSetBaseOrder Shadow 200;", kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.orders));
    ImageFont font = MakeFont(layers + c.orders);
    const auto canvas = MakeBackBuffer(8, 8, kBlack);
    Graphics g(canvas.get());
    font.DrawString(g, 0, 6, u"A", Color::White(), g.clipRect);
    // (0, 0) lies only under Main's A and (4, 6) only under the shadow, so those two pixels never
    // depend on order.
    EXPECT_EQ(canvas->GetPixel(0, 0), kRed);
    EXPECT_EQ(canvas->GetPixel(2, 2), c.overlap);
    EXPECT_EQ(canvas->GetPixel(4, 6), kBlue);
  }
}

TEST(ImageFontDrawing, ALayerDrawModeAppliesToItsGlyphsOnly) {
  ImageFont font = MakeFont(u"LayerSetDrawMode Main 1;");
  const auto canvas = MakeBackBuffer(8, 6, 0xFF204060);
  Graphics g(canvas.get());
  const Rect clip = g.clipRect;
  font.DrawString(g, 0, 6, u"A", Color::White(), clip);
  // The red glyph leaves the background's green and blue as they were and sets red to full.
  EXPECT_EQ(canvas->GetPixel(1, 1), 0xFFFF4060u);
  // The context gets its own state back.
  EXPECT_EQ(g.GetDrawMode(), Graphics::kDrawModeNormal);
  EXPECT_EQ(g.GetColour(), Color::Black());
  EXPECT_FALSE(g.GetColourizeImages());
  EXPECT_EQ(g.clipRect, clip);
}

TEST(ImageFontDrawing, GlyphsStayInsideTheClip) {
  ImageFont font = MakeFont(u"");
  const auto canvas = MakeBackBuffer(16, 6, kBlack);
  Graphics g(canvas.get());
  // The clip is passed with the call, not set on the context. It is 6 wide, so B, which starts at
  // 5, keeps only its first column.
  font.DrawString(g, 0, 6, u"AB", Color::White(), Rect{0, 0, 6, 6});
  EXPECT_EQ(canvas->GetPixel(3, 0), kRed);
  EXPECT_EQ(canvas->GetPixel(5, 0), kGreen);
  EXPECT_EQ(canvas->GetPixel(6, 0), kBlack);
}

TEST(ImageFontDrawing, OneStringQueuesAtMost4096Glyphs) {
  ImageFont font(MakeGlyphStrip({kWhite}, 1, 1),
                 u"CreateLayer L; LayerSetImage L 'x'; LayerSetImageMap L ('.') ((0 0 1 1));"
                 u"LayerSetCharWidths L ('.') (1); LayerSetAscent L 1;");
  const auto canvas = MakeBackBuffer(5000, 1, kBlack);
  Graphics g(canvas.get());
  font.DrawString(g, 0, 1, std::u16string(5000, u'.'), Color::White(), g.clipRect);
  // Only the first 4096 glyphs are drawn, covering pixels 0 to 4095. Measuring has no such cap and
  // counts all 5000.
  EXPECT_EQ(CountPixels(*canvas, kWhite), 4096);
  EXPECT_EQ(canvas->GetPixel(4095, 0), kWhite);
  EXPECT_EQ(font.StringWidth(std::u16string(5000, u'.')), 5000);
}

TEST(ImageFontDrawing, ExtremeDescriptorValuesNeitherCrashNorWrap) {
  ImageFont font = MakeFont(
      u"LayerSetCharWidths Main ('A' 'B') (2147483647 2147483647); LayerSetSpacing Main 2147483647;"
      u"LayerSetCharOffsets Main ('A') ((-2147483648 2147483647)); LayerSetCharOrders Main ('A') "
      u"(2147483647);"
      u"LayerSetBaseOrder Main 2147483647; LayerSetKerningPairs Main ('AB') (2147483647);"
      u"LayerSetOffset Main (2147483647 -2147483648); LayerSetAscent Main -2147483648;");
  // These widths, spacing and kerning add up far beyond the int32 range, yet the measured width
  // stays at the int32 maximum.
  EXPECT_EQ(font.StringWidth(u"ABAB"), 2147483647);
  const auto canvas = MakeBackBuffer(8, 8, kBlack);
  Graphics g(canvas.get());
  // These draws only have to return. No pixels are checked.
  font.DrawString(g, 0, 6, u"ABAB", Color::White(), g.clipRect);
  font.DrawStringF(g, 0, 6, u"ABAB", Color::White(), g.clipRect);
  // Scaled far beyond any screen, the layer measures but has no picture to draw from.
  ImageFont huge = MakeFont(u"LayerSetPointSize Main 1;");
  huge.SetPointSize(1000000);
  // The layer was made for size 1, so at 1000000 it scales A's width of 5 to 5000000.
  EXPECT_EQ(huge.StringWidth(u"A"), 5000000);
  huge.DrawString(g, 0, 6, u"A", Color::White(), g.clipRect);
  EXPECT_EQ(canvas->GetPixel(0, 0), kBlack);
}

}  // namespace
}  // namespace Quor
