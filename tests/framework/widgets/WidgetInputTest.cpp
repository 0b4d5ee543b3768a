/*
 * Checks how WidgetManager routes mouse and keyboard input through a tree of ProbeWidgets. The
 * tests cover hover and press tracking, button mapping, widgets removed in the middle of an event,
 * popups, hit testing, modal widgets, tab focus, and the mapping from window to logical
 * coordinates. Every probe writes to the fixture's single EventLog, so a test can assert the exact
 * order of calls across widgets as well as the manager's public fields. The fixture maps an 800 by
 * 600 window one to one. ModalTest adds a board holding a focusable button, with a dialog attached
 * above it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace Quor {
namespace {

using Testing::EventLog;
using Testing::ProbeWidget;

class WidgetInputTest : public ::testing::Test {
 protected:
  EventLog log;
  WidgetManager manager;

  void SetUp() override { manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600}); }

  // A clickCount of 1 or 2 presses the left button, -1 or -2 the right, and 3 the middle, as the
  // button test below shows.
  void Click(int32_t px, int32_t py, int32_t clickCount = 1) {
    manager.HandleMouseDown(px, py, clickCount);
    manager.HandleMouseUp(px, py, clickCount);
  }

  // Counts exact matches, so an entry must agree in coordinates, button and click count.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

// --- Mouse ---

TEST_F(WidgetInputTest, PressedWidgetKeepsDragAndReleaseWhileItsHoverFollowsTheMouse) {
  // A and B sit 100 pixels apart on the same row. Coordinates in the log are local to each widget.
  ProbeWidget a("A", log, Rect{100, 100, 100, 100}), b("B", log, Rect{300, 100, 100, 100});
  manager.AttachChild(&a);
  manager.AttachChild(&b);

  manager.HandleMouseMove(150, 150);
  manager.HandleMouseDown(150, 150, 1);
  // While A is pressed, moving onto B sends A a drag in A's local coordinates and a leave, and B
  // is not entered.
  manager.HandleMouseMove(350, 150);
  EXPECT_FALSE(a.isHovered);
  EXPECT_TRUE(a.isPressed);
  manager.HandleMouseMove(150, 150);
  EXPECT_TRUE(a.isHovered);
  manager.HandleMouseMove(350, 150);
  manager.HandleMouseUp(350, 150, 1);

  const EventLog expected{"A:enter", "A:move 50,50", "A:down 50,50 b0 c1", "A:drag 250,50", "A:leave",
                          "A:drag 50,50", "A:enter", "A:drag 250,50", "A:leave", "A:up 250,50 b0 c1",
                          // Only once the button is up does B see the mouse.
                          "B:enter", "B:move 50,50"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(a.isPressed);
  EXPECT_EQ(manager.pressedWidget, nullptr);
  EXPECT_EQ(manager.hoverWidget, &b);
}

TEST_F(WidgetInputTest, ClickCountsMapToButtonsAndPressedButtonBits) {
  struct Case {
    int32_t clickCount;
    const char* buttonAndCount;
    uint32_t bit;
    int32_t lastButton;
  };
  // A count of 2 stays a left double click and -2 a right double click, while 3 is a middle single
  // click. lastButton keeps the signed code.
  const Case cases[] = {
      {1, "b0 c1", WidgetManager::kButtonBitLeft, 1},    {2, "b0 c2", WidgetManager::kButtonBitLeft, 1},
      {-1, "b1 c1", WidgetManager::kButtonBitRight, -1}, {-2, "b1 c2", WidgetManager::kButtonBitRight, -1},
      {3, "b2 c1", WidgetManager::kButtonBitMiddle, 2},
  };
  ProbeWidget widget("W", log, Rect{0, 0, 100, 100});
  manager.AttachChild(&widget);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.clickCount);
    log.clear();
    manager.HandleMouseDown(10, 20, test.clickCount);
    EXPECT_EQ(manager.pressedButtons, test.bit);
    EXPECT_EQ(manager.heldButtons, test.bit);
    EXPECT_EQ(manager.lastButton, test.lastButton);
    manager.HandleMouseUp(10, 20, test.clickCount);
    EXPECT_EQ(manager.pressedButtons, 0U);
    EXPECT_EQ(manager.heldButtons, 0U);
    EXPECT_EQ(Count(std::string("W:down 10,20 ") + test.buttonAndCount), 1);
    EXPECT_EQ(Count(std::string("W:up 10,20 ") + test.buttonAndCount), 1);
  }
}

TEST_F(WidgetInputTest, SecondButtonGoesToThePressedWidgetUntilAllAreUp) {
  ProbeWidget a("A", log, Rect{0, 0, 100, 100}), b("B", log, Rect{200, 0, 100, 100});
  manager.AttachChild(&a);
  manager.AttachChild(&b);
  manager.HandleMouseDown(10, 10, 1);
  manager.HandleMouseMove(250, 50);
  // A right press while the left is still held goes to A, the pressed widget, not to B under the
  // mouse.
  manager.HandleMouseDown(250, 50, -1);
  EXPECT_EQ(manager.pressedButtons, WidgetManager::kButtonBitLeft | WidgetManager::kButtonBitRight);

  manager.HandleMouseUp(250, 50, 1);
  EXPECT_EQ(manager.pressedWidget, &a) << "the right button is still down";
  manager.HandleMouseUp(250, 50, -1);
  EXPECT_EQ(manager.pressedWidget, nullptr);
  EXPECT_EQ(Count("A:up 250,50 b0 c1"), 1);
  EXPECT_EQ(Count("A:up 250,50 b1 c1"), 1);
  // rfind with position 0 tests for the prefix "B:down".
  for (const std::string& entry : log) EXPECT_NE(entry.rfind("B:down", 0), 0U) << entry;
}

TEST_F(WidgetInputTest, WidgetRemovedInItsOwnReleaseCallbackLeavesTheTreeConsistent) {
  ProbeWidget board("Board", log, Rect{0, 0, 800, 600}), button("Button", log, Rect{100, 100, 50, 50});
  board.AttachChild(&button);
  manager.AttachChild(&board);
  // Detaches the button while its own release is being delivered.
  button.onButtonUp = [&] { board.DetachChild(&button); };

  manager.HandleMouseMove(110, 110);
  Click(110, 110);
  EXPECT_EQ(button.manager, nullptr);
  EXPECT_FALSE(button.isHovered);
  EXPECT_EQ(manager.hoverWidget, &board) << "the hover falls through to what was beneath";
  EXPECT_EQ(manager.pressedWidget, nullptr);

  log.clear();
  // Only the board ticks, so the detached button has also left the tick walk.
  manager.UpdateTree();
  EXPECT_EQ(log, EventLog{"Board:tick"});
}

TEST_F(WidgetInputTest, WidgetRemovedWhilePressedStillGetsItsMouseUp) {
  ProbeWidget board("Board", log, Rect{0, 0, 800, 600}), button("Button", log, Rect{100, 100, 50, 50});
  board.AttachChild(&button);
  manager.AttachChild(&board);
  // A right press on the button, at local 10,10.
  manager.HandleMouseDown(110, 110, -1);
  // Detaching a pressed widget delivers its release at once, with the last pressed point and
  // button, and clears the held buttons.
  board.DetachChild(&button);

  EXPECT_EQ(Count("Button:up 10,10 b1 c1"), 1);
  EXPECT_FALSE(button.isPressed);
  EXPECT_EQ(manager.pressedButtons, 0U);
  log.clear();
  // The later real release finds no pressed widget and logs no up.
  manager.HandleMouseUp(110, 110, -1);
  for (const std::string& entry : log) EXPECT_EQ(entry.find(":up"), std::string::npos) << entry;
}

TEST_F(WidgetInputTest, PopupClosesOnAClickOutsideIt) {
  ProbeWidget board("Board", log, Rect{0, 0, 800, 600}), popup("Popup", log, Rect{300, 300, 100, 100});
  manager.AttachChild(&board);
  manager.AttachChild(&popup);
  // The popup is set by hand; it is already attached above the board.
  manager.popupWidget = &popup;

  Click(350, 350);
  EXPECT_EQ(Count("Popup:down 50,50 b0 c1"), 1);
  EXPECT_EQ(popup.manager, &manager);

  // A click outside the popup detaches it and clears popupWidget, and the press still reaches the
  // board beneath.
  Click(50, 50);
  EXPECT_EQ(popup.manager, nullptr);
  EXPECT_EQ(manager.popupWidget, nullptr);
  EXPECT_EQ(Count("Board:down 50,50 b0 c1"), 1) << "the click itself goes on to what was under it";
}

TEST_F(WidgetInputTest, TreeChangesUnderARestingMouseMoveTheHover) {
  ProbeWidget a("A", log, Rect{100, 100, 100, 100}), b("B", log, Rect{100, 100, 100, 100});
  manager.AttachChild(&a);
  manager.HandleMouseMove(150, 150);
  // b is attached later, so it lies above a at the same place and takes the hover without the
  // mouse moving.
  manager.AttachChild(&b);
  EXPECT_EQ(manager.hoverWidget, &b);
  b.SetShown(false);
  EXPECT_EQ(manager.hoverWidget, &a);
  a.SetDisabled(true);
  EXPECT_EQ(manager.hoverWidget, nullptr);
  a.SetDisabled(false);
  EXPECT_EQ(manager.hoverWidget, &a);
  // Moving a away from the resting point at 150,150 leaves nothing under the mouse.
  a.MoveTo(400, 400);
  EXPECT_EQ(manager.hoverWidget, nullptr);

  // Every hover gain logs an enter and then a move at the resting point, local 50,50.
  const EventLog expected{"A:enter", "A:move 50,50", "A:leave", "B:enter", "B:move 50,50", "B:leave",
                          "A:enter", "A:move 50,50", "A:leave", "A:enter", "A:move 50,50", "A:leave"};
  EXPECT_EQ(log, expected);
}

TEST_F(WidgetInputTest, HitTestingFindsTheTopmostVisibleEnabledWidget) {
  ProbeWidget panel("P", log, Rect{100, 100, 200, 200});
  ProbeWidget inner("K", log, Rect{50, 50, 50, 50});
  ProbeWidget outside("F", log, Rect{250, 0, 100, 50});
  ProbeWidget back("W", log, Rect{500, 100, 100, 100});
  ProbeWidget holed("H", log, Rect{500, 100, 100, 100});
  ProbeWidget underDisabled("E", log, Rect{0, 400, 100, 100});
  ProbeWidget disabledTop("D", log, Rect{0, 400, 100, 100});
  ProbeWidget hidden("X", log, Rect{600, 400, 100, 100});
  ProbeWidget ghost("G", log, Rect{600, 400, 100, 100});
  // The first inset value lies on the left, as the case at 105,120 shows: a point 5 pixels in is
  // still outside the inner area.
  panel.insets = Insets{10, 0, 0, 0};
  panel.AttachChild(&inner);
  panel.AttachChild(&outside);
  // The left half of H refuses the mouse, so points there fall through to W beneath.
  holed.transparentToMouse = [](int32_t localX, int32_t) { return localX < 50; };
  disabledTop.disabled = true;
  hidden.shown = false;
  ghost.hitTestable = false;
  // Attach order sets stacking: each later widget lies above earlier ones at the same place.
  for (ProbeWidget* widget : {&panel, &back, &holed, &underDisabled, &disabledTop, &hidden, &ghost}) {
    manager.AttachChild(widget);
  }

  struct Case {
    Point point;
    const char* expected;
  };
  // Local coordinates are measured from each widget's own top-left, with insets not subtracted. K
  // is at 150,150 on screen, so 160,160 is 10,10; F is at 350,100, so 400,120 is 50,20.
  const Case cases[] = {
      {{160, 160}, "K 10,10"}, {{120, 120}, "P 20,20"},
      {{105, 120}, "none"},                          // inside the panel but left of its inner rectangle
      {{400, 120}, "F 50,20"},                       // a child beyond its parent's rectangle
      {{520, 150}, "W 20,50"},                       // through the part of H that refuses the mouse
      {{570, 150}, "H 70,50"}, {{50, 450}, "none"},  // a disabled widget swallows the point
      {{650, 450}, "none"},                          // neither hidden nor non-hit-testable widgets are hit
  };
  for (const Case& test : cases) {
    const WidgetHit hit = manager.GetWidgetAt(test.point.x, test.point.y);
    // Every attached widget is a ProbeWidget; the cast only serves to read its name.
    const std::string found = hit.widget == nullptr
                                  ? "none"
                                  : static_cast<const ProbeWidget*>(hit.widget)->name + " " +
                                        std::to_string(hit.local.x) + "," + std::to_string(hit.local.y);
    EXPECT_EQ(found, test.expected) << test.point.x << "," << test.point.y;
  }
}

// --- Modal widgets ---

class ModalTest : public WidgetInputTest {
 protected:
  // Set as the manager's screen image in SetUp, before any PaintDirty call.
  MemoryImage screen{800, 600};
  ProbeWidget board{"Board", log, Rect{0, 0, 800, 600}};
  ProbeWidget boardButton{"Button", log, Rect{50, 50, 100, 30}};
  ProbeWidget dialog{"Dialog", log, Rect{200, 150, 400, 300}};

  void SetUp() override {
    WidgetInputTest::SetUp();
    manager.screenImage = &screen;
    // wantsFocus lets a click give the button the focus.
    boardButton.wantsFocus = true;
    board.AttachChild(&boardButton);
    manager.AttachChild(&board);
    // The dialog is attached after the board, so it lies on top.
    manager.AttachChild(&dialog);
  }
};

TEST_F(ModalTest, BoardBeneathAModalDialogTakesNoMouseButStillTicksAndPaints) {
  manager.HandleMouseMove(60, 60);
  Click(60, 60);
  ASSERT_EQ(manager.focusWidget, &boardButton);
  manager.PaintDirty();
  log.clear();

  // Making the dialog modal takes hover and focus away from the button below it.
  manager.AddModal(&dialog);
  EXPECT_EQ(log, (EventLog{"Button:leave", "Button:blur"})) << "hover and focus below the modal go";

  log.clear();
  // Neither a click on the board button nor one on open board beside the dialog reaches any
  // widget.
  Click(60, 60);
  Click(700, 500);
  EXPECT_TRUE(log.empty()) << "clicks beside the dialog hit nothing";
  Click(300, 200);
  EXPECT_EQ(Count("Dialog:down 100,50 b0 c1"), 1);

  log.clear();
  // Ticks and paints still reach the widgets below the modal, in tree order.
  manager.UpdateTree();
  board.RequestRedraw();
  manager.PaintDirty();
  EXPECT_EQ(log, (EventLog{"Board:tick", "Button:tick", "Dialog:tick", "Board:paint", "Button:paint",
                           "Dialog:paint"}));

  log.clear();
  // Removing the modal gives the focus back to the button that held it before.
  manager.RemoveModal(&dialog);
  EXPECT_EQ(manager.baseModal, nullptr);
  EXPECT_EQ(log, EventLog{"Button:focus"}) << "the focus from before the dialog comes back";
  Click(60, 60);
  EXPECT_EQ(Count("Button:down 10,10 b0 c1"), 1);
}

TEST_F(ModalTest, OnlyTheTopModalIsRemovedAndADetachedOneBeneathIsSkipped) {
  ProbeWidget second("Second", log, Rect{250, 200, 100, 100});
  manager.AttachChild(&second);
  manager.AddModal(&dialog);
  manager.AddModal(&second);

  // dialog is not the top modal, so this call changes nothing.
  manager.RemoveModal(&dialog);
  EXPECT_EQ(manager.baseModal, &second) << "a modal widget under another cannot be removed";

  // With the detached dialog lying beneath, removing second pops it too. This empties the stack
  // and restores the default below-modal setting.
  manager.DetachChild(&dialog);
  manager.RemoveModal(&second);
  EXPECT_EQ(manager.baseModal, nullptr);
  EXPECT_TRUE(manager.modalStack.empty());
  EXPECT_EQ(manager.belowModalMod, manager.defaultBelowModalMod);
}

// --- Keyboard ---

TEST_F(WidgetInputTest, TabAndShiftTabFollowTheTabChain) {
  ProbeWidget first("A", log), second("B", log);
  manager.AttachChild(&first);
  manager.AttachChild(&second);
  first.tabNext = &second;
  second.tabPrevious = &first;
  manager.SetFocus(&first);

  // The tab key-down reaches A before the focus moves. The key-up goes to B, which holds the focus
  // by then.
  manager.HandleKeyDown(kKeyTab);
  manager.HandleKeyUp(kKeyTab);
  EXPECT_EQ(manager.focusWidget, &second);
  // With Shift held, tab follows tabPrevious.
  manager.HandleKeyDown(kKeyShift);
  manager.HandleKeyDown(kKeyTab);
  EXPECT_EQ(manager.focusWidget, &first);

  const EventLog expected{"A:focus",      "A:keydown 9", "A:blur", "B:focus", "B:keyup 9",
                          "B:keydown 16", "B:keydown 9", "B:blur", "A:focus"};
  EXPECT_EQ(log, expected);
}

TEST_F(WidgetInputTest, CtrlTabCharacterGoesToItsOwnTarget) {
  ProbeWidget focused("F", log), target("T", log);
  manager.AttachChild(&focused);
  manager.AttachChild(&target);
  manager.SetFocus(&focused);
  manager.ctrlTabTarget = &target;
  log.clear();

  // With Control held, the tab character goes to ctrlTabTarget instead of the focused widget.
  manager.HandleKeyDown(kKeyControl);
  manager.HandleKeyChar(u'\t');
  // This tab key-up, sent without a matching key-down, appears nowhere in the log.
  manager.HandleKeyUp(kKeyTab);
  manager.HandleKeyUp(kKeyControl);
  // Control is up again, so the tab character goes to the focused widget.
  manager.HandleKeyChar(u'\t');

  const EventLog expected{"F:keydown 17", "T:char 9", "F:keyup 17", "F:char 9"};
  EXPECT_EQ(log, expected);
}

TEST_F(WidgetInputTest, LosingTheApplicationFocusReleasesEveryHeldKeyOnce) {
  ProbeWidget focused("F", log);
  manager.AttachChild(&focused);
  manager.SetFocus(&focused);
  for (const int32_t key : {65, kKeyShift, kKeyControl, kKeyTab}) manager.HandleKeyDown(key);
  manager.HandleMouseDown(0, 0, 1);
  log.clear();

  // Held keys are released in ascending key code order (9, 16, 17, 65) before the blur. The second
  // call finds nothing held and logs nothing.
  manager.HandleFocusLost();
  manager.HandleFocusLost();
  EXPECT_EQ(log, (EventLog{"F:keyup 9", "F:keyup 16", "F:keyup 17", "F:keyup 65", "F:blur"}));
  EXPECT_EQ(manager.heldButtons, 0U);
  EXPECT_FALSE(manager.IsKeyDown(65));

  log.clear();
  // Only the first gain logs a focus event.
  manager.HandleFocusGained();
  manager.HandleFocusGained();
  EXPECT_EQ(log, EventLog{"F:focus"});
}

TEST_F(WidgetInputTest, FocusGoesOnlyToWidgetsOfThisTree) {
  ProbeWidget mine("M", log), stranger("S", log);
  WidgetManager other;
  manager.AttachChild(&mine);
  other.AttachChild(&stranger);
  manager.SetFocus(&mine);
  // Focusing a widget of another tree drops the current focus but gives it to nobody, and the
  // stranger logs nothing.
  manager.SetFocus(&stranger);
  EXPECT_EQ(manager.focusWidget, nullptr);
  EXPECT_EQ(log, (EventLog{"M:focus", "M:blur"}));

  manager.SetFocus(&mine);
  // The wheel reaches the focused widget.
  manager.HandleMouseWheel(-2);
  EXPECT_EQ(log.back(), "M:wheel -2");
}

// --- Coordinates ---

TEST(WidgetManagerMappingTest, WindowToLogicalInIntegerArithmetic) {
  struct Case {
    Rect source;
    Rect dest;
    Point window;
    Point logical;
  };
  // Each case maps the source window rectangle onto the dest logical one. Mapping 1600x1200 onto
  // 800x600 halves coordinates, so 801 gives 400 and 599 gives 299; an offset dest adds 80,60. A
  // source at 10,20 scaled to twice its size gives (11 - 10) * 2 = 2 and (5 - 10) * 2 = -10.
  const Case cases[] = {
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {123, 456}, {123, 456}},
      {{0, 0, 1600, 1200}, {0, 0, 800, 600}, {801, 599}, {400, 299}},
      {{0, 0, 640, 480}, {80, 60, 640, 480}, {0, 0}, {80, 60}},
      {{0, 0, 640, 480}, {80, 60, 640, 480}, {639, 479}, {719, 539}},
      {{10, 20, 400, 300}, {0, 0, 800, 600}, {11, 21}, {2, 2}},
      {{10, 20, 400, 300}, {0, 0, 800, 600}, {5, 20}, {-10, 0}},
      // Division truncates towards zero, on both sides of the origin.
      {{0, 0, 3, 3}, {0, 0, 2, 2}, {2, 2}, {1, 1}},
      {{0, 0, 3, 3}, {0, 0, 2, 2}, {-1, -2}, {0, -1}},
  };
  // From 3 onto 2, 2 * 2 / 3 = 1.33 gives 1, and -1 * 2 / 3 = -0.67 gives 0, not -1.
  for (const Case& test : cases) {
    WidgetManager manager;
    manager.SetMouseMapping(test.source, test.dest);
    EXPECT_EQ(manager.MapWindowToLogical(test.window.x, test.window.y), test.logical)
        << test.window.x << "," << test.window.y << " from " << test.source.width << "x"
        << test.source.height;
  }

  WidgetManager manager;
  // With 640 by 480 placed at 80,60, equal margins make the logical screen 80 + 640 + 80 = 800
  // wide and 60 + 480 + 60 = 600 high.
  manager.SetMouseMapping(Rect{0, 0, 640, 480}, Rect{80, 60, 640, 480});
  EXPECT_EQ(manager.GetBounds(), (Rect{0, 0, 800, 600})) << "the logical screen has equal margins";
}

}  // namespace
}  // namespace Quor
