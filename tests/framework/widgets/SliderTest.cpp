/*
 * Checks Slider's value clamping, thumb dragging and press-to-jump, both horizontally and
 * vertically, through a WidgetManager with a one-to-one mouse mapping. The listener records each
 * value the slider reports. This separates changes made by calling SetValue, which are never
 * reported, from changes made by the mouse, which are.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {
namespace {

class RecordingSliderListener : public SliderListener {
 public:
  void SliderValueChanged(int32_t, double newValue) override { values.push_back(newValue); }
  std::vector<double> values;
};

// A slider at (100, 100), 210 pixels long, with the drawn thumb of 10: the thumb travels 200 pixels.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    slider.SetBounds(100, 100, 210, 20);
    manager.AttachChild(&slider);
  }
  ~SliderTest() override { manager.DetachChild(&slider); }

  WidgetManager manager;
  RecordingSliderListener listener;
  Slider slider{nullptr, nullptr, 4, &listener};
};

TEST_F(SliderTest, SetValueClampsToTheUnitRangeWithoutTellingTheListener) {
  for (const auto& [requested, expected] :
       std::vector<std::pair<double, double>>{{-0.5, 0.0}, {0.25, 0.25}, {1.0, 1.0}, {1.5, 1.0}}) {
    // SetValue clamps to 0..1 and reports nothing to the listener.
    slider.SetValue(requested);
    EXPECT_EQ(slider.value, expected) << requested;
  }
  EXPECT_TRUE(listener.values.empty());
}

TEST_F(SliderTest, DraggingTheThumbKeepsTheGrabOffsetAndClampsAtBothEnds) {
  slider.SetValue(0.5);
  // The thumb covers 200 to 210 on the screen; grabbed 4 pixels in.
  manager.HandleMouseDown(204, 110, 1);
  EXPECT_TRUE(slider.dragging);
  EXPECT_EQ(slider.value, 0.5) << "grabbing the thumb does not move it";
  // At 254 the thumb's left edge is 254 - 4 = 250, which is 150 of the 200-pixel travel, giving
  // 0.75. At 500 the value clamps to 1.0, 600 leaves it at 1.0, and 0 clamps it to 0.0.
  for (const int32_t mouseX : {254, 500, 600, 0}) manager.HandleMouseMove(mouseX, 110);
  manager.HandleMouseUp(0, 110, 1);
  EXPECT_FALSE(slider.dragging);
  // Each change once (600 changes nothing), then the value again on release.
  EXPECT_EQ(listener.values, (std::vector<double>{0.75, 1.0, 0.0, 0.0}));
}

TEST_F(SliderTest, PressingBesideTheThumbJumpsThere) {
  // The press is 42 pixels in, away from the thumb at 100 to 110. It sets the value to 42 divided
  // by the full length of 210, not by the 200-pixel travel.
  manager.HandleMouseDown(142, 110, 1);
  EXPECT_DOUBLE_EQ(slider.value, 42.0 / 210.0);
  EXPECT_FALSE(slider.dragging);
  manager.HandleMouseMove(300, 110);
  EXPECT_DOUBLE_EQ(slider.value, 42.0 / 210.0) << "no drag without grabbing the thumb";
  manager.HandleMouseUp(300, 110, 1);
  // One report comes from the press and one from the release; the move reports nothing.
  EXPECT_EQ(listener.values.size(), 2u);

  // A clickCount of -1 presses the right button.
  manager.HandleMouseDown(250, 110, -1);
  manager.HandleMouseUp(250, 110, -1);
  EXPECT_DOUBLE_EQ(slider.value, 42.0 / 210.0) << "the right button does nothing";
}

TEST_F(SliderTest, VerticalSliderWorksAlongItsHeight) {
  slider.horizontal = false;
  // A height of 110 with the 10-pixel thumb leaves 100 pixels of travel.
  slider.SetBounds(100, 100, 20, 110);
  slider.SetValue(0.0);
  // At value 0 the thumb covers y 100 to 110. Grabbed 2 pixels in and moved to 152, its top sits
  // at 150, half the travel.
  manager.HandleMouseDown(110, 102, 1);
  manager.HandleMouseMove(110, 152);
  EXPECT_DOUBLE_EQ(slider.value, 0.5);
  manager.HandleMouseUp(110, 152, 1);
}

}  // namespace
}  // namespace Quor
