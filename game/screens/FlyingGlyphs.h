#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/FrameTime.h"

namespace Quor {
class Font;
class Graphics;
}  // namespace Quor

// A new result spelled out: its pieces fly in one after another from off the screen to their places
// in the row, each starting a moment after the one before.
class CFlyingGlyphs {
 public:
  static constexpr float kStartX = -100.0f;
  static constexpr float kStartY = -100.0f;
  static constexpr int32_t kDelayTicks = TicksFromSeconds(0.3f);
  // Progress in hundredths: 3 a second is 3 hundredths a tick.
  static constexpr int32_t kFull = 100;
  static constexpr int32_t kStep = 3;

  // Queues `text` as one glyph bound for (`left`, `baseline`).
  void AddWhole(std::u16string text, float left, float baseline);
  // Queues each letter of `text` as its own glyph, the letters side by side from `left` as `font` sets
  // them (all on `left` without a font).
  void AddLetters(std::u16string_view text, float left, float baseline, Quor::Font* font);
  void Clear() { glyphs.clear(); }

  void Tick();
  // In the colour and with the font the caller has set on `g`.
  void Draw(Quor::Graphics& g) const;

  size_t Count() const { return glyphs.size(); }
  bool IsEmpty() const { return glyphs.empty(); }
  // Every glyph has reached its place.
  bool HaveLanded() const;

 private:
  struct Glyph {
    std::u16string text;
    float targetX = 0;
    float targetY = 0;
    int32_t delay = 0;
    int32_t progress = 0;
  };

  std::vector<Glyph> glyphs;
  int32_t ticks = 0;
};
