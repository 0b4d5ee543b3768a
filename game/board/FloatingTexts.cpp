/*
 * Keeps a capped list of short texts. Each text rises a fixed amount every update and fades with
 * its age, and it is dropped once its age reaches the lifetime. Draw centres each text on its x.
 */
#include "game/board/FloatingTexts.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace {

// More than this many texts at once would only pile up unreadably.
constexpr size_t kMostTexts = 64;

}  // namespace

void CFloatingTexts::Add(std::u16string text, float x, float y) {
  // Non-finite positions and empty texts are ignored.
  if (!std::isfinite(x) || !std::isfinite(y) || text.empty()) return;
  // When the list is at the cap, the oldest text is dropped, so a new text always shows.
  if (texts.size() >= kMostTexts) texts.erase(texts.begin());
  texts.push_back({std::move(text), x, y, 0});
}

void CFloatingTexts::Update() {
  for (CText& text : texts) {
    ++text.age;
    text.y -= kRisePerUpdate;
  }
  std::erase_if(texts, [](const CText& text) { return text.age >= kLifetimeTicks; });
}

void CFloatingTexts::Draw(Quor::Graphics& g, Quor::Font* font, int32_t shakeX, int32_t shakeY) const {
  if (font == nullptr) return;
  g.SetFont(font);
  for (const CText& text : texts) {
    // The alpha falls linearly with age; at half the lifetime, the text draws at alpha 127.
    const float fade = std::clamp(1.0f - static_cast<float>(text.age) / kLifetimeTicks, 0.0f, 1.0f);
    g.SetColour({255, 255, 255, static_cast<uint8_t>(255.0f * fade)});
    const int32_t width = font->StringWidth(text.text);
    // Half the string's width is subtracted, so x is the text's centre.
    g.DrawString(text.text, static_cast<int32_t>(text.x) - width / 2 + shakeX, static_cast<int32_t>(text.y) + shakeY);
  }
}
