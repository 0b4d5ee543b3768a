#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Quor::Testing {

struct FixedFontMetrics {
  int32_t ascent = 10;
  int32_t ascentMargin = 0;
  int32_t height = 14;
  int32_t lineSpacingOffset = 0;
  int32_t advance = 10;
};

// A font with chosen metrics and one advance for every character. A glyph is a solid block from the
// ascent down to the baseline, one pixel narrower than the advance (blanks draw nothing), so tests
// can find text by its pixels.
class FixedFont final : public Font {
 public:
  explicit FixedFont(const FixedFontMetrics& metrics = FixedFontMetrics{}) : advance(metrics.advance) {
    ascent = metrics.ascent;
    ascentMargin = metrics.ascentMargin;
    height = metrics.height;
    lineSpacingOffset = metrics.lineSpacingOffset;
  }

  int32_t StringWidth(std::u16string_view text) override {
    return static_cast<int32_t>(text.size()) * advance;
  }
  void DrawString(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                  const Rect&) override {
    const Color saved = g.GetColour();
    g.SetColour(colour);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u' ') g.FillRect(x + static_cast<int>(i) * advance, y - ascent, advance - 1, ascent);
    }
    g.SetColour(saved);
  }
  void DrawStringF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                   const Rect& clip) override {
    DrawString(g, static_cast<int>(x), static_cast<int>(y), text, colour, clip);
  }
  std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FixedFont>(*this); }

 private:
  int32_t advance;
};

}  // namespace Quor::Testing
