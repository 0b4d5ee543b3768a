/*
 * Turns a list of characters into one straight-alpha RGBA picture. RenderGlyphs opens the face at
 * the style's pixel size, renders each character through Render, lays the rendered glyphs out in
 * rows of cells, then PaintCell draws each glyph into its cell with outline and gradient.
 * Characters that fail to render go to `missing` and get no cell, so `cells` and the rendered
 * glyph list stay index-aligned; the last painting loop relies on that.
 */
#include "tools/datakit/fonts/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace Datakit {

namespace {

// A row wraps when the next cell would pass this width.
constexpr int kMaxAtlasWidth = 1024;
// One empty pixel between neighbouring cells, across and down, so two cells never touch.
constexpr int kCellGap = 1;

struct RenderedGlyph {
  char32_t character = 0;
  int left = 0;  // bitmap's left edge relative to the pen
  int top = 0;   // bitmap's top row above the baseline
  int advance = 0;
  int width = 0, rows = 0;
  std::vector<uint8_t> coverage;
};

bool Render(FT_Face face, char32_t character, RenderedGlyph& glyph) {
  const FT_UInt index = FT_Get_Char_Index(face, character);
  // Index 0 is FreeType's missing-glyph slot; only the space may fall through to it.
  if (index == 0 && character != U' ') return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.character = character;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  // advance.x is 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel, e.g.
  // 600 (9.375 px) gives 632 >> 6 = 9.
  glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      // Copied row by row through pitch, since a bitmap row may be padded past its width.
      glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    }
  }
  return true;
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

// Paints one glyph into its cell: outline first (the coverage spread by the edge radius), the
// gradient fill over it.
void PaintCell(GlyphAtlas& atlas, const GlyphCell& cell, const RenderedGlyph& glyph, const GlyphStyle& style) {
  // The pen sits -offsetX pixels right of the cell's left edge (offsetX is minX, at most -r), so
  // the bitmap's left column is cell.x - offsetX + left; its top row sits ascent - top rows below
  // the cell's top.
  const int originX = cell.x + (glyph.left - cell.offsetX);
  const int originY = cell.y + (atlas.ascent - glyph.top);
  const auto coverageAt = [&](int x, int y) -> double {
    const int gx = x - originX;
    const int gy = y - originY;
    if (gx < 0 || gy < 0 || gx >= glyph.width || gy >= glyph.rows) return 0.0;
    return glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx] / 255.0;
  };
  const int r = style.edgeRadius;
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    // t is 0 down to the first row below the top edge band and 1 at the baseline, clamped beyond;
    // e.g. ascent 20, r 2: row 2 gives 0, row 11 gives 0.5. The max(1, …) keeps the divisor
    // positive.
    const double t = std::clamp(static_cast<double>(y - cell.y - r) / std::max(1, atlas.ascent - r), 0.0, 1.0);
    const Rgb fill{Mix(style.fillTop.r, style.fillBottom.r, t), Mix(style.fillTop.g, style.fillBottom.g, t),
                   Mix(style.fillTop.b, style.fillBottom.b, t)};
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      const double fillAlpha = coverageAt(x, y);
      double edgeAlpha = 0.0;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          // Outline alpha is the strongest coverage within a disk of radius r, widened by r: with
          // r = 1 the test dx²+dy² ≤ 2 takes all eight neighbours.
          if (dx * dx + dy * dy <= r * r + r) edgeAlpha = std::max(edgeAlpha, coverageAt(x + dx, y + dy));
        }
      }
      // Fill over edge, straight alpha.
      const double alpha = fillAlpha + edgeAlpha * (1 - fillAlpha);
      // Fully clear pixels keep the zero bytes the buffer was filled with, and skipping them keeps
      // the division below away from zero alpha.
      if (alpha <= 0) continue;
      const auto channel = [&](double f, double e) {
        // Each colour byte is the alpha-weighted mix of fill and edge divided by the total alpha,
        // so the stored colour stays straight rather than premultiplied.
        return static_cast<uint8_t>(std::lround(255 * (f * fillAlpha + e * edgeAlpha * (1 - fillAlpha)) / alpha));
      };
      uint8_t* out = &atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4];
      out[0] = channel(fill.r, style.edge.r);
      out[1] = channel(fill.g, style.edge.g);
      out[2] = channel(fill.b, style.edge.b);
      out[3] = static_cast<uint8_t>(std::lround(255 * alpha));
    }
  }
}

}  // namespace

GlyphAtlas RenderGlyphs(const GlyphStyle& style, const std::vector<char32_t>& characters) {
  GlyphAtlas atlas;
  const FreeTypeFace face(style.typeface);
  // Without a face or the pixel size, every requested character is reported missing and the atlas
  // has no cells.
  if (face.Face() == nullptr || FT_Set_Pixel_Sizes(face.Face(), 0, static_cast<FT_UInt>(style.pixelSize)) != 0) {
    atlas.missing = characters;
    return atlas;
  }
  const FT_Size_Metrics& metrics = face.Face()->size->metrics;
  const int r = style.edgeRadius;
  // Metrics are 26.6 fixed point; +63 then >> 6 rounds up to whole pixels, and r is added above
  // and below so outlines past the ascender and descender still fit the cell.
  atlas.ascent = static_cast<int>((metrics.ascender + 63) >> 6) + r;
  const int descent = static_cast<int>((-metrics.descender + 63) >> 6) + r;
  atlas.lineHeight = atlas.ascent + descent;

  std::vector<RenderedGlyph> glyphs;
  for (const char32_t character : characters) {
    RenderedGlyph glyph;
    if (Render(face.Face(), character, glyph)) {
      glyphs.push_back(std::move(glyph));
    } else {
      atlas.missing.push_back(character);
    }
  }
  // Lay the cells out in rows; a cell spans the pen's advance and any ink outside it, plus the edge.
  int x = 0, y = 0;
  for (const RenderedGlyph& glyph : glyphs) {
    const bool hasInk = glyph.width > 0;
    // A glyph without ink spans just its advance; otherwise the cell widens to ink left of the pen
    // or past the advance, plus r on each side. E.g. left -1, width 10, advance 9, r 2: minX -3,
    // maxX 11, cell width 14.
    const int minX = (hasInk ? std::min(0, glyph.left) : 0) - r;
    const int maxX = (hasInk ? std::max(glyph.advance, glyph.left + glyph.width) : glyph.advance) + r;
    GlyphCell cell{glyph.character, 0, 0, std::max(1, maxX - minX), atlas.lineHeight, minX, glyph.advance};
    if (x + cell.width > kMaxAtlasWidth) {
      x = 0;
      y += atlas.lineHeight + kCellGap;
    }
    cell.x = x;
    cell.y = y;
    x += cell.width + kCellGap;
    atlas.width = std::max(atlas.width, x);
    atlas.cells.push_back(cell);
  }
  // The height reaches the bottom of the last row, and the buffer starts all zero, fully
  // transparent.
  atlas.height = y + atlas.lineHeight;
  atlas.rgba.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
  for (size_t i = 0; i < glyphs.size(); ++i) PaintCell(atlas, atlas.cells[i], glyphs[i], style);
  return atlas;
}

}  // namespace Datakit
