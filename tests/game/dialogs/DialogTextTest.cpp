/*
 * Tests the dialog text helpers with a fixed font of 10 pixels a character. They cover word
 * wrapping to a pixel width, the number of characters shown after some time, and drawing a partly
 * shown text on the lines of the whole text. Wrapped lines are compared as substrings of the text,
 * so blanks the wrap drops at line ends never appear in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/dialogs/DialogText.h"
#include "tests/framework/widgets/FixedFont.h"

namespace {

// Wraps the text and cuts each line out of it by its start and length, so the cases compare plain
// strings.
std::vector<std::u16string> Lines(std::u16string_view text, int32_t width) {
  Quor::Testing::FixedFont font;  // 10 pixels a character
  std::vector<std::u16string> lines;
  for (const CTextLine& line : WrapByWords(font, text, width)) {
    lines.emplace_back(text.substr(line.start, line.length));
  }
  return lines;
}

}  // namespace

TEST(DialogTextTest, BreaksAtBlanksToFitTheWidthAndAtNewlines) {
  struct Case {
    std::u16string text;
    int32_t width;
    std::vector<std::u16string> lines;
  };
  // At 70 pixels "one two" is seven characters, exactly 70 pixels, so it fits; at 60 it does not.
  // A word wider than the width stands alone on its line. An empty text still gives one empty
  // line.
  const Case cases[] = {
      {u"one two three", 130, {u"one two three"}},
      {u"one two three", 70, {u"one two", u"three"}},
      {u"one two three", 60, {u"one", u"two", u"three"}},
      {u"  lead   blanks  ", 200, {u"lead   blanks"}},
      {u"unbreakable word", 50, {u"unbreakable", u"word"}},
      {u"first\nsecond line", 200, {u"first", u"second line"}},
      {u"a\n\nb", 200, {u"a", u"", u"b"}},
      {u"", 200, {u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text, c.width), c.lines)
        << std::string(c.text.begin(), c.text.end()) << " in " << c.width;
  }
}

TEST(DialogTextTest, TheShareOfCharactersFollowsTheTimeAndStaysWithinTheText) {
  struct Case {
    int32_t elapsed;
    int32_t total;
    size_t shown;
  };
  // The cases fix the shown count as elapsed over total times 30, kept between 0 and 30. For
  // example, 10 of 30 ticks shows 10 characters. A total of 0 shows all 30 at once.
  const Case cases[] = {{-100, 30, 0}, {0, 30, 0},   {10, 30, 10}, {29, 30, 29},
                        {30, 30, 30},  {90, 30, 30}, {5, 0, 30}};
  for (const Case& c : cases) EXPECT_EQ(ShownCharacters(30, c.elapsed, c.total), c.shown) << c.elapsed;
}

TEST(DialogTextTest, APartlyWrittenTextKeepsTheLinesOfTheWholeText) {
  // "one two" fits the first line; with five characters shown, "tw" must already stand on the first
  // line and nothing on the second.
  Quor::Testing::FixedFont font;
  const std::u16string text = u"one two three";
  const std::vector<CTextLine> lines = WrapByWords(font, text, 70);
  Quor::MemoryImage canvas{200, 60};
  Quor::Graphics g{&canvas};
  g.SetFont(&font);
  g.SetColour(Quor::Color::White());
  DrawShownText(g, text, lines, 6, 0.0f, 10.0f, 20);
  // Each probe looks 2 pixels into a 10-pixel character cell and 5 pixels down a 20-pixel line.
  const auto inked = [&](int32_t character, int32_t line) {
    return canvas.GetPixel(character * 10 + 2, line * 20 + 5) != 0u;
  };
  // Six characters shown cover "one tw", cells 0 to 5, so cells 4 and 5 hold "t" and "w". Cell 6
  // stays blank, and so does the second line.
  EXPECT_TRUE(inked(4, 0) && inked(5, 0));
  EXPECT_FALSE(inked(6, 0));
  EXPECT_FALSE(inked(0, 1));
}
