// The text operations of the drawing context: plain strings, colour-coded strings and word wrapping.

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Quor {

namespace {

constexpr char16_t kCaret = u'^';
// "^RRGGBB^" and "^oldclr^".
constexpr size_t kCodeLength = 8;
// Checked before the hex-digit test in ClassifyCaret; its letters are not all hex digits, so
// IsColourCode alone would call it plain.
constexpr std::u16string_view kOldColourCode = u"^oldclr^";

enum class CaretKind {
  // An ordinary character.
  kPlain,
  // "^^": one caret.
  kDoubled,
  // "^RRGGBB^": six hex digits between two carets, in either letter case.
  kColour,
  // "^oldclr^": back to the old colour the caller passes in.
  kOldColour,
  // A code with too few characters left: the text ends here.
  kCutShort,
};

// Value of one hex digit, 0 to 15 in either case; -1 marks any other character, which is why
// callers test for >= 0.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// True for exactly eight characters with a caret at each end and six hex digits between:
// "^FF8000^" passes, while "^FF80G0^" and "^FF800^" do not.
bool IsColourCode(std::u16string_view code) {
  return code.size() == kCodeLength && code.front() == kCaret && code.back() == kCaret &&
         std::all_of(code.begin() + 1, code.end() - 1, [](char16_t c) { return HexValue(c) >= 0; });
}

// What the caret at text[at] starts.
CaretKind ClassifyCaret(std::u16string_view text, size_t at) {
  // Tested first, so "^^" stays one caret even near the end of the text or when a code could
  // follow, as in "^^FF8000^".
  if (at + 1 < text.size() && text[at + 1] == kCaret) return CaretKind::kDoubled;
  // A caret with fewer than eight characters from it to the end, such as the one in "ab^", stops
  // the text. With eight or more, a caret that starts no code is plain.
  if (text.size() - at < kCodeLength) return CaretKind::kCutShort;
  const std::u16string_view code = text.substr(at, kCodeLength);
  if (code == kOldColourCode) return CaretKind::kOldColour;
  return IsColourCode(code) ? CaretKind::kColour : CaretKind::kPlain;
}

// Expects a code that IsColourCode accepted. Digits 1-2, 3-4 and 5-6 give red, green and blue, so
// "^FF8000^" gives 255, 128, 0 with the given alpha.
Color CodeColour(std::u16string_view code, uint8_t alpha) {
  const auto channel = [code](size_t first) {
    return static_cast<uint8_t>(HexValue(code[first]) * 16 + HexValue(code[first + 1]));
  };
  return Color{channel(1), channel(3), channel(5), alpha};
}

// A negative offset counts as 0 and one past the end gives an empty view. A negative length takes
// the rest, and a length past the end is cut by substr: size 5, offset 3, length 10 gives the last
// 2 characters.
std::u16string_view Substring(std::u16string_view text, int offset, int length) {
  const size_t start = std::min(static_cast<size_t>(std::max(offset, 0)), text.size());
  return length < 0 ? text.substr(start) : text.substr(start, static_cast<size_t>(length));
}

}  // namespace

// No colour codes or justification: the whole text goes to the font in the context's colour and
// clip.
void Graphics::DrawString(std::u16string_view text, int x, int y) {
  if (font != nullptr) font->DrawString(*this, x, y, text, colour, clipRect);
}

void Graphics::DrawStringF(std::u16string_view text, float x, float y) {
  if (font != nullptr) font->DrawStringF(*this, x, y, text, colour, clipRect);
}

int Graphics::WriteString(std::u16string_view text, int x, int y, int width, int justification, bool draw,
                          int offset, int length, std::optional<Color> colourCodeColour) {
  if (font == nullptr) return 0;
  // Colour codes change only this local copy, so the context's colour is untouched after the call.
  Color running = colour;
  return WriteLine(Substring(text, offset, length), x, y, width, justification, draw, running,
                   colourCodeColour.value_or(colour));
}

int Graphics::WriteLine(std::u16string_view line, int x, int y, int width, int justification, bool draw,
                        Color& running, const Color& oldColour) {
  // Centring and right alignment first measure the line in a dry run on a copy of the running
  // colour, so codes take effect only once. With width 100 and measured 40, centre adds 30 and
  // right adds 60; any other justification value leaves x alone.
  if (justification == kJustifyCentre || justification == kJustifyRight) {
    Color unchanged = running;
    const int measured = WritePieces(line, x, y, false, unchanged, oldColour);
    x += justification == kJustifyCentre ? (width - measured) / 2 : width - measured;
  }
  return WritePieces(line, x, y, draw, running, oldColour);
}

// Writes the runs between codes one after another at x plus the width written so far, each in the
// colour in force at its start. Widths are summed even when draw is false, and each run is
// measured on its own.
int Graphics::WritePieces(std::u16string_view line, int x, int y, bool draw, Color& running,
                          const Color& oldColour) {
  int written = 0;
  size_t pieceStart = 0;
  // The piece before `end` goes out in the running colour.
  const auto writePiece = [&](size_t end) {
    const std::u16string_view piece = line.substr(pieceStart, end - pieceStart);
    if (piece.empty()) return;
    if (draw) font->DrawString(*this, x + written, y, piece, running, clipRect);
    written += font->StringWidth(piece);
  };
  // With codes off, the whole line is one run and carets are ordinary characters.
  if (!colourCodes) {
    writePiece(line.size());
    return written;
  }
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] != kCaret) {
      ++at;
      continue;
    }
    switch (ClassifyCaret(line, at)) {
      case CaretKind::kPlain:
        ++at;
        break;
      case CaretKind::kDoubled:
        // The run ends after the first caret and the second is skipped: "a^^b" writes "a^", then
        // "b".
        writePiece(at + 1);
        pieceStart = at += 2;
        break;
      case CaretKind::kColour:
        writePiece(at);
        // Only red, green and blue come from the code; the alpha in force is kept.
        running = CodeColour(line.substr(at, kCodeLength), running.alpha);
        pieceStart = at += kCodeLength;
        break;
      case CaretKind::kOldColour:
        writePiece(at);
        running = oldColour;
        pieceStart = at += kCodeLength;
        break;
      case CaretKind::kCutShort:
        // Text before the caret is written; everything from it on is dropped.
        writePiece(at);
        return written;
    }
  }
  writePiece(line.size());
  return written;
}

