#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"

namespace Quor {

class Graphics;

// A font as the drawing context uses it: metrics, measuring and drawing of wide text. Text is drawn
// with its baseline at the given y. Measuring may prepare cached data, so it is not const.
class Font {
 public:
  Font() = default;
  Font(const Font&) = default;
  Font& operator=(const Font&) = delete;
  virtual ~Font() = default;

  virtual int32_t GetAscent() { return ascent; }
  // Blank space inside the ascent, above the tallest glyphs.
  virtual int32_t GetAscentMargin() { return ascentMargin; }
  virtual int32_t GetDescent() { return GetHeight() - GetAscent(); }
  virtual int32_t GetHeight() { return height; }
  virtual int32_t GetLineSpacingOffset() { return lineSpacingOffset; }
  // From one baseline to the next.
  virtual int32_t GetLineSpacing() { return GetHeight() + GetLineSpacingOffset(); }
  virtual int32_t StringWidth(std::u16string_view text) = 0;
  virtual int32_t CharWidth(char16_t ch);
  // The advance of ch after `previous` (0: ch starts the text), kerning included.
  virtual int32_t CharWidthKern(char16_t ch, char16_t /*previous*/) { return CharWidth(ch); }
  // `clip` is in absolute destination pixels; the position is relative to the context's translation.
  virtual void DrawString(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                          const Rect& clip) = 0;
  virtual void DrawStringF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                           const Rect& clip) = 0;
  virtual std::unique_ptr<Font> Duplicate() const = 0;

 protected:
  int32_t ascent = 0;
  int32_t ascentMargin = 0;
  int32_t height = 0;
  int32_t lineSpacingOffset = 0;
};

}  // namespace Quor
