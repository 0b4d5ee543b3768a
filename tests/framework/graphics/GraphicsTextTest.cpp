/*
 * Tests the text drawing of Graphics against a fake font that records each DrawString call instead
 * of drawing pixels. Runs merges the recorded pieces into runs of text with one colour and
 * baseline, so expectations do not depend on how Graphics splits a string. The tests cover colour
 * codes and caret escapes, justification and substrings in WriteString, and word wrapping with
 * line spacing and heights. They also cover skipping lines outside the clip, the first baseline of
 * DrawStringWrapped, and behaviour without a font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Utf.h"

namespace Quor {
namespace {

// A font that records what it is asked to draw. Characters are 10 wide ("M" 50), and "V" after "A"
// kerns by -5. Ascent 8 with a margin of 1, height 12, line spacing 14.
class RecordingFont : public Font {
 public:
  struct Call {
    int x;
    int y;
    std::string text;
    Color colour;
  };

  // Descent, height less ascent, is 4, and line spacing is height plus lineSpacingOffset, 14.
  RecordingFont() {
    ascent = 8;
    ascentMargin = 1;
    height = 12;
    lineSpacingOffset = 2;
  }

  int32_t StringWidth(std::u16string_view text) override {
    int32_t width = 0;
    // Each character is kerned against the one before it, and the first against 0. "AVAV" gives
    // 10, 5, 10, 5, which is 30.
    for (size_t i = 0; i < text.size(); ++i) width += CharWidthKern(text[i], i > 0 ? text[i - 1] : 0);
    return width;
  }
  int32_t CharWidthKern(char16_t ch, char16_t previous) override {
    return (ch == u'M' ? 50 : 10) - (previous == u'A' && ch == u'V' ? 5 : 0);
  }
  void DrawString(Graphics&, int x, int y, std::u16string_view text, const Color& colour,
                  const Rect&) override {
    calls.push_back(Call{x, y, ToUtf8(std::u16string(text)), colour});
  }
  void DrawStringF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                   const Rect& clip) override {
    // Truncates the float position and records it as an integer call.
    DrawString(g, static_cast<int>(x), static_cast<int>(y), text, colour, clip);
  }
  // The copy carries over the calls recorded so far.
  std::unique_ptr<Font> Duplicate() const override { return std::make_unique<RecordingFont>(*this); }

  std::vector<Call> calls;
};

// Text drawn in one colour on one baseline, pieces joined.
struct TextRun {
  int y;
  std::string text;
  uint32_t colour;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Lets gtest print a failing run, with its colour in hex.
std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  return out << "{" << run.y << ", \"" << run.text << "\", " << std::hex << run.colour << std::dec << "}";
}

// Joins pieces that continue one another in the same colour; each must start where the last ended.
std::vector<TextRun> Runs(RecordingFont& font) {
  std::vector<TextRun> runs;
  int expectedX = 0;
  for (const RecordingFont::Call& call : font.calls) {
    const uint32_t colour = call.colour.ToARGB();
    if (!runs.empty() && runs.back().y == call.y && call.x == expectedX && runs.back().colour == colour) {
      runs.back().text += call.text;
    } else {
      runs.push_back(TextRun{call.y, call.text, colour});
    }
    expectedX = call.x + font.StringWidth(ToUtf16(call.text));
  }
  return runs;
}

class GraphicsTextTest : public ::testing::Test {
 protected:
  GraphicsTextTest() : canvas(100, 300), g(&canvas) {
    g.SetFont(&font);
    g.SetColour(kContext);
  }

  // Alpha 200 is 0xC8, which is why the coloured runs in the expectations start with C8.
  static constexpr Color kContext{10, 20, 30, 200};
  static constexpr uint32_t kPlain = kContext.ToARGB();
  MemoryImage canvas;
  Graphics g;
  RecordingFont font;
};

TEST_F(GraphicsTextTest, ColourCodesSwitchColoursAndCaretsEscape) {
  struct Case {
    std::u16string text;
    std::vector<TextRun> runs;
  };
  // "^^" draws one caret. "^oldclr^" returns to the starting colour, and hex digits may be lower
  // case. A code cut short at the end, as in "^12345", is dropped. An invalid code such as
  // "^zzzzzz^" is drawn as plain text.
  const Case cases[] = {
      {u"a^^b", {{0, "a^b", kPlain}}},
      {u"x^FF0000^red^oldclr^rest", {{0, "x", kPlain}, {0, "red", 0xC8FF0000}, {0, "rest", kPlain}}},
      {u"^00ff00^green", {{0, "green", 0xC800FF00}}},
      {u"ab^12345", {{0, "ab", kPlain}}},
      {u"a^zzzzzz^ and more", {{0, "a^zzzzzz^ and more", kPlain}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    font.calls.clear();
    const int width = g.WriteString(c.text, 0, 0);
    EXPECT_EQ(Runs(font), c.runs);
    int expectedWidth = 0;
    for (const TextRun& run : c.runs) expectedWidth += font.StringWidth(ToUtf16(run.text));
    EXPECT_EQ(width, expectedWidth);
    // The context keeps its colour.
    EXPECT_EQ(g.GetColour(), kContext);
  }
}

TEST_F(GraphicsTextTest, OldColourIsTheGivenColourAndCodesAreTextWhenSwitchedOff) {
  // The last argument is the colour that "^oldclr^" returns to, and it keeps its own alpha of 4.
  // The red code, by contrast, takes its alpha from the context.
  g.WriteString(u"^FF0000^r^oldclr^o", 0, 0, -1, Graphics::kJustifyLeft, true, 0, -1, Color{1, 2, 3, 4});
  EXPECT_EQ(Runs(font), (std::vector<TextRun>{{0, "r", 0xC8FF0000}, {0, "o", 0x04010203}}));

  font.calls.clear();
  g.colourCodes = false;
  // With codes off, all ten characters are text, 10 wide each, for a total of 100.
  EXPECT_EQ(g.WriteString(u"a^FF0000^b", 0, 0), 100);
  EXPECT_EQ(Runs(font), (std::vector<TextRun>{{0, "a^FF0000^b", kPlain}}));
}

TEST_F(GraphicsTextTest, WriteStringJustifiesAndSelectsASubstring) {
  struct Case {
    int justification;
    int offset;
    int length;
    int expectedX;
    std::string expectedText;
  };
  // The box starts at x 5 and is 100 wide, and "hello" is 50 wide. Centred gives 5 + (100 - 50) /
  // 2 = 30. Right gives 5 + 50 = 55. "ell", 30 wide, right-justified starts at 5 + 70 = 75. An
  // offset of 9 is past the end, so nothing is drawn and the width returned is 0.
  const Case cases[] = {
      {Graphics::kJustifyLeft, 0, -1, 5, "hello"},       {Graphics::kJustifyCentre, 0, -1, 5 + 25, "hello"},
      {Graphics::kJustifyRight, 0, -1, 5 + 50, "hello"}, {Graphics::kJustifyRight, 1, 3, 5 + 70, "ell"},
      {Graphics::kJustifyLeft, 2, -1, 5, "llo"},         {Graphics::kJustifyLeft, 9, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedText + " justified " + std::to_string(c.justification));
    font.calls.clear();
    const int width = g.WriteString(u"hello", 5, 40, 100, c.justification, true, c.offset, c.length);
    EXPECT_EQ(width, 10 * static_cast<int>(c.expectedText.size()));
    if (c.expectedText.empty()) {
      EXPECT_TRUE(font.calls.empty());
      continue;
    }
    ASSERT_EQ(font.calls.size(), 1u);
    EXPECT_EQ(font.calls[0].x, c.expectedX);
    EXPECT_EQ(font.calls[0].y, 40);
    EXPECT_EQ(font.calls[0].text, c.expectedText);
  }
  // Measuring only.
  font.calls.clear();
  // With drawing off the width is still returned, and no font call is made.
  EXPECT_EQ(g.WriteString(u"hello", 0, 0, 100, Graphics::kJustifyCentre, false), 50);
  EXPECT_TRUE(font.calls.empty());
}

// The first baseline of a rectangle at y 100 is 100 + ascent 8 - margin 1; lines follow 14 apart.
TEST_F(GraphicsTextTest, WrappingBreaksAtBlanksInsideLongWordsAndAtLineFeeds) {
  struct Case {
    std::u16string text;
    int width;
    std::vector<TextRun> lines;
  };
  // "aaa bbb" is exactly 70 wide, so it fits on one line at width 70 and splits at width 60.
  const Case cases[] = {
      {u"aaa bbb ccc", 70, {{107, "aaa bbb", kPlain}, {121, "ccc", kPlain}}},
      {u"aaa bbb ccc", 60, {{107, "aaa", kPlain}, {121, "bbb", kPlain}, {135, "ccc", kPlain}}},
      // The break goes at the last blank seen, and the blanks after it are skipped.
      {u"aa    bb", 30, {{107, "aa ", kPlain}, {121, "bb", kPlain}}},
      {u"abcdefgh", 35, {{107, "abc", kPlain}, {121, "def", kPlain}, {135, "gh", kPlain}}},
      // A character wider than the line still gets one.
      {u"Mab", 30, {{107, "M", kPlain}, {121, "ab", kPlain}}},
      // After a line feed the blanks stay, and an empty line takes its room.
      {u"ab\n  cd\n\nef", 100, {{107, "ab", kPlain}, {121, "  cd", kPlain}, {149, "ef", kPlain}}},
      // Widths are kerned: "AVAV" is 30 wide, not 40.
      {u"AVAV", 35, {{107, "AVAV", kPlain}}},
      // Colour codes take no room, and hold across line breaks.
      {u"^FF0000^aaa bbb^oldclr^ c",
       30,
       {{107, "aaa", 0xC8FF0000}, {121, "bbb", 0xC8FF0000}, {135, "c", kPlain}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text) + " in " + std::to_string(c.width));
    font.calls.clear();
    // The rectangle's height is 0, so only the width limits the lines.
    g.WriteWrappedText(Rect{0, 100, c.width, 0}, c.text);
    EXPECT_EQ(Runs(font), c.lines);
    EXPECT_EQ(g.GetColour(), kContext);
  }
}

// "aaa" (30) and "bbbbb" (50) each take a line of width 60. Centred, they start at 15 and 5;
// right-justified, at 30 and 10. A given spacing of 20 replaces 14, so the second baseline is 107
// + 20 = 127.
TEST_F(GraphicsTextTest, WrappedHeightWidestLineAndJustificationPerLine) {
  const std::u16string text = u"aaa bbbbb";
  int widest = 0;
  // Height: ascent above the margin (7), one more line (14) and the descent (4).
  EXPECT_EQ(g.WriteWrappedText(Rect{0, 100, 60, 0}, text, -1, Graphics::kJustifyCentre, &widest), 7 + 14 + 4);
  EXPECT_EQ(widest, 50);
  ASSERT_EQ(font.calls.size(), 2u);
  EXPECT_EQ(font.calls[0].x, 15);
  EXPECT_EQ(font.calls[1].x, 5);
  EXPECT_EQ(Graphics::GetWrappedHeight(&font, 60, text), 7 + 14 + 4);

  font.calls.clear();
  EXPECT_EQ(g.WriteWrappedText(Rect{0, 100, 60, 0}, text, 20, Graphics::kJustifyRight), 7 + 20 + 4);
  ASSERT_EQ(font.calls.size(), 2u);
  EXPECT_EQ(font.calls[0].x, 30);
  EXPECT_EQ(font.calls[1].x, 10);
  EXPECT_EQ(font.calls[1].y, 127);
  EXPECT_EQ(Graphics::GetWrappedHeight(&font, 60, text, 20), 7 + 20 + 4);
}

TEST_F(GraphicsTextTest, WrappingDrawsOnlyLinesNearTheClipButCountsThemAll) {
  // The clip covers rows 115 through 124.
  g.SetClipRect(0, 115, 100, 10);
  // Baselines 107, 121, 135 and 149: the first lies above the clip, the last more than a line below.
  EXPECT_EQ(g.WriteWrappedText(Rect{0, 100, 10, 0}, u"a b c d"), 7 + 3 * 14 + 4);
  EXPECT_EQ(Runs(font), (std::vector<TextRun>{{121, "b", kPlain}, {135, "c", kPlain}}));
}

TEST_F(GraphicsTextTest, DrawStringWrappedPutsTheFirstBaselineAtY) {
  // The font still receives x 5 and y 50, the given values with no translation added in the
  // recorded call.
  g.Translate(2, 3);
  // Width 30 fits only "aaa", so "bbb" wraps to the baseline 14 lower, at 64.
  g.DrawStringWrapped(u"aaa bbb", 5, 50, 30);
  EXPECT_EQ(Runs(font), (std::vector<TextRun>{{50, "aaa", kPlain}, {64, "bbb", kPlain}}));
  ASSERT_FALSE(font.calls.empty());
  EXPECT_EQ(font.calls[0].x, 5);
}

// Without a font, the wrapped call sets widest to 0 rather than leaving it at -1.
TEST_F(GraphicsTextTest, WithoutAFontNothingIsDrawnOrMeasured) {
  g.SetFont(nullptr);
  g.DrawString(u"abc", 0, 10);
  g.DrawStringF(u"abc", 0, 10);
  int widest = -1;
  EXPECT_EQ(g.WriteString(u"abc", 0, 10), 0);
  EXPECT_EQ(g.WriteWrappedText(Rect{0, 0, 100, 0}, u"abc", -1, Graphics::kJustifyLeft, &widest), 0);
  EXPECT_EQ(widest, 0);
  EXPECT_EQ(Graphics::GetWrappedHeight(nullptr, 100, u"abc"), 0);
  EXPECT_TRUE(font.calls.empty());
}

}  // namespace
}  // namespace Quor
