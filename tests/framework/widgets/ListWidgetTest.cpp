/*
 * Checks ListWidget through a WidgetManager that maps the window one to one onto an 800 by 600
 * screen, so mouse coordinates in these tests are screen coordinates. Each test drives the list
 * through the manager's mouse, wheel and focus calls or through the list's own methods. It then
 * reads back the list's public fields and the events a recording listener collects as strings such
 * as "highlight 1:-1>2", where -1 is how kNoLine prints. Scroll tests pair the list with a
 * ScrollbarWidget whose listener is the list itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/FixedFont.h"

namespace Quor {
namespace {

// Turns each listener call into a string that holds the list id, so the events of two lists can be
// told apart and a whole sequence can be compared as one vector.
class RecordingListListener : public ListListener {
 public:
  void ListClicked(int32_t id, int32_t index, int32_t clickCount) override {
    events.push_back("clicked " + std::to_string(id) + ":" + std::to_string(index) + " c" +
                     std::to_string(clickCount));
  }
  void ListHighlightChanged(int32_t id, int32_t oldIndex, int32_t newIndex) override {
    events.push_back("highlight " + std::to_string(id) + ":" + std::to_string(oldIndex) + ">" +
                     std::to_string(newIndex));
  }
  std::vector<std::string> events;
};

// A list at (100, 100), 200 by 100, with lines 20 pixels high: five lines to a page.
class ListWidgetTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so font and listener exist before list takes their
  // addresses. The list is attached only after its line height and bounds are set, giving a page
  // of 100 / 20 = 5 lines.
  ListWidgetTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    list.itemHeight = 20;
    list.SetBounds(100, 100, 200, 100);
    manager.AttachChild(&list);
  }
  // Detaches in the destructor body, which runs before any member is destroyed, so the manager
  // never keeps a pointer to a destroyed list.
  ~ListWidgetTest() override { manager.DetachChild(&list); }

  // Appends count unsorted lines named "line A", "line B" and so on; AddLines(20) ends at "line
  // T".
  void AddLines(int count) {
    for (int i = 0; i < count; ++i)
      list.AddLine(u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i)), false);
  }

  // Returns a copy of the lines, so a test can compare it whole with an expected vector.
  std::vector<std::u16string> Lines() const { return list.lines; }

  const Testing::FixedFont font;
  WidgetManager manager;
  RecordingListListener listener;
  ListWidget list{1, &font, &listener};
};

TEST_F(ListWidgetTest, LineUnderTheMouseIsHighlightedInEveryLinkedList) {
  RecordingListListener columnListener;
  ListWidget column(2, &font, &columnListener);
  column.itemHeight = 20;
  column.SetBounds(300, 100, 100, 100);
  // The column sits right of the list, at x 300 to 400, on the same rows.
  list.LinkList(&column);
  AddLines(3);
  column.AddLine(u"x", false);
  manager.AttachChild(&column);

  // Screen y 145 is 45 below the list top, and 45 / 20 gives row 2. The column takes the same
  // index even though it holds only one line.
  manager.HandleMouseMove(150, 145);
  EXPECT_EQ(list.highlightIndex, 2);
  EXPECT_EQ(column.highlightIndex, 2);
  // y 175 is row 3, but only three lines exist.
  manager.HandleMouseMove(150, 175);
  EXPECT_EQ(list.highlightIndex, ListWidget::kNoLine) << "below the last line";
  manager.HandleMouseMove(350, 105);
  EXPECT_EQ(list.highlightIndex, 0) << "the linked column highlights the list too";
  manager.HandleMouseMove(600, 500);
  EXPECT_EQ(list.highlightIndex, ListWidget::kNoLine);
  EXPECT_EQ(column.highlightIndex, ListWidget::kNoLine);

  EXPECT_EQ(listener.events, (std::vector<std::string>{"highlight 1:-1>2", "highlight 1:2>-1",
                                                       "highlight 1:-1>0", "highlight 1:0>-1"}));
  EXPECT_EQ(columnListener.events.front(), "highlight 2:-1>2");
  // The column is a local, so it must leave the manager before it is destroyed at the end of the
  // test.
  manager.DetachChild(&column);
}

TEST_F(ListWidgetTest, AnyPressOnALineIsReportedWithItsClickCount) {
  AddLines(3);
  struct Case {
    int32_t mouseY;
    int32_t clickCount;
    std::string expected;
  };
  // A clickCount of -1 is a right-button press. y 175 falls on the empty row 3 and must report no
  // click.
  const std::vector<Case> cases{
      {105, 1, "clicked 1:0 c1"},
      {125, -1, "clicked 1:1 c-1"},
      {145, 2, "clicked 1:2 c2"},
      {145, 3, "clicked 1:2 c3"},
      {175, 1, ""},
  };
  // Only the last "clicked" event of each press and release is kept, so highlight events logged in
  // between do not matter.
  for (const Case& test : cases) {
    listener.events.clear();
    manager.HandleMouseDown(150, test.mouseY, test.clickCount);
    manager.HandleMouseUp(150, test.mouseY, test.clickCount);
    std::string clicked;
    for (const std::string& event : listener.events) {
      if (event.starts_with("clicked")) clicked = event;
    }
    EXPECT_EQ(clicked, test.expected) << "y " << test.mouseY;
  }
  EXPECT_EQ(list.selectIndex, ListWidget::kNoLine) << "selecting is the owner's choice";
}

TEST_F(ListWidgetTest, WheelScrollsFiveLinesWithinTheListAndTheScrollbarFollows) {
  ScrollbarWidget scrollbar(9, &list);
  scrollbar.SetBounds(300, 100, 16, 100);
  list.SetScrollbar(&scrollbar);
  // Twenty lines on a five-line page give the scrollbar a range of 20, a page of 5, and a furthest
  // position of 20 - 5 = 15.
  AddLines(20);
  EXPECT_EQ(scrollbar.maxValue, 20);
  EXPECT_EQ(scrollbar.pageSize, 5);
  manager.SetFocus(&list);

  // Each notch down (negative delta) scrolls five lines, clamped to 0..15. From 5, -2 reaches 15
  // exactly; -1 then stays at 15, +1 goes back to 10, and +3 stops at 0.
  for (const auto& [delta, expected] : std::vector<std::pair<int32_t, double>>{
           {-1, 5.0}, {-2, 15.0}, {-1, 15.0}, {1, 10.0}, {3, 0.0}, {-1, 5.0}}) {
    manager.HandleMouseWheel(delta);
    EXPECT_EQ(list.position, expected) << "wheel " << delta;
    EXPECT_EQ(scrollbar.value, expected);
  }
  manager.HandleMouseMove(150, 105);
  EXPECT_EQ(list.highlightIndex, 5) << "the top row shows line 5 now";

  scrollbar.SetValue(12);
  EXPECT_EQ(list.position, 12) << "the list follows its scrollbar";
  // Doubling the height makes a page of 10 lines, so the furthest position falls to 20 - 10 = 10
  // and the value 12 is clamped down to it.
  list.SetBounds(100, 100, 200, 200);
  EXPECT_EQ(scrollbar.pageSize, 10);
  EXPECT_EQ(scrollbar.value, 10) << "a bigger page leaves less to scroll";
}

TEST_F(ListWidgetTest, SortedLinesGoBeforeTheFirstGreaterLineByCodeUnits) {
  // Sorted insertion compares UTF-16 code units, so "Alice" ('A' is 0x41) goes before "alice" ('a'
  // is 0x61), which goes before "bob".
  for (const char16_t* name : {u"bob", u"Alice", u"alice"}) list.AddLine(name, true);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Alice", u"alice", u"bob"}));
  list.SetSelectIndex(2);
  EXPECT_EQ(list.AddLine(u"alice", true), 2) << "an equal line goes after the one there";
  EXPECT_EQ(list.selectIndex, 3) << "the selection stays on its line";
  // 'Z' is 0x5A, below 'a', so "Zed" lands between "Alice" and the first "alice". This pushes the
  // selected "bob" to index 4.
  EXPECT_EQ(list.AddLine(u"Zed", true), 1);
  EXPECT_EQ(list.AddLine(u"aaa", false), 5) << "unsorted lines are appended";
  EXPECT_EQ(list.GetStringAt(list.selectIndex), u"bob");

  // Sort(false) orders by the same code units but descending, and the selection follows "bob" to
  // index 0.
  list.Sort(false);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"bob", u"alice", u"alice", u"aaa", u"Zed", u"Alice"}));
  EXPECT_EQ(list.GetStringAt(list.selectIndex), u"bob");
  // The lookup returns the first equal line and is case sensitive.
  EXPECT_EQ(list.GetLineIndex(u"alice"), 1);
  EXPECT_EQ(list.GetLineIndex(u"Bob"), ListWidget::kNoLine);

  list.RemoveLine(0);
  EXPECT_EQ(list.selectIndex, ListWidget::kNoLine) << "the selected line is gone";
}

TEST_F(ListWidgetTest, RemovingAllLinesResetsHighlightSelectionAndScrollbar) {
  ScrollbarWidget scrollbar(9, &list);
  list.SetScrollbar(&scrollbar);
  AddLines(8);
  list.SetSelectIndex(3);
  manager.HandleMouseMove(150, 105);
  scrollbar.SetValue(2);
  list.RemoveAllLines();
  EXPECT_EQ(list.GetLineCount(), 0);
  EXPECT_EQ(list.highlightIndex, ListWidget::kNoLine);
  EXPECT_EQ(list.selectIndex, ListWidget::kNoLine);
  EXPECT_EQ(scrollbar.maxValue, 0);
  EXPECT_EQ(scrollbar.value, 0);
  EXPECT_EQ(list.position, 0);
}

TEST_F(ListWidgetTest, LinesAreShownWithLeadingZerosUpToMinDigits) {
  // minDigits pads the shown text with zeros to three characters. Longer lines are left as they
  // are, and GetStringAt still returns the stored text.
  list.minDigits = 3;
  list.AddLine(u"7", false);
  list.AddLine(u"1234", false);
  EXPECT_EQ(list.GetLineText(0), u"007");
  EXPECT_EQ(list.GetLineText(1), u"1234");
  EXPECT_EQ(list.GetStringAt(0), u"7");
  // An index past the end gives empty text.
  EXPECT_EQ(list.GetLineText(5), u"");
}

}  // namespace
}  // namespace Quor
