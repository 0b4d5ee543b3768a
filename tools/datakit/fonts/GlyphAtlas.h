#pragma once

#include <cstdint>
#include <vector>

#include "tools/datakit/art/Palette.h"
#include "tools/datakit/fonts/FreeType.h"

namespace Datakit {

// How one font's glyphs look: size, a top-to-bottom fill gradient and an outline.
struct GlyphStyle {
  Typeface typeface = Typeface::Sans;
  int pixelSize = 16;
  Rgb fillTop;
  Rgb fillBottom;
  Rgb edge;
  // Outline thickness in pixels; 0 for none.
  int edgeRadius = 0;
};

struct GlyphCell {
  char32_t character = 0;
  int x = 0, y = 0, width = 0, height = 0;
  // Where the cell's left edge sits relative to the pen.
  int offsetX = 0;
  int advance = 0;
};

// Every glyph of a font rendered into one picture, laid out in rows. Cells share one height; the
// baseline sits `ascent` pixels below each cell's top.
struct GlyphAtlas {
  int width = 0;
  int height = 0;
  int ascent = 0;
  int lineHeight = 0;
  std::vector<GlyphCell> cells;
  // Straight-alpha R, G, B, A bytes, rows top first.
  std::vector<uint8_t> rgba;
  // Characters the face has no glyph for.
  std::vector<char32_t> missing;
};

GlyphAtlas RenderGlyphs(const GlyphStyle& style, const std::vector<char32_t>& characters);

}  // namespace Datakit
