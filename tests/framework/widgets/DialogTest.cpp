/*
 * Tests Dialog on its own, inside a WidgetManager, and through a TestApp that feeds it window
 * messages. Two fixed-width fonts with different metrics serve as header and lines fonts, so each
 * height and baseline in the expected numbers traces back to one font. The plain tests cover
 * construction, button modes, preferred height, painting and button layout. The manager tests
 * cover the buttons' place among the children and how a click becomes the dialog's result. The
 * application tests cover dragging, WaitForResult and closing a dialog while it is awaited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/platform/WindowMessage.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/widgets/FixedFont.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace Quor {
namespace {

using Testing::FixedFont;

// Header and lines fonts with different metrics, so a formula using the wrong one shows.
const FixedFont kHeaderFont(Testing::FixedFontMetrics{
    .ascent = 10, .ascentMargin = 2, .height = 14, .lineSpacingOffset = 3});
const FixedFont kLinesFont(Testing::FixedFontMetrics{
    .ascent = 8, .ascentMargin = 1, .height = 11, .lineSpacingOffset = 1});

// Builds a non-modal dialog with id 1 and no pictures, then installs the two fonts, which are
// globals and so outlive every dialog made here.
std::unique_ptr<Dialog> MakeDialog(std::u16string header, std::u16string lines, std::u16string footer,
                                   int32_t mode) {
  auto dialog = std::make_unique<Dialog>(nullptr, nullptr, 1, false, std::move(header), std::move(lines),
                                         std::move(footer), mode);
  dialog->SetHeaderFont(&kHeaderFont);
  dialog->SetLinesFont(&kLinesFont);
  return dialog;
}

// Records each press and release as dialogId/buttonId text, in order.
class RecordingDialogListener : public DialogListener {
 public:
  void DialogButtonPressed(int32_t dialogId, int32_t buttonId) override {
    events.push_back("pressed " + std::to_string(dialogId) + "/" + std::to_string(buttonId));
  }
  void DialogButtonReleased(int32_t dialogId, int32_t buttonId) override {
    events.push_back("released " + std::to_string(dialogId) + "/" + std::to_string(buttonId));
  }
  std::vector<std::string> events;
};

// A new dialog has no result and seven palette entries, with yellow lines and a mid-grey box fill.
TEST(DialogTest, StartsWithoutResultAndWithTheDefaultPalette) {
  const Dialog dialog(nullptr, nullptr, 7, true, u"Header", u"Some lines", u"Footer", 2);
  EXPECT_EQ(dialog.dialogId, 7);
  EXPECT_TRUE(dialog.IsModal());
  EXPECT_EQ(dialog.result, Dialog::kNoResult);
  ASSERT_EQ(dialog.palette.size(), 7U);
  EXPECT_EQ(dialog.GetPaletteEntry(Dialog::kPaletteLines), (Color{255, 255, 0, 255}));
  EXPECT_EQ(dialog.GetPaletteEntry(Dialog::kPaletteBoxFill), (Color{80, 80, 80, 255}));
  EXPECT_EQ(dialog.buttonHeight, Dialog::kDefaultButtonHeight);
}

// Mode 1 gives YES and NO, and mode 2 gives OK and CANCEL. Mode 3 gives one button labelled with
// the footer text. Modes 0 and -1 give no buttons. The two buttons keep the listener's yes and no
// ids whatever their labels.
TEST(DialogTest, ButtonModesChooseTheButtonsAndTheirLabels) {
  struct Case {
    int32_t mode;
    std::u16string yesLabel;
    std::u16string noLabel;
  };
  const std::vector<Case> cases{
      {1, u"YES", u"NO"}, {2, u"OK", u"CANCEL"}, {3, u"Continue", u""}, {0, u"", u""}, {-1, u"", u""}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.mode);
    const Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"Continue", test.mode);
    ASSERT_EQ(dialog.yesButton != nullptr, !test.yesLabel.empty());
    ASSERT_EQ(dialog.noButton != nullptr, !test.noLabel.empty());
    if (dialog.yesButton) {
      EXPECT_EQ(dialog.yesButton->label, test.yesLabel);
      EXPECT_EQ(dialog.yesButton->id, DialogListener::kButtonYes);
    }
    if (dialog.noButton) {
      EXPECT_EQ(dialog.noButton->label, test.noLabel);
      EXPECT_EQ(dialog.noButton->id, DialogListener::kButtonNo);
    }
  }
}

TEST(DialogTest, PreferredHeightAddsEachPartThatIsPresent) {
  struct Case {
    const char* name;
    std::u16string header;
    std::u16string lines;
    std::u16string footer;
    int32_t mode;
    int32_t expected;
  };
  // At width 400 the lines wrap at 400 - 48 - 4 = 348 pixels: 34 characters of 10.
  const std::vector<Case> cases{
      {"nothing", u"", u"", u"", 0, 48},
      {"header: its height less its ascent margin", u"Title", u"", u"", 0, 60},
      {"header and one line", u"Title", u"one line", u"", 0, 60 + 10 + 10},
      {"34 characters fit one line", u"", std::u16string(34, u'x'), u"", 0, 48 + 10},
      {"35 characters wrap", u"", std::u16string(35, u'x'), u"", 0, 48 + 22},
      {"footer alone: the header font's line spacing", u"", u"", u"Bye", 0, 48 + 17},
      {"header and footer", u"Title", u"", u"Bye", 0, 60 + 8 + 17},
      {"footer on the button is not text", u"", u"", u"Bye", 3, 48 + 24 + 8},
      {"header and buttons", u"Title", u"", u"", 1, 60 + 8 + 24 + 8},
      {"buttons alone", u"", u"", u"", 2, 48 + 24 + 8},
  };
  // Two lines take the first line's 11 - 1 = 10 plus one line spacing of 11 + 1 = 12, so 22. A
  // footer shown as text adds the header font's 14 + 3 = 17. Buttons alone add their height 24
  // plus 8. A dialog lineSpacingOffset of 5 lengthens the one spacing between two lines to give
  // 27.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto dialog = MakeDialog(test.header, test.lines, test.footer, test.mode);
    EXPECT_EQ(dialog->GetPreferredHeight(400), test.expected);
  }
  // Two lines are one wrapped height plus one line spacing of the lines font, plus the dialog's offset.
  auto twoLines = MakeDialog(u"", u"a\nb", u"", 0);
  EXPECT_EQ(twoLines->GetPreferredHeight(400), 48 + 22);
  twoLines->lineSpacingOffset = 5;
  EXPECT_EQ(twoLines->GetPreferredHeight(400), 48 + 27);
}

TEST(DialogTest, HeaderLinesAndFooterArePaintedBelowEachOther) {
  MemoryImage screen(800, 600);
  WidgetManager manager;
  manager.screenImage = &screen;
  manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  auto dialog = MakeDialog(u"H", u"L", u"F", 0);
  // Left justification here moves only the lines: the header and footer glyphs are still found at
  // the centred x 195.
  dialog->textJustification = Graphics::kJustifyLeft;
  // The footer is made cyan so its glyph can be told apart from the white header and the yellow
  // lines.
  dialog->SetPaletteEntry(Dialog::kPaletteFooter, Color{0, 255, 255, 255});
  dialog->SetBounds(0, 0, 400, 200);
  manager.AttachChild(dialog.get());
  manager.PaintDirty();

  const auto colourAt = [&screen](int32_t px, int32_t py) { return screen.GetPixel(px, py); };
  // Header: baseline 24 - 2 + 10 = 32, glyph rows 22 to 31, centred at (400 - 10) / 2.
  EXPECT_EQ(colourAt(195, 22), 0xFFFFFFFFu);
  EXPECT_EQ(colourAt(195, 31), 0xFFFFFFFFu);
  EXPECT_NE(colourAt(195, 32), 0xFFFFFFFFu);
  // Lines from y = 32 - 10 + 14 + 10 = 46: first baseline 46 + 8 - 1 = 53, at x 24 + 2.
  EXPECT_EQ(colourAt(26, 45), 0xFFFFFF00u);
  EXPECT_EQ(colourAt(26, 52), 0xFFFFFF00u);
  // x 25 lies one pixel left of where the lines start.
  EXPECT_NE(colourAt(25, 48), 0xFFFFFF00u);
  // Footer: baseline 46 + 10 (the lines' height) + 17 + 8 = 81.
  EXPECT_EQ(colourAt(195, 71), 0xFF00FFFFu);
  EXPECT_EQ(colourAt(195, 80), 0xFF00FFFFu);
  EXPECT_NE(colourAt(195, 81), 0xFF00FFFFu);
  manager.DetachChild(dialog.get());
}

// In a 300 by 200 dialog at (100, 100), the margin is clear through 111. The outline is at 112 on
// the left and top and at 387 and 287 on the right and bottom, with the fill between. The
// half-transparent black shadow shows at x 394 and y 295 beyond the box but not at y 123 or x 123,
// so it sits offset down and right.
TEST(DialogTest, PaintsAnOutlinedBoxWithAShadowInsideItsMargin) {
  MemoryImage screen(800, 600);
  WidgetManager manager;
  manager.screenImage = &screen;
  manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"", 0);
  dialog.SetBounds(100, 100, 300, 200);
  dialog.SetPaletteEntry(Dialog::kPaletteBoxOutline, Color{0, 255, 0, 255});
  manager.AttachChild(&dialog);
  // PaintDirty reports whether it painted anything; without a paint, the pixel checks would mean
  // nothing.
  ASSERT_TRUE(manager.PaintDirty());

  const uint32_t outline = Color{0, 255, 0, 255}.ToARGB();
  const uint32_t fill = Color{80, 80, 80, 255}.ToARGB();
  const uint32_t shadow = Color{0, 0, 0, 128}.ToARGB();
  EXPECT_EQ(screen.GetPixel(111, 111), 0U) << "the margin stays clear";
  EXPECT_EQ(screen.GetPixel(112, 112), outline);
  EXPECT_EQ(screen.GetPixel(113, 113), fill);
  EXPECT_EQ(screen.GetPixel(386, 286), fill);
  EXPECT_EQ(screen.GetPixel(387, 250), outline);
  EXPECT_EQ(screen.GetPixel(250, 287), outline);
  EXPECT_EQ(screen.GetPixel(394, 200), shadow);
  EXPECT_EQ(screen.GetPixel(394, 123), 0U) << "the shadow starts one shadow's size down";
  EXPECT_EQ(screen.GetPixel(124, 295), shadow);
  EXPECT_EQ(screen.GetPixel(123, 295), 0U);
}

TEST(DialogTest, ButtonsAreLaidOutAlongTheBottomOfTheContent) {
  struct Case {
    int32_t mode;
    int32_t horizontalSpacing;
    Rect yes;
    Rect no;
  };
  // Dialog at (100, 50), 400 by 300, content insets 24: buttons' top 50 + 300 - 24 - 24 = 302.
  const std::vector<Case> cases{
      {1, 0, Rect{124, 302, 172, 24}, Rect{304, 302, 172, 24}},
      {2, 10, Rect{134, 302, 162, 24}, Rect{304, 302, 162, 24}},
      {3, 0, Rect{124, 302, 352, 24}, Rect{}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.mode);
    Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"Go", test.mode);
    dialog.buttonHorizontalSpacing = test.horizontalSpacing;
    dialog.SetBounds(100, 50, 400, 300);
    EXPECT_EQ(dialog.yesButton->GetBounds(), test.yes);
    if (dialog.noButton) {
      EXPECT_EQ(dialog.noButton->GetBounds(), test.no);
    }
    // Moving the dialog takes the buttons along.
    dialog.MoveTo(0, 0);
    EXPECT_EQ(dialog.yesButton->x, test.yes.x - 100);
    EXPECT_EQ(dialog.yesButton->y, test.yes.y - 50);
  }
}

// The dialog's buttons enter the children right after the dialog and travel with it under
// BringToFront and SendToBack. Detaching the dialog removes them too and clears their parent.
TEST(DialogTest, ButtonsJoinTheManagerWithTheDialogAndStayJustInFrontOfIt) {
  Testing::EventLog log;
  WidgetManager manager;
  manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  Testing::ProbeWidget below("below", log, Rect{0, 0, 10, 10}), above("above", log, Rect{0, 0, 10, 10});
  Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"", 1);
  manager.AttachChild(&below);
  manager.AttachChild(&dialog);
  manager.AttachChild(&above);
  const auto order = [&manager] {
    return std::vector<Widget*>(manager.children.begin(), manager.children.end());
  };
  EXPECT_EQ(order(),
            (std::vector<Widget*>{&below, &dialog, dialog.yesButton.get(), dialog.noButton.get(), &above}));

  manager.BringToFront(&dialog);
  EXPECT_EQ(order(),
            (std::vector<Widget*>{&below, &above, &dialog, dialog.yesButton.get(), dialog.noButton.get()}));
  manager.SendToBack(&dialog);
  EXPECT_EQ(order(),
            (std::vector<Widget*>{&dialog, dialog.yesButton.get(), dialog.noButton.get(), &below, &above}));

  manager.DetachChild(&dialog);
  EXPECT_EQ(order(), (std::vector<Widget*>{&below, &above}));
  EXPECT_EQ(dialog.yesButton->parent, nullptr);
}

// Pressing the no button only reports the press. The release sets result to the no button's id and
// reports the release, each event carrying the dialog id 12.
TEST(DialogTest, ItsButtonsAnswerTheDialogThroughTheApplicationsListener) {
  WidgetManager manager;
  manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  RecordingDialogListener listener;
  Dialog dialog(nullptr, nullptr, 12, true, u"", u"", u"", 2);
  dialog.appListener = &listener;
  dialog.SetBounds(100, 100, 400, 200);
  manager.AttachChild(&dialog);
  manager.AddModal(&dialog);

  const Rect no = dialog.noButton->GetBounds();
  manager.HandleMouseDown(no.x + 5, no.y + 5, 1);
  EXPECT_EQ(dialog.result, Dialog::kNoResult) << "pressing alone does not answer";
  manager.HandleMouseUp(no.x + 5, no.y + 5, 1);
  EXPECT_EQ(dialog.result, DialogListener::kButtonNo);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"pressed 12/1001", "released 12/1001"}));
  manager.RemoveModal(&dialog);
  manager.DetachChild(&dialog);
}

// --- Through the application ---

class DialogAppTest : public ::testing::Test {
 protected:
  DialogAppTest() {
    app.Initialize();
    app.BeginRun();
  }

  // Queues a left press and release at the point as main-window messages, the way the platform
  // delivers them. The application handles them later, as WaitForResult shows below.
  void Click(int32_t px, int32_t py) {
    using namespace Platform;
    app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonDown, kMkLButton, PackPoint(px, py)});
    app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonUp, 0, PackPoint(px, py)});
  }

  Testing::TestApp app;
};

TEST_F(DialogAppTest, DraggingMovesTheDialogButKeepsAllButEightPixelsOnTheScreen) {
  Dialog* dialog = app.ShowDialog(2, false, u"", u"", u"", 0);
  ASSERT_NE(dialog, nullptr);
  const int32_t dialogWidth = dialog->width;
  const int32_t dialogHeight = dialog->height;
  WidgetManager& manager = *app.widgetManager;
  manager.HandleMouseMove(dialog->x + 10, dialog->y + 10);
  manager.HandleMouseDown(dialog->x + 10, dialog->y + 10, 1);
  // A press inside the dialog starts a drag and switches the application's cursor to the dragging
  // one.
  EXPECT_EQ(app.cursorKind, WidgetManager::kCursorDragging);

  struct Case {
    Point mouse;
    Point expected;
  };
  // The grab point is 10 pixels in from the corner, so the dialog goes to the mouse less 10, then
  // is clamped between -8 and the screen size less the dialog's size plus 8. A mouse at -500 gives
  // (-8, -8), while 5 gives -5, which is within the limit.
  const std::vector<Case> cases{
      {{300, 200}, {290, 190}},
      {{-500, -500}, {-8, -8}},
      {{2000, 2000}, {800 - dialogWidth + 8, 600 - dialogHeight + 8}},
      {{5, 300}, {-5, 290}},
  };
  for (const Case& test : cases) {
    manager.HandleMouseMove(test.mouse.x, test.mouse.y);
    EXPECT_EQ(dialog->x, test.expected.x) << test.mouse.x << "," << test.mouse.y;
    EXPECT_EQ(dialog->y, test.expected.y) << test.mouse.x << "," << test.mouse.y;
  }
  manager.HandleMouseUp(5, 300, 1);
  EXPECT_EQ(app.cursorKind, WidgetManager::kCursorArrow);
  EXPECT_FALSE(dialog->dragging);
}

TEST_F(DialogAppTest, WaitForResultReturnsTheClickedButtonAndClosesWhenAsked) {
  // Both runs see the yes result. With autoClose, the dialog is gone from the application and the
  // manager; without it, the dialog stays attached.
  for (const bool autoClose : {true, false}) {
    SCOPED_TRACE(autoClose);
    Dialog* dialog = app.ShowDialog(3, true, u"Sure?", u"", u"", 1);
    const Rect yes = dialog->yesButton->GetBounds();
    Click(yes.x + yes.width / 2, yes.y + yes.height / 2);
    EXPECT_EQ(dialog->WaitForResult(autoClose), DialogListener::kButtonYes);
    EXPECT_EQ(app.FindDialog(3) == nullptr, autoClose);
    EXPECT_EQ(app.widgetManager->HasChild(dialog), !autoClose);
  }
}

TEST_F(DialogAppTest, WaitForResultEndsWhenTheDialogIsClosedAndDeletedWhileWaiting) {
  Testing::EventLog log;
  Testing::ProbeWidget closer("closer", log, Rect{0, 0, 1, 1});
  Dialog* dialog = app.ShowDialog(4, true, u"", u"", u"", 2);
  // The probe's tick closes dialog 4 during the wait. WaitForResult then ends with kNoResult, and
  // the dialog can no longer be found.
  closer.onTick = [this] { app.CloseDialog(4); };
  app.widgetManager->AttachChild(&closer);
  EXPECT_EQ(dialog->WaitForResult(true), Dialog::kNoResult);
  EXPECT_EQ(app.FindDialog(4), nullptr);
  app.widgetManager->DetachChild(&closer);
}

}  // namespace
}  // namespace Quor
