/*
 * Tests the widget tree: how a container orders its children by zOrder, how the manager ticks the
 * tree while widgets move or detach mid-walk, which widgets a redraw repaints, and small geometry
 * helpers of Widget. Each ProbeWidget appends "name:event" entries to a shared EventLog. Order
 * turns a container's child list into a string of names and Events picks one kind of entry out of
 * the log, so each expectation compares two short strings.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace Quor {
namespace {

using Testing::EventLog;
using Testing::ProbeWidget;

// The cast holds only while every child is a ProbeWidget, as in all these tests.
std::string Order(const WidgetContainer& container) {
  std::string names;
  for (const Widget* child : container.children) names += static_cast<const ProbeWidget*>(child)->name;
  return names;
}

// The events of one kind, in the order they happened, as "A B C".
std::string Events(const EventLog& log, const std::string& event) {
  std::string found;
  for (const std::string& entry : log) {
    // The name is everything before the first colon and the event everything after it; for example
    // {"A:tick", "B:paint", "C:tick"} with "tick" gives "A C".
    const auto colon = entry.find(':');
    if (entry.substr(colon + 1) != event) continue;
    if (!found.empty()) found += ' ';
    found += entry.substr(0, colon);
  }
  return found;
}

// --- Attaching and stacking ---

TEST(WidgetStackingTest, AttachKeepsChildrenSortedByZOrderAndEqualsInAttachOrder) {
  EventLog log;
  WidgetContainer panel;
  ProbeWidget a("A", log), b("B", log), c("C", log), d("D", log);
  // B and D keep zOrder 0, so the sorted order is B and D in attach order, then C (1), then A (2).
  a.zOrder = 2;
  c.zOrder = 1;
  for (ProbeWidget* widget : {&a, &b, &c, &d}) panel.AttachChild(widget);
  EXPECT_EQ(Order(panel), "BDCA");

  // B is already a child and nullptr was never one.
  panel.AttachChild(&b);
  panel.DetachChild(nullptr);
  EXPECT_EQ(Order(panel), "BDCA") << "attaching twice or detaching a stranger changes nothing";
  EXPECT_EQ(b.parent, &panel);
}

TEST(WidgetStackingTest, ReinsertionPlacesAmongEqualsButNeverAgainstZOrder) {
  enum class Op { kFront, kBack, kBehind, kInFront };
  struct Case {
    const char* description;
    std::array<int32_t, 4> zOrders;
    Op op;
    int widget;
    int reference;  // -1: a widget that is not a child
    const char* expected;
  };
  const Case cases[] = {
      {"front above equals", {0, 0, 0, 0}, Op::kFront, 0, 0, "BCDA"},
      {"back below equals", {0, 0, 0, 0}, Op::kBack, 3, 0, "DABC"},
      {"behind a reference", {0, 0, 0, 0}, Op::kBehind, 3, 1, "ADBC"},
      {"in front of a reference", {0, 0, 0, 0}, Op::kInFront, 0, 2, "BCAD"},
      {"behind a stranger goes to the end", {0, 0, 0, 0}, Op::kBehind, 1, -1, "ACDB"},
      {"in front of a stranger goes to the end", {0, 0, 0, 0}, Op::kInFront, 1, -1, "ACDB"},
      {"front stays below a greater zOrder", {0, 1, 1, 2}, Op::kFront, 1, 0, "ACBD"},
      {"back stays above a smaller zOrder", {0, 1, 1, 2}, Op::kBack, 2, 0, "ACBD"},
      {"behind a smaller zOrder is refused", {0, 1, 1, 2}, Op::kBehind, 3, 0, "ABCD"},
      {"in front of a greater zOrder is refused", {0, 1, 1, 2}, Op::kInFront, 0, 3, "ABCD"},
      {"behind an equal", {0, 1, 1, 2}, Op::kBehind, 2, 1, "ACBD"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.description);
    EventLog log;
    WidgetContainer panel;
    ProbeWidget a("A", log), b("B", log), c("C", log), d("D", log), stranger("S", log);
    const std::array<ProbeWidget*, 4> widgets{&a, &b, &c, &d};
    for (size_t i = 0; i < widgets.size(); ++i) {
      widgets[i]->zOrder = test.zOrders[i];
      panel.AttachChild(widgets[i]);
    }
    // A reference of -1 uses the stranger, which is never attached to the panel.
    Widget* const moved = widgets[static_cast<size_t>(test.widget)];
    Widget* const reference = test.reference < 0 ? &stranger : widgets[static_cast<size_t>(test.reference)];
    switch (test.op) {
      case Op::kFront:
        panel.BringToFront(moved);
        break;
      case Op::kBack:
        panel.SendToBack(moved);
        break;
      case Op::kBehind:
        panel.PutBehind(moved, reference);
        break;
      case Op::kInFront:
        panel.PutInFront(moved, reference);
        break;
    }
    EXPECT_EQ(Order(panel), test.expected);
    // The moved widget is told of stacking exactly once in every case, even when the move is
    // refused and the order stays.
    EXPECT_EQ(Events(log, "stacking"), static_cast<const ProbeWidget*>(moved)->name);
  }
}

TEST(WidgetStackingTest, IsBelowFollowsPaintingOrderIncludingNestedChildren) {
  EventLog log;
  WidgetManager manager;
  ProbeWidget board("Board", log), button("Button", log), dialog("Dialog", log), ok("Ok", log);
  board.AttachChild(&button);
  dialog.AttachChild(&ok);
  manager.AttachChild(&board);
  manager.AttachChild(&dialog);
  // Button lies inside Board, which is attached before Dialog, so Button is painted before Dialog.
  EXPECT_TRUE(manager.IsBelow(&button, &dialog));
  EXPECT_TRUE(manager.IsBelow(&dialog, &ok)) << "a widget's children lie above it";
  EXPECT_FALSE(manager.IsBelow(&ok, &button));
}

// --- Ticking ---

class WidgetTickTest : public ::testing::Test {
 protected:
  EventLog log;
  WidgetManager manager;
  ProbeWidget a{"A", log}, b{"B", log}, c{"C", log};

  void SetUp() override {
    // All three keep the same zOrder, so the children stay in attach order A, B, C.
    for (ProbeWidget* widget : {&a, &b, &c}) manager.AttachChild(widget);
  }
};

TEST_F(WidgetTickTest, WidgetDetachedDuringItsOwnTickDoesNotBreakTheWalk) {
  // B still ticks, C is still reached after it, and B leaves the manager.
  b.onTick = [this] { manager.DetachChild(&b); };
  manager.UpdateTree();
  EXPECT_EQ(Events(log, "tick"), "A B C");
  EXPECT_EQ(b.manager, nullptr);

  log.clear();
  manager.UpdateTree();
  EXPECT_EQ(Events(log, "tick"), "A C");
}

TEST_F(WidgetTickTest, SiblingDetachedDuringATickIsNotVisited) {
  // B is gone before its turn, so only A and C tick.
  a.onTick = [this] { manager.DetachChild(&b); };
  manager.UpdateTree();
  EXPECT_EQ(Events(log, "tick"), "A C");
}

TEST_F(WidgetTickTest, WidgetMovedToTheFrontDuringItsTickIsReachedAgainButTicksOnce) {
  ProbeWidget child("K", log);
  a.AttachChild(&child);
  // A moves to the end, where the walk reaches it again; its child K ticks right after A, and
  // neither of them ticks a second time.
  a.onTick = [this] { manager.BringToFront(&a); };
  manager.UpdateTree();
  EXPECT_EQ(Order(manager), "BCA");
  EXPECT_EQ(Events(log, "tick"), "A K B C");
  EXPECT_EQ(a.ticks, 1);
  EXPECT_EQ(child.ticks, 1);
}

TEST_F(WidgetTickTest, FlagsModifierReachesTheSubtreeButNotItsSiblings) {
  ProbeWidget child("K", log);
  a.AttachChild(&child);
  // Removing the tick flag from A also stops its child K, while B is untouched.
  a.flagsRemove = kWidgetFlagTick;
  c.flagsAdd = kWidgetFlagAlwaysDirty;
  // Clearing every dirty mark first leaves the always-dirty flag on C as the only thing that can
  // make the tree dirty.
  for (Widget* widget : {&a, &b, &c, &child}) widget->dirty = false;
  manager.dirty = false;

  EXPECT_TRUE(manager.UpdateTree()) << "a widget marked dirty on every tick makes the tree dirty";
  EXPECT_EQ(Events(log, "tick"), "B C");
  EXPECT_TRUE(c.dirty);
  EXPECT_FALSE(b.dirty);
}

// --- Painting and dirty marking ---

class WidgetPaintTest : public ::testing::Test {
 protected:
  EventLog log;
  MemoryImage screen{800, 600};
  WidgetManager manager;

  void SetUp() override {
    // The screen and the mouse mapping both span 800 by 600.
    manager.screenImage = &screen;
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  }

  // Paints once so that every widget starts clean, then forgets what that painted.
  void PaintAndForget() {
    manager.PaintDirty();
    log.clear();
  }
};

TEST_F(WidgetPaintTest, RedrawRepaintsWhatShowsThroughAndWhatLiesAbove) {
  struct Case {
    const char* description;
    bool translucent;
    bool hide;
    const char* painted;
  };
  // Glass does not cover T, so the walk beneath goes on to Cover, which does. Top overlaps only
  // Above, but Above is repainted over it and so Top must follow.
  const Case cases[] = {
      {"translucent widget", true, false, "Cover Glass T Above Top"},
      {"opaque widget", false, false, "T Above Top"},
      {"hidden widget", false, true, "Cover Glass Above Top"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.description);
    WidgetManager tree;
    tree.screenImage = &screen;
    tree.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    ProbeWidget floor("Floor", log, Rect{0, 0, 800, 600});
    // Cover spans 100 to 400 and so contains all of T (140 to 200); Aside overlaps nothing and
    // Floor lies under Cover, so neither is repainted in any case.
    ProbeWidget cover("Cover", log, Rect{100, 100, 300, 300});
    ProbeWidget glass("Glass", log, Rect{150, 150, 100, 100});
    ProbeWidget aside("Aside", log, Rect{500, 400, 50, 50});
    ProbeWidget translucent("T", log, Rect{140, 140, 60, 60});
    ProbeWidget above("Above", log, Rect{180, 180, 50, 50});
    ProbeWidget top("Top", log, Rect{220, 220, 40, 40});
    glass.notOpaque = true;
    translucent.hasAlpha = test.translucent;
    for (ProbeWidget* widget : {&floor, &cover, &glass, &aside, &translucent, &above, &top}) {
      tree.AttachChild(widget);
    }
    tree.PaintDirty();
    log.clear();

    if (test.hide) {
      // Hiding T repaints what lay beneath it and above it, but not T itself.
      translucent.SetShown(false);
    } else {
      translucent.RequestRedraw();
    }
    EXPECT_TRUE(tree.PaintDirty());
    EXPECT_EQ(Events(log, "paint"), test.painted);
  }
}

TEST_F(WidgetPaintTest, NestedRedrawRepaintsTheTopLevelAncestorOnly) {
  ProbeWidget panel("P", log, Rect{0, 0, 400, 300}), child("K", log, Rect{10, 10, 50, 50});
  ProbeWidget other("O", log, Rect{500, 0, 100, 100});
  panel.AttachChild(&child);
  manager.AttachChild(&panel);
  manager.AttachChild(&other);
  PaintAndForget();

  // PaintDirty returns whether anything was painted.
  EXPECT_FALSE(manager.PaintDirty()) << "a clean tree draws nothing";
  EXPECT_TRUE(log.empty());

  child.RequestRedraw();
  EXPECT_TRUE(manager.PaintDirty());
  // The child's top-level ancestor P is repainted together with all its children, while O, which
  // lies elsewhere, is not.
  EXPECT_EQ(Events(log, "paint"), "P K");
}

TEST_F(WidgetPaintTest, ChildMarkedWhileHiddenAppearsWhenShown) {
  ProbeWidget panel("P", log, Rect{0, 0, 400, 300}), child("K", log, Rect{10, 10, 50, 50});
  panel.AttachChild(&child);
  manager.AttachChild(&panel);
  child.SetShown(false);
  PaintAndForget();

  // A change made while K is hidden repaints P but not K.
  child.SetPaletteEntry(0, Color::White());
  manager.PaintDirty();
  EXPECT_EQ(Events(log, "paint"), "P");

  log.clear();
  child.SetShown(true);
  EXPECT_TRUE(manager.PaintDirty());
  // Showing K again paints it without any further change to it.
  EXPECT_EQ(Events(log, "paint"), "P K");
}

TEST_F(WidgetPaintTest, ChildrenPaintTranslatedAndClippedToTheirParent) {
  // The child is placed relative to the panel, at 140 to 170 on screen, and cut off at the panel's
  // edge at 150.
  ProbeWidget panel("P", log, Rect{100, 100, 50, 50}), child("K", log, Rect{40, 40, 30, 30});
  panel.fill = Color{255, 0, 0, 255};
  child.fill = Color{0, 0, 255, 255};
  panel.AttachChild(&child);
  manager.AttachChild(&panel);
  manager.PaintDirty();

  EXPECT_EQ(screen.GetPixel(120, 120), panel.fill.ToARGB());
  EXPECT_EQ(screen.GetPixel(145, 145), child.fill.ToARGB());
  EXPECT_EQ(screen.GetPixel(155, 155), 0U) << "the child is clipped to its parent";
}

TEST_F(WidgetPaintTest, OverlaysComeAfterTheFrameOrBeforeAWidgetOfHigherPaintPriority) {
  ProbeWidget low("Low", log, Rect{0, 0, 100, 100});
  ProbeWidget high("High", log, Rect{0, 0, 100, 100});
  ProbeWidget last("Last", log, Rect{0, 0, 100, 100});
  high.paintPriority = 10;
  // The overlay of priority 5 runs before High, whose paint priority of 10 is greater; the overlay
  // of 20 has no later widget of greater priority and so runs after the frame.
  low.onPaint = [&low](Graphics&) { low.DeferOverlay(5); };
  last.onPaint = [&last](Graphics&) { last.DeferOverlay(20); };
  for (ProbeWidget* widget : {&low, &high, &last}) manager.AttachChild(widget);

  EXPECT_TRUE(manager.PaintDirty());
  const EventLog expected{"Low:paint", "Low:overlay 5", "High:paint", "Last:paint", "Last:overlay 20"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(manager.overlays.empty());
  // After the frame the overlay list is empty and the lowest priority is back at INT_MAX.
  EXPECT_EQ(manager.lowestOverlayPriority, INT_MAX);
}

// --- Small helpers of Widget ---

TEST(WidgetGeometryTest, CountDigits) {
  // The sign is not counted, so -5 has one digit, and INT_MAX, 2147483647, has ten.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},   {9, 1},  {10, 2},      {99, 2},
                                               {100, 3}, {-5, 1}, {INT_MAX, 10}};
  const Widget widget;
  for (const auto& [number, digits] : cases) EXPECT_EQ(widget.CountDigits(number), digits) << number;
}

TEST(WidgetGeometryTest, ContainsIsHalfOpenAndInnerBoundsShrinkByInsets) {
  Widget widget;
  widget.SetBounds(10, 20, 30, 40);
  // Insets are left, top, right and bottom: the inner bounds start at 10 + 1 and 20 + 2 and
  // measure 30 - 1 - 3 = 26 by 40 - 2 - 4 = 34.
  widget.insets = Insets{1, 2, 3, 4};
  EXPECT_TRUE(widget.Contains(10, 20));
  EXPECT_TRUE(widget.Contains(39, 59));
  // Bounds are half open, so the edge at x 10 + 30 = 40 lies outside.
  EXPECT_FALSE(widget.Contains(40, 20));
  EXPECT_FALSE(widget.Contains(10, 60));
  EXPECT_EQ(widget.GetInnerBounds(), (Rect{11, 22, 26, 34}));
}

}  // namespace
}  // namespace Quor
