#include <gtest/gtest.h>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {
namespace {

TEST(DialogTest, StartsWithoutResultAndWithTheDefaultPalette) {
  const Dialog dialog(7, true, u"Header", u"Some lines", u"Footer", 2);
  EXPECT_EQ(dialog.dialogId, 7);
  EXPECT_TRUE(dialog.IsModal());
  EXPECT_EQ(dialog.result, Dialog::kNoResult);
  EXPECT_EQ(dialog.buttonMode, 2);
  EXPECT_EQ(dialog.lines, u"Some lines");
  ASSERT_EQ(dialog.palette.size(), 7U);
  EXPECT_EQ(dialog.GetPaletteEntry(Dialog::kPaletteLines), (Color{255, 255, 0, 255}));
  EXPECT_EQ(dialog.GetPaletteEntry(Dialog::kPaletteBoxFill), (Color{80, 80, 80, 255}));
}

TEST(DialogTest, PaintsAnOutlinedBoxWithAShadowInsideItsMargin) {
  MemoryImage screen(800, 600);
  WidgetManager manager;
  manager.screenImage = &screen;
  manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
  Dialog dialog(1, false, u"", u"", u"", 0);
  dialog.SetBounds(100, 100, 300, 200);
  dialog.SetPaletteEntry(Dialog::kPaletteBoxOutline, Color{0, 255, 0, 255});
  manager.AttachChild(&dialog);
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

}  // namespace
}  // namespace Quor
