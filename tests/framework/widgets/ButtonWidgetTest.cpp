/*
 * Drives a ButtonWidget through a WidgetManager the way the platform would, with mouse, focus and
 * update calls, and checks both the listener callbacks and the pixels painted into an 800 by 600
 * MemoryImage. The fixture maps the mouse one to one onto the screen and places button 7 at (100,
 * 100), 40 by 20. So (110, 110) lies over it, while (300, 300) and (500, 500) lie outside.
 * RecordingButtonListener turns each callback into a string, so a whole sequence of events can be
 * compared in one assertion. The painting tests mark the button dirty and let the manager repaint
 * before reading pixels back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/graphics/TestImages.h"
#include "tests/framework/widgets/FixedFont.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace Quor {
namespace {

// Keeps the callbacks in the order the button reported them, as texts such as "pressed 7 c2",
// where the number after c is the click count.
class RecordingButtonListener : public ButtonListener {
 public:
  void ButtonPressedCount(int32_t id, int32_t clickCount) override {
    events.push_back("pressed " + std::to_string(id) + " c" + std::to_string(clickCount));
  }
  void ButtonReleased(int32_t id) override { events.push_back("released " + std::to_string(id)); }
  void ButtonHeldTick(int32_t id) override { events.push_back("held " + std::to_string(id)); }
  void ButtonHoverStart(int32_t id) override { events.push_back("hover start " + std::to_string(id)); }
  void ButtonHoverEnd(int32_t id) override { events.push_back("hover end " + std::to_string(id)); }

  std::vector<std::string> events;
};

class ButtonWidgetTest : public ::testing::Test {
 protected:
  // Identical source and target rectangles make the mouse mapping one to one, so the pixel
  // coordinates used below reach the widgets unchanged.
  ButtonWidgetTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    manager.screenImage = &screen;
    button.SetBounds(100, 100, 40, 20);
    manager.AttachChild(&button);
  }

  // The button's top-left pixel after a repaint.
  uint32_t PaintedCorner() {
    // Requesting a redraw first makes PaintDirty repaint the button even when no event changed its
    // state.
    button.RequestRedraw();
    manager.PaintDirty();
    return screen.GetPixel(100, 100);
  }

  MemoryImage screen{800, 600};
  WidgetManager manager;
  RecordingButtonListener listener;
  // Declared after listener, so the pointer it is given refers to an already constructed member,
  // and destroyed before it.
  ButtonWidget button{7, &listener};
};

// --- Clicks ---

TEST_F(ButtonWidgetTest, OnlyAReleaseOverTheButtonWithTheApplicationFocusedIsAClick) {
  // Each case presses at (110, 110), moves through pathWhilePressed and releases at the last point
  // reached. clicks says whether a "released 7" event is expected.
  struct Case {
    const char* name;
    std::vector<Point> pathWhilePressed;
    bool loseFocusFirst;
    bool clicks;
  };
  const std::vector<Case> cases{
      {"released where pressed", {}, false, true},
      {"released outside", {{300, 300}}, false, false},
      {"left and came back", {{300, 300}, {110, 110}}, false, true},
      {"window lost focus", {}, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    manager.HandleFocusGained();
    manager.HandleMouseMove(500, 500);
    listener.events.clear();
    manager.HandleMouseMove(110, 110);
    manager.HandleMouseDown(110, 110, 1);
    Point last{110, 110};
    for (const Point& point : test.pathWhilePressed) {
      manager.HandleMouseMove(point.x, point.y);
      last = point;
    }
    // Losing focus while the button is held cancels the click: the later release over the button
    // yields no "released 7".
    if (test.loseFocusFirst) manager.HandleFocusLost();
    manager.HandleMouseUp(last.x, last.y, 1);
    const bool clicked =
        std::find(listener.events.begin(), listener.events.end(), "released 7") != listener.events.end();
    EXPECT_EQ(clicked, test.clicks);
    EXPECT_EQ(listener.events[1], "pressed 7 c1");
  }
}

// Each UpdateTree while pressed and hovered yields one held tick. Once the mouse leaves, only the
// hover end is reported and the third update adds nothing. The button is never released here.
TEST_F(ButtonWidgetTest, HeldTicksComeOnlyWhilePressedAndHovered) {
  manager.HandleMouseMove(110, 110);
  manager.HandleMouseDown(110, 110, 1);
  manager.UpdateTree();
  manager.UpdateTree();
  manager.HandleMouseMove(300, 300);
  manager.UpdateTree();
  const std::vector<std::string> expected{"hover start 7", "pressed 7 c1", "held 7", "held 7", "hover end 7"};
  EXPECT_EQ(listener.events, expected);
}

TEST_F(ButtonWidgetTest, RightAndMiddlePressesReportTheirClickCounts) {
  // No move comes first, so the press itself produces the hover start. Per the expected events,
  // button -2 reports a click count of 2 and button 3 reports 1.
  manager.HandleMouseDown(110, 110, -2);
  manager.HandleMouseUp(110, 110, -2);
  manager.HandleMouseDown(110, 110, 3);
  manager.HandleMouseUp(110, 110, 3);
  const std::vector<std::string> expected{"hover start 7", "pressed 7 c2", "released 7", "pressed 7 c1",
                                          "released 7"};
  EXPECT_EQ(listener.events, expected);
}

// --- Fading of the hovered picture ---

TEST_F(ButtonWidgetTest, OverPictureFadesInAndOutAtItsSpeeds) {
  struct Case {
    double fadeIn;
    double fadeOut;
    // overAlpha after entering, after two ticks over it, after leaving, after each of three ticks away.
    std::vector<double> expected;
  };
  // With fadeOut 0.4, the over picture is fully shown the moment the mouse leaves, then falls to
  // 0.6 and 0.2 and stops at 0.0 instead of -0.2. With fadeIn 0.75, two ticks give 0.75 and then
  // 1.0 instead of 1.5. With fadeOut 0, leaving drops it straight to 0.
  const std::vector<Case> cases{
      {0.0, 0.0, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
      {0.0, 0.4, {0.0, 0.0, 1.0, 0.6, 0.2, 0.0}},
      {0.75, 0.0, {0.0, 1.0, 0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fadeIn);
    SCOPED_TRACE(test.fadeOut);
    button.overFadeInSpeed = test.fadeIn;
    button.overFadeOutSpeed = test.fadeOut;
    // Reset so each case starts from the same alpha. Each case also ends with the mouse outside at
    // (300, 300), so the next case's first move is a fresh hover.
    button.overAlpha = 0.0;
    std::vector<double> seen;
    manager.HandleMouseMove(110, 110);
    seen.push_back(button.overAlpha);
    manager.UpdateTree();
    manager.UpdateTree();
    seen.push_back(button.overAlpha);
    manager.HandleMouseMove(300, 300);
    seen.push_back(button.overAlpha);
    for (int tick = 0; tick < 3; ++tick) {
      manager.UpdateTree();
      seen.push_back(button.overAlpha);
    }
    ASSERT_EQ(seen.size(), test.expected.size());
    // The 1e-9 tolerance absorbs floating-point rounding, since 1.0 - 0.4 - 0.4 is not exactly
    // 0.2.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], test.expected[i], 1e-9) << "step " << i;
  }
}

// --- Painting ---

TEST_F(ButtonWidgetTest, PicturesFollowTheButtonsState) {
  // Each state gets a solid picture of the button's size in its own colour, so the corner pixel
  // alone shows which picture was painted.
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, grey = 0xFF808080u;
  const auto normal = testing::MakeFilled(40, 20, red);
  const auto over = testing::MakeFilled(40, 20, green);
  const auto down = testing::MakeFilled(40, 20, blue);
  const auto disabledLook = testing::MakeFilled(40, 20, grey);
  button.normalImage = normal.get();
  button.overImage = over.get();
  button.downImage = down.get();
  button.disabledImage = disabledLook.get();

  EXPECT_EQ(PaintedCorner(), red);
  manager.HandleMouseMove(110, 110);
  EXPECT_EQ(PaintedCorner(), green);
  manager.HandleMouseDown(110, 110, 1);
  EXPECT_EQ(PaintedCorner(), blue);
  EXPECT_TRUE(button.IsButtonDown());
  manager.HandleMouseMove(300, 300);
  EXPECT_EQ(PaintedCorner(), green) << "pressed but not over it: hovered look, not the pressed one";
  button.inverted = true;
  EXPECT_EQ(PaintedCorner(), blue) << "inverted: released looks pressed";
  button.inverted = false;
  manager.HandleMouseUp(300, 300, 1);
  button.SetDisabled(true);
  EXPECT_EQ(PaintedCorner(), grey);
  button.SetDisabled(false);

  // Halfway through a fade the hovered picture lies half over the normal one.
  button.overAlpha = 0.5;
  // The red picture's 255 and the green picture's 255 are each weighted by 0.5, landing near 128
  // and 127. The tolerance of 2 allows for rounding either way.
  const Color blended = Color::FromARGB(PaintedCorner());
  EXPECT_NEAR(blended.red, 128, 2);
  EXPECT_NEAR(blended.green, 127, 2);
}

// Pressing without a down picture shows the over picture, and shows the normal one only while the
// over picture is missing too.
TEST_F(ButtonWidgetTest, DownPictureFallsBackToTheOverThenTheNormalPicture) {
  const auto normal = testing::MakeFilled(40, 20, 0xFFFF0000u);
  const auto over = testing::MakeFilled(40, 20, 0xFF00FF00u);
  button.normalImage = normal.get();
  manager.HandleMouseDown(110, 110, 1);
  EXPECT_EQ(PaintedCorner(), 0xFFFF0000u);
  button.overImage = over.get();
  EXPECT_EQ(PaintedCorner(), 0xFF00FF00u);
}

TEST_F(ButtonWidgetTest, LabelIsPlacedByJustificationAndSinksWithThePressedPicture) {
  // Glyph blocks 10 pixels high above the baseline: baseline (10 + 20 - 1 - 1) / 2 = 14, top 4.
  const Testing::FixedFont font;
  button.SetFont(&font);
  button.label = u"A";
  // With the frame hidden, only the label is painted over the cleared screen, so pixels beside the
  // glyph stay 0.
  button.hideFrame = true;
  // Both label colours are red, so the checks hold whether or not the button counts as hovered.
  button.SetPaletteEntry(ButtonWidget::kPaletteLabel, Color{255, 0, 0, 255});
  button.SetPaletteEntry(ButtonWidget::kPaletteLabelHovered, Color{255, 0, 0, 255});
  struct Case {
    int32_t justification;
    int32_t glyphLeft;
  };
  // glyphLeft is the 10-pixel glyph's x offset inside the 40-pixel button: 0 at the left, (40 -
  // 10) / 2 = 15 centred and 40 - 10 = 30 at the right.
  for (const Case& test : {Case{Graphics::kJustifyLeft, 0}, Case{Graphics::kJustifyCentre, 15},
                           Case{Graphics::kJustifyRight, 30}}) {
    SCOPED_TRACE(test.justification);
    // Clearing between cases keeps an earlier case's glyph from satisfying or spoiling the zero
    // checks.
    screen.Clear();
    button.labelJustification = test.justification;
    PaintedCorner();
    EXPECT_EQ(screen.GetPixel(100 + test.glyphLeft, 104), 0xFFFF0000u);
    EXPECT_EQ(screen.GetPixel(100 + test.glyphLeft, 103), 0u);
    EXPECT_EQ(screen.GetPixel(100 + test.glyphLeft - 1, 104), 0u);
  }

  const auto picture = testing::MakeFilled(40, 20, 0xFF000000u);
  button.normalImage = picture.get();
  button.labelJustification = Graphics::kJustifyLeft;
  manager.HandleMouseDown(110, 110, 1);
  PaintedCorner();
  // Pressed, the label's first lit pixel moves to (101, 105), so (100, 104) now shows the black
  // picture.
  EXPECT_EQ(screen.GetPixel(100, 104), 0xFF000000u);
  EXPECT_EQ(screen.GetPixel(101, 105), 0xFFFF0000u) << "pressed: the label moves one pixel right and down";
}

TEST_F(ButtonWidgetTest, WithoutAFontTheLabelShowsInTheFallbackFont) {
  button.label = u"OK";
  button.hideFrame = true;
  button.SetPaletteEntry(ButtonWidget::kPaletteLabel, Color::White());
  PaintedCorner();
  // Counts white pixels over the button's 40 by 20 area; more than 10 shows a label was drawn
  // without depending on the fallback font's glyph shapes.
  int lit = 0;
  for (int32_t py = 100; py < 120; ++py) {
    for (int32_t px = 100; px < 140; ++px) lit += screen.GetPixel(px, py) == 0xFFFFFFFFu ? 1 : 0;
  }
  EXPECT_GT(lit, 10);
  // Painting leaves the fallback font in the button's font field, and that font can measure text.
  ASSERT_NE(button.font, nullptr);
  EXPECT_GT(button.font->StringWidth(u"OK"), 0);
}

// The top-left corner (100, 100) and bottom-right corner (139, 119) show the frame's light and
// dark sides, which swap when pressed. The middle pixel (120, 110) shows the background.
TEST_F(ButtonWidgetTest, DrawnButtonBevelsTheOtherWayWhenPressed) {
  const Color light = button.GetPaletteEntry(ButtonWidget::kPaletteLightFrame);
  const Color dark = button.GetPaletteEntry(ButtonWidget::kPaletteDarkFrame);
  PaintedCorner();
  EXPECT_EQ(screen.GetPixel(100, 100), light.ToARGB());
  EXPECT_EQ(screen.GetPixel(139, 119), dark.ToARGB());
  EXPECT_EQ(screen.GetPixel(120, 110), button.GetPaletteEntry(ButtonWidget::kPaletteBackground).ToARGB());
  manager.HandleMouseDown(110, 110, 1);
  PaintedCorner();
  EXPECT_EQ(screen.GetPixel(100, 100), dark.ToARGB());
  EXPECT_EQ(screen.GetPixel(139, 119), light.ToARGB());
}

// The board covers the screen behind the button. When hovering changes the button's look, the
// board must be painted once more so nothing of the old look shows through the button's
// transparent parts.
TEST_F(ButtonWidgetTest, ATopLevelButtonRepaintsWhatLiesBeneathItsTransparentParts) {
  Testing::EventLog log;
  Testing::ProbeWidget board("board", log, Rect{0, 0, 800, 600});
  manager.AttachChild(&board);
  manager.SendToBack(&board);
  // This first paint clears the initial dirty state, so paintsBefore counts only what the hover
  // causes.
  manager.PaintDirty();
  const int paintsBefore = board.paints;
  manager.HandleMouseMove(110, 110);
  manager.PaintDirty();
  EXPECT_EQ(board.paints, paintsBefore + 1) << "the hovered look may not cover the old one";
  // board is a local and goes out of scope before the fixture's manager, so it is taken out of the
  // manager first.
  manager.DetachChild(&board);
}

}  // namespace
}  // namespace Quor
