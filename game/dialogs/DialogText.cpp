/*
 * Lays out dialog text and reveals it a character at a time. WrapByWords splits the text at "\n"
 * and wraps each paragraph by font width into CTextLine stretches. WritingTicks turns a length
 * into a writing time, and ShownCharacters turns elapsed ticks into a character count.
 * DrawShownText then draws the lines cut at that count. The lines are offsets into the text, so
 * DrawShownText must be given the same text that was wrapped.
 */
#include "game/dialogs/DialogText.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameTime.h"

namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r'; }

void WrapParagraph(Quor::Font& font, std::u16string_view text, size_t start, size_t end, int32_t width,
                   std::vector<CTextLine>& lines) {
  size_t lineStart = start;
  size_t lineEnd = start;
  size_t cursor = start;
  while (cursor < end) {
    size_t wordStart = cursor;
    while (wordStart < end && IsBlank(text[wordStart])) ++wordStart;
    if (wordStart == end) break;
    size_t wordEnd = wordStart;
    while (wordEnd < end && !IsBlank(text[wordEnd])) ++wordEnd;
    // The first word of a line is never measured, which is how an over-wide word gets a line of
    // its own.
    if (lineEnd == lineStart) {
      lineStart = wordStart;
    } else if (font.StringWidth(text.substr(lineStart, wordEnd - lineStart)) > width) {
      lines.push_back({lineStart, lineEnd - lineStart});
      lineStart = wordStart;
    }
    lineEnd = wordEnd;
    cursor = wordEnd;
  }
  // An empty or all-blank paragraph still adds a zero-length line, so blank lines keep their
  // height.
  lines.push_back({lineStart, lineEnd - lineStart});
}

}  // namespace

std::vector<CTextLine> WrapByWords(Quor::Font& font, std::u16string_view text, int32_t width) {
  std::vector<CTextLine> lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(u'\n', start);
    const size_t end = newline == std::u16string_view::npos ? text.size() : newline;
    WrapParagraph(font, text, start, end, width, lines);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

int32_t WritingTicks(size_t characters, int32_t perSecond, int32_t longest) {
  // A speed of zero or less gives the longest time instead of dividing by zero.
  if (perSecond <= 0) return longest;
  // The 64-bit product cannot overflow for long texts, and adding perSecond - 1 before dividing
  // rounds up.
  const int64_t ticks = (static_cast<int64_t>(characters) * kTicksPerSecond + perSecond - 1) / perSecond;
  return static_cast<int32_t>(std::min<int64_t>(ticks, longest));
}

size_t ShownCharacters(size_t length, int32_t elapsed, int32_t total) {
  if (elapsed >= total) return length;
  if (elapsed <= 0) return 0;
  // Rounds down. For example, 40 characters, 30 of 120 ticks gone, shows 10.
  return static_cast<size_t>(static_cast<int64_t>(length) * elapsed / total);
}

void DrawShownText(Quor::Graphics& g, std::u16string_view text, const std::vector<CTextLine>& lines,
                   size_t shown, float x, float baseline, int32_t lineHeight) {
  float lineBaseline = baseline;
  for (const CTextLine& line : lines) {
    // Blanks skipped by wrapping still count towards `shown`, so a line starts only once the
    // reveal has passed its first character.
    if (line.start >= shown) break;
    const size_t length = std::min(line.length, shown - line.start);
    g.DrawStringF(text.substr(line.start, length), x, lineBaseline);
    lineBaseline += static_cast<float>(lineHeight);
  }
}
