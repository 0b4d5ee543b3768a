#include "game/screens/FlyingGlyphs.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

void CFlyingGlyphs::AddWhole(std::u16string text, float left, float baseline) {
  if (text.empty()) return;
  const auto delay = static_cast<int32_t>(glyphs.size()) * kDelayTicks;
  glyphs.push_back(Glyph{std::move(text), left, baseline, delay, 0});
}

void CFlyingGlyphs::AddLetters(std::u16string_view text, float left, float baseline, Quor::Font* font) {
  float x = left;
  char16_t previous = 0;
  for (const char16_t letter : text) {
    // A blank only moves the next letter on; there is nothing of it to watch fly.
    if (letter != u' ') AddWhole(std::u16string(1, letter), x, baseline);
    if (font != nullptr) x += static_cast<float>(font->CharWidthKern(letter, previous));
    previous = letter;
  }
}

void CFlyingGlyphs::Tick() {
  // The clock idles once the last glyph is on its way, so that it never runs over.
  const int32_t lastStart = glyphs.empty() ? 0 : glyphs.back().delay;
  ticks = CountTick(ticks, lastStart);
  for (Glyph& glyph : glyphs) {
    if (glyph.delay <= ticks) glyph.progress = std::min(kFull, glyph.progress + kStep);
  }
}

void CFlyingGlyphs::Draw(Quor::Graphics& g) const {
  for (const Glyph& glyph : glyphs) {
    const float share = static_cast<float>(glyph.progress) / kFull;
    g.DrawStringF(glyph.text, kStartX + (glyph.targetX - kStartX) * share,
                  kStartY + (glyph.targetY - kStartY) * share);
  }
}

bool CFlyingGlyphs::HaveLanded() const {
  return std::all_of(glyphs.begin(), glyphs.end(),
                     [](const Glyph& glyph) { return glyph.progress >= kFull; });
}
