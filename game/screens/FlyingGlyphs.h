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

// A new result spelled out: each character flies in from off the screen to its place in the row,
// one after another, so the player sees which row is theirs.
class CFlyingGlyphs {
 public:
  static constexpr int32_t kDelayTicks = TicksFromSeconds(0.3f);
  // Progress per tick, 0 .. 1: a third of a second in flight.
  static constexpr float kFlightStep = 3.0f / kTicksPerSecond;
  static constexpr float kStartX = -100.0f;
  static constexpr float kStartY = -100.0f;

  // Queues each character of the text, starting at `left` and spaced by the font's widths; `baseline`
  // is the row's, before any shift given to Draw.
  void AddText(std::u16string_view text, Quor::Font* font, float left, float baseline);
  void Clear() { glyphs.clear(); }
  bool Empty() const { return glyphs.empty(); }
  // True once every glyph has landed.
  bool Landed() const;

  void Tick();
  // The glyphs in the context's colour, their places moved down by `shiftY`.
  void Draw(Quor::Graphics& g, Quor::Font* font, float shiftY) const;

 private:
  struct Glyph {
    std::u16string text;
    float x = 0;
    float y = 0;
    int32_t delayTicks = 0;
    float progress = 0;
  };

  std::vector<Glyph> glyphs;
};
