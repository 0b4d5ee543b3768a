#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Quor {
class Font;
class Graphics;
}  // namespace Quor

// One line of a wrapped text, as a stretch of the text itself, so that a partly written text keeps the
// lines the whole text will have and no word jumps to the next line as it is finished.
struct CTextLine {
  size_t start = 0;
  size_t length = 0;
};

// Breaks the text at blanks so that every line fits `width`, and at every "\n". A word wider than a
// line gets a line of its own rather than being cut.
std::vector<CTextLine> WrapByWords(Quor::Font& font, std::u16string_view text, int32_t width);

// Ticks a text of `characters` takes to write at `perSecond` characters a second, rounded up so that
// the last character shows exactly when the time is up; at most `longest`.
int32_t WritingTicks(size_t characters, int32_t perSecond, int32_t longest);

// The characters of a text of `length` written after `elapsed` of `total` ticks: none before the start,
// all once the time is up.
size_t ShownCharacters(size_t length, int32_t elapsed, int32_t total);

// Draws the first `shown` characters of the wrapped text in the context's font and colour, the first
// baseline at `baseline` and the next ones `lineHeight` further down each.
void DrawShownText(Quor::Graphics& g, std::u16string_view text, const std::vector<CTextLine>& lines,
                   size_t shown, float x, float baseline, int32_t lineHeight);
