// Drawing a line of text: the per-frame cost of a label, a score or a dialog line, in a one-layer font
// and in a font with a shadow layer under its fill.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"

namespace {

// Each glyph is a 12x16 cell; Descriptor writes "12 16" into every image-map rect by hand, so
// these two must stay equal to those numbers.
constexpr int kGlyphWidth = 12;
constexpr int kGlyphHeight = 16;
constexpr char16_t kFirstChar = u' ';
// 95 characters starting at the space cover every printable ASCII code, space through '~'.
constexpr int kCharCount = 95;

// Printable ASCII, one glyph each: an opaque core with soft, partly transparent edges, like a
// smoothed letter, so the blend takes all three of its paths.
std::shared_ptr<Quor::MemoryImage> MakeGlyphs() {
  // The atlas is a single row of cells, 12 * 95 = 1140 pixels wide and 16 high.
  const int width = kGlyphWidth * kCharCount;
  std::vector<uint32_t> pixels(static_cast<size_t>(width * kGlyphHeight));
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      const int gx = x % kGlyphWidth;
      const int glyph = x / kGlyphWidth;
      // The stroke and edge columns and rows shift with the glyph index, so neighbouring glyphs
      // differ; a stroke wins over an edge where both hold.
      const bool stroke = gx == 2 + glyph % 5 || y == 3 + glyph % 9 || gx == 9 - glyph % 3;
      const bool edge = gx == 1 + glyph % 5 || gx == 3 + glyph % 5 || y == 2 + glyph % 9;
      const uint32_t alpha = stroke ? 255 : edge ? 96 : 0;
      // Colour bits are set only where alpha is nonzero, so fully transparent pixels are all zero.
      pixels[static_cast<size_t>(y * width + x)] = alpha << 24 | (alpha == 0 ? 0 : 0xF0E0D0u);
    }
  }
  auto image = std::make_shared<Quor::MemoryImage>();
  image->SetBits(pixels, width, kGlyphHeight);
  return image;
}

std::u16string Descriptor(bool withShadow) {
  std::u16string chars;
  std::u16string rects;
  std::u16string widths;
  for (int i = 0; i < kCharCount; ++i) {
    const auto c = static_cast<char16_t>(kFirstChar + i);
    // Quote and backslash sit inside single-quoted literals, so they get a leading backslash.
    const bool needsEscape = c == u'\'' || c == u'\\';
    chars += u"'" + std::u16string(needsEscape ? u"\\" : u"") + c + u"' ";
    // Cell i starts at x = i * 12 on the single row; for example, i = 2 gives "(24 0 12 16)".
    const std::string rect = "(" + std::to_string(i * kGlyphWidth) + " 0 12 16) ";
    // Widening char by char works because the text holds only ASCII digits, spaces and
    // parentheses.
    rects += std::u16string(rect.begin(), rect.end());
    // Every character advances 11 pixels, one less than its 12-pixel cell.
    widths += u"11 ";
  }
  std::u16string descriptor = u"Define Chars (" + chars +
                              u"); CreateLayer Main; LayerSetImage Main 'glyphs';"
                              u"LayerSetImageMap Main Chars (" +
                              rects + u"); LayerSetCharWidths Main Chars (" + widths +
                              u"); LayerSetAscent Main 13;";
  // The shadow copies the Main layer, moves one pixel right and down, is ordered before it and is
  // tinted black at alpha 160.
  if (withShadow) {
    descriptor +=
        u"CreateLayerFrom Shadow Main; LayerSetOffset Shadow (1 1); LayerSetBaseOrder Shadow -1;"
        u"LayerSetColorMult Shadow (0 0 0 160);";
  }
  return descriptor;
}

void DrawLine(benchmark::State& state, bool withShadow) {
  Quor::ImageFont font(MakeGlyphs(), Descriptor(withShadow));
  Quor::DDImage screen;
  screen.AttachBackBuffer(800, 600);
  Quor::Graphics g(&screen);
  g.SetFont(&font);
  g.SetColour(Quor::Color::White());
  // The text is 60 characters long, which gives the two benchmarks their names.
  const std::u16string text = u"Level 12: collect 40 red balls before the bees take them all";
  for (auto _ : state) {
    g.DrawString(text, 40, 300);
    // Without the clobber, the writes into the back buffer could be dropped as unused.
    benchmark::ClobberMemory();
  }
  // One item is one whole line; the label carries the character count for a per-glyph figure.
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(text.size()) + " characters");
}

void BM_DrawString60(benchmark::State& state) { DrawLine(state, false); }
void BM_DrawString60WithShadow(benchmark::State& state) { DrawLine(state, true); }

BENCHMARK(BM_DrawString60);
BENCHMARK(BM_DrawString60WithShadow);

}  // namespace