int Graphics::WriteWrappedText(const Rect& rect, std::u16string_view text, int lineSpacing, int justification,
                               int* outMaxWidth) {
  if (outMaxWidth != nullptr) *outMaxWidth = 0;
  if (font == nullptr) return 0;
  if (lineSpacing == -1) lineSpacing = font->GetLineSpacing();
  // "^oldclr^" returns to the colour at the start of the call, while running carries codes into
  // later lines through WriteLine.
  const Color oldColour = colour;
  // Colour codes hold across line breaks.
  Color running = colour;
  // With rect.y 10, ascent 12 and ascent margin 2, the first baseline is 20.
  int baseline = rect.y + font->GetAscent() - font->GetAscentMargin();
  int widest = 0;

  const auto writeLine = [&](size_t begin, size_t end) {
    // Lines wholly above the clip, or more than a line below it, are only measured.
    const float screenY = static_cast<float>(baseline) + transY;
    const bool visible = screenY >= static_cast<float>(clipRect.y) &&
                         screenY < static_cast<float>(clipRect.y + clipRect.height + lineSpacing);
    widest = std::max(widest, WriteLine(text.substr(begin, end - begin), rect.x, baseline, rect.width,
                                        justification, visible, running, oldColour));
    baseline += lineSpacing;
  };

  size_t lineStart = 0;
  size_t at = 0;
  size_t breakCandidate = std::u16string_view::npos;
  int lineWidth = 0;
  char16_t previous = 0;
  bool lineHasCharacters = false;
  // Resets the scan to a new line at from; previous 0 means its first character has no kerning
  // pair.
  const auto startLine = [&](size_t from) {
    lineStart = at = from;
    breakCandidate = std::u16string_view::npos;
    lineWidth = 0;
    previous = 0;
    lineHasCharacters = false;
  };

  while (at < text.size()) {
    const char16_t c = text[at];
    size_t step = 1;
    // Codes take no width: colour codes are skipped whole, and "^^" is measured as one caret but
    // steps two characters. A cut-short code ends the scan, and the final writeLine hands the rest
    // to WritePieces, which stops at it too.
    if (colourCodes && c == kCaret) {
      const CaretKind kind = ClassifyCaret(text, at);
      if (kind == CaretKind::kCutShort) break;
      if (kind == CaretKind::kColour || kind == CaretKind::kOldColour) {
        at += kCodeLength;
        continue;
      }
      if (kind == CaretKind::kDoubled) step = 2;
    }
    // The line ends before the newline, which is never drawn, and the next line starts after it.
    if (c == u'\n') {
      writeLine(lineStart, at);
      startLine(at + 1);
      continue;
    }
    // Recorded before the width check, so a blank that itself overflows is where the line breaks.
    if (c == u' ') breakCandidate = at;
    lineWidth += font->CharWidthKern(c, previous);
    previous = c;
    if (lineWidth > rect.width) {
      // The line stops before the last blank; the blanks after it are skipped and scanning
      // restarts there, remeasuring the characters already seen.
      if (breakCandidate != std::u16string_view::npos) {
        writeLine(lineStart, breakCandidate);
        size_t next = breakCandidate + 1;
        while (next < text.size() && text[next] == u' ') ++next;
        startLine(next);
      } else if (!lineHasCharacters) {
        // A character wider than the whole line still gets a line of its own.
        writeLine(lineStart, at + step);
        startLine(at + step);
      } else {
        // With no blank yet, the character that overflowed starts the next line.
        writeLine(lineStart, at);
        startLine(at);
      }
      continue;
    }
    lineHasCharacters = true;
    at += step;
  }
  // Always runs, so empty text or text ending in a newline still adds a line to the height.
  writeLine(lineStart, text.size());

  if (outMaxWidth != nullptr) *outMaxWidth = widest;
  // baseline is one spacing past the last line. For one line with rect.y 10, baseline 20, spacing
  // 16 and descent 4: 36 - 16 + 4 - 10 = 14.
  return baseline - lineSpacing + font->GetDescent() - rect.y;
}

int Graphics::DrawStringWrapped(std::u16string_view text, int x, int y, int width, int lineSpacing,
                                int justification, int* outMaxWidth) {
  if (font == nullptr) return 0;
  // The top is chosen so that WriteWrappedText's first baseline, top plus ascent less margin,
  // comes out at y; the height is not used.
  const Rect rect{x, y + font->GetAscentMargin() - font->GetAscent(), width, 0};
  return WriteWrappedText(rect, text, lineSpacing, justification, outMaxWidth);
}

int Graphics::GetWrappedHeight(Font* font, int width, std::u16string_view text, int lineSpacing) {
  // A context without a destination clips everything away, so this only measures.
  Graphics measuring;
  measuring.SetFont(font);
  // Uses left justification and no widest-width output; with a null font this returns 0.
  return measuring.WriteWrappedText(Rect{0, 0, width, 0}, text, lineSpacing);
}

}  // namespace Quor
