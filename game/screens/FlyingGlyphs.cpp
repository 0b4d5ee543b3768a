/*
 * Queues one glyph per non-space character, each with a staggered delay. Each tick counts the
 * delays down and then moves each glyph's progress toward 1. Each glyph is drawn on a straight
 * line from the off-screen start to its place.
 */
#include "game/screens/FlyingGlyphs.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

void CFlyingGlyphs::AddText(std::u16string_view text, Quor::Font* font, float left, float baseline) {
  float x = left;
  for (const char16_t character : text) {
    const std::u16string glyph(1, character);
    if (character != u' ') {
      // The delay comes from the glyph's index in the whole queue, earlier AddText calls included:
      // the third glyph queued waits 2 * kDelayTicks.
      glyphs.push_back(Glyph{glyph, x, baseline, static_cast<int32_t>(glyphs.size()) * kDelayTicks, 0.0f});
    }
    // Spaces add width but no glyph; without a font every glyph lands at `left`.
    if (font != nullptr) x += static_cast<float>(font->StringWidth(glyph));
  }
}

bool CFlyingGlyphs::Landed() const {
  return std::all_of(glyphs.begin(), glyphs.end(), [](const Glyph& glyph) { return glyph.progress >= 1.0f; });
}

void CFlyingGlyphs::Tick() {
  for (Glyph& glyph : glyphs) {
    if (glyph.delayTicks > 0) {
      --glyph.delayTicks;
    } else {
      // A glyph starts moving only on the tick after its delay reaches 0.
      glyph.progress = std::min(1.0f, glyph.progress + kFlightStep);
    }
  }
}

void CFlyingGlyphs::Draw(Quor::Graphics& g, Quor::Font* font, float shiftY) const {
  if (font == nullptr) return;
  g.SetFont(font);
  for (const Glyph& glyph : glyphs) {
    if (glyph.progress <= 0) continue;
    // At progress 0.5 a glyph bound for x 300 is drawn at -100 + 400 * 0.5 = 100.
    const float x = kStartX + (glyph.x - kStartX) * glyph.progress;
    const float y = kStartY + (glyph.y + shiftY - kStartY) * glyph.progress;
    g.DrawStringF(glyph.text, x, y);
  }
}
