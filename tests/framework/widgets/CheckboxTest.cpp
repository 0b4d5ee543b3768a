/*
 * Checks Checkbox toggling and painting through a WidgetManager that maps the mouse one to one
 * onto an 800 by 600 MemoryImage. RecordingCheckboxListener keeps each (id, checked) report in
 * order. PaintedPixel repaints one box and reads a pixel given relative to that box's position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

class RecordingCheckboxListener : public CheckboxListener {
 public:
  void CheckboxChecked(int32_t id, bool checked) override { events.emplace_back(id, checked); }
  std::vector<std::pair<int32_t, bool>> events;
};

class CheckboxTest : public ::testing::Test {
 protected:
  CheckboxTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    manager.screenImage = &screen;
  }

  uint32_t PaintedPixel(Checkbox& box, int32_t localX, int32_t localY) {
    box.RequestRedraw();
    manager.PaintDirty();
    return screen.GetPixel(box.x + localX, box.y + localY);
  }

  MemoryImage screen{800, 600};
  WidgetManager manager;
  RecordingCheckboxListener listener;
};

TEST_F(CheckboxTest, ClickTogglesAndTellsTheListener) {
  // With no pictures given the box is drawn; the two left clicks check it and then uncheck it.
  Checkbox box(nullptr, nullptr, 5, &listener);
  box.SetBounds(10, 10, 20, 20);
  manager.AttachChild(&box);
  for (int click = 0; click < 2; ++click) {
    manager.HandleMouseDown(15, 15, 1);
    manager.HandleMouseUp(15, 15, 1);
  }
  // Neither the right click, with a negative button, nor SetChecked with false as its second
  // argument reports anything to the listener.
  manager.HandleMouseDown(15, 15, -1);
  manager.HandleMouseUp(15, 15, -1);
  box.SetChecked(true, false);
  EXPECT_TRUE(box.checked);
  EXPECT_EQ(listener.events, (std::vector<std::pair<int32_t, bool>>{{5, true}, {5, false}}))
      << "right clicks and quiet changes tell nobody";
  manager.DetachChild(&box);
}

TEST_F(CheckboxTest, PaintsItsPicturesTheirPartsOrADrawnBox) {
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
  const auto off = testing::MakeFilled(10, 10, red);
  const auto on = testing::MakeFilled(10, 10, green);
  // Left half red, right half green: the parts for unchecked and checked.
  const auto strip =
      testing::MakeImage(20, 10, [](int32_t px, int32_t) { return px < 10 ? 0xFFFF0000u : 0xFF00FF00u; });

  // Three ways to show the state: two whole pictures stretched over the widget, parts of one strip
  // picture chosen by uncheckedRect and checkedRect, or a drawn box when no picture is given.
  Checkbox pictures(off.get(), on.get(), 1, nullptr);
  pictures.SetBounds(0, 0, 40, 40);
  Checkbox parts(strip.get(), nullptr, 2, nullptr);
  parts.uncheckedRect = Rect{0, 0, 10, 10};
  parts.checkedRect = Rect{10, 0, 10, 10};
  parts.SetBounds(100, 0, 10, 10);
  Checkbox drawn(nullptr, nullptr, 3, nullptr);
  drawn.SetBounds(200, 0, 20, 20);
  for (Checkbox* box : {&pictures, &parts, &drawn}) manager.AttachChild(box);

  EXPECT_EQ(PaintedPixel(pictures, 39, 39), red) << "stretched to the widget";
  EXPECT_EQ(PaintedPixel(parts, 5, 5), red);
  // Unchecked, the drawn box shows its outline at the corner and its inside colour at (15, 5).
  // Once checked, that spot is covered by the tick.
  EXPECT_EQ(PaintedPixel(drawn, 0, 0), drawn.outlineColour.ToARGB());
  EXPECT_EQ(PaintedPixel(drawn, 15, 5), drawn.insideColour.ToARGB());
  for (Checkbox* box : {&pictures, &parts, &drawn}) box->SetChecked(true, false);
  EXPECT_EQ(PaintedPixel(pictures, 39, 39), green);
  EXPECT_EQ(PaintedPixel(parts, 5, 5), green);
  EXPECT_EQ(PaintedPixel(drawn, 15, 5), drawn.checkColour.ToARGB())
      << "the tick's long stroke ends top right";
  // The boxes are locals, so they are detached before the fixture's manager outlives them.
  for (Checkbox* box : {&pictures, &parts, &drawn}) manager.DetachChild(box);
}

}  // namespace
}  // namespace Quor
