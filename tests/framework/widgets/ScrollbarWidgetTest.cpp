/*
 * Checks ScrollbarWidget's thumb geometry, arrow stepping and repeat, track paging and thumb
 * dragging. All of it runs on one vertical bar attached to a WidgetManager that maps the window
 * one to one. A recording listener collects every position the bar reports, so a test can tell
 * clicks that changed the value from clicks that did not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {
namespace {

class RecordingScrollListener : public ScrollListener {
 public:
  void ScrollPositionChanged(int32_t, double position) override { positions.push_back(position); }
  std::vector<double> positions;
};

// A vertical bar at (0, 0), 16 by 116: arrows of 16 at both ends leave a track of 84 from y 16.
// Ten units with four to a page: the thumb is 84 * 4 / 10 = 33 long and travels 51 pixels.
class ScrollbarWidgetTest : public ::testing::Test {
 protected:
  ScrollbarWidgetTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    bar.SetBounds(0, 0, 16, 116);
    bar.SetMaxValue(10);
    bar.SetPageSize(4);
    manager.AttachChild(&bar);
  }
  ~ScrollbarWidgetTest() override { manager.DetachChild(&bar); }

  // A left-button press and release at the same point.
  void Click(int32_t px, int32_t py) {
    manager.HandleMouseDown(px, py, 1);
    manager.HandleMouseUp(px, py, 1);
  }

  WidgetManager manager;
  RecordingScrollListener listener;
  ScrollbarWidget bar{6, &listener};
};

TEST_F(ScrollbarWidgetTest, ThumbSizeAndPositionFollowTheRange) {
  EXPECT_EQ(bar.GetThumbSize(), 33);
  EXPECT_EQ(bar.GetThumbPosition(), 16);
  bar.SetValue(6);
  EXPECT_EQ(bar.GetThumbPosition(), 16 + 51);
  bar.SetValue(3);
  // Value 3 is half of the range of 6, so the thumb moves 51 / 2 = 25.5 pixels, held as 25.
  EXPECT_EQ(bar.GetThumbPosition(), 16 + 25);
  bar.ShowButtons(false);
  // 116 * 4 / 10 = 46.4, held as 46.
  EXPECT_EQ(bar.GetThumbSize(), 46) << "without arrows the track is the whole bar";
  bar.SetMaxValue(3);
  EXPECT_FALSE(bar.CanScroll());
  EXPECT_EQ(bar.value, 0) << "nothing left to scroll";
}

TEST_F(ScrollbarWidgetTest, ArrowsStepByOneWithinTheRangeAndRepeatWhileHeld) {
  Click(8, 8);
  EXPECT_EQ(bar.value, 0) << "already at the top";
  // The lower arrow covers y 100 to 116. Eight clicks reach only 6, and the two clicks made at the
  // limit report nothing.
  for (int i = 0; i < 8; ++i) Click(8, 108);
  EXPECT_EQ(bar.value, 6) << "stops at max minus page";
  EXPECT_EQ(listener.positions, (std::vector<double>{1, 2, 3, 4, 5, 6}));

  manager.HandleMouseDown(8, 8, 1);
  // Holds the upper arrow for the repeat delay plus one repeat period.
  for (int tick = 0; tick < ScrollbarWidget::kRepeatDelayTicks + ScrollbarWidget::kRepeatTicks; ++tick) {
    manager.UpdateTree();
  }
  manager.HandleMouseUp(8, 8, 1);
  EXPECT_EQ(bar.value, 6 - 1 - 2) << "one step on the press, then one after the delay and one more";
}

TEST_F(ScrollbarWidgetTest, TrackClicksPageAndTheThumbDrags) {
  // The thumb covers y 16 to 49, so 90 is below it.
  Click(8, 90);
  EXPECT_EQ(bar.value, 4) << "below the thumb: a page on";
  // At value 4 the thumb starts at 16 + 51 * 4 / 6 = 50, so 20 is above it.
  Click(8, 20);
  EXPECT_EQ(bar.value, 0) << "above it: a page back";

  // The thumb covers 16 to 49; grabbed at 20 and dragged 17 pixels: a third of its travel.
  manager.HandleMouseDown(8, 20, 1);
  manager.HandleMouseMove(8, 37);
  // 17 / 51 * 6 = 2 units.
  EXPECT_DOUBLE_EQ(bar.value, 2.0);
  // Dragging far past the end clamps the value at 6.
  manager.HandleMouseMove(8, 500);
  EXPECT_EQ(bar.value, 6);
  manager.HandleMouseUp(8, 500, 1);
  EXPECT_FALSE(bar.dragging);
}

}  // namespace
}  // namespace Quor
