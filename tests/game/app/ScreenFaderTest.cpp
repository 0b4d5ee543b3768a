/*
 * Checks that CScreenFader fades in over 128 ticks down to alpha 0 and out over 64 ticks up to
 * 255, and that DrawBlack blends black over the whole target by the alpha it is given.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/ScreenFader.h"

TEST(ScreenFaderTest, FadeInTakes128TicksAndFadeOut64) {
  CScreenFader fader;
  fader.StartFadeIn();
  int ticks = 0;
  while (!fader.IsIdle()) {
    fader.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 128);
  EXPECT_EQ(fader.GetAlpha(), 0);
  fader.StartFadeOut();
  ticks = 0;
  while (!fader.IsIdle()) {
    fader.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 64);
  EXPECT_EQ(fader.GetAlpha(), 255);
}

TEST(ScreenFaderTest, DrawsBlackOverTheWholeScreenWithItsAlpha) {
  Quor::MemoryImage screen(800, 600);
  std::fill(screen.GetBits(), screen.GetBits() + 800 * 600, 0xFFFFFFFFu);
  // BitsChanged follows the direct pixel writes before anything is drawn through Graphics.
  screen.BitsChanged();
  Quor::Graphics g(&screen);
  CScreenFader fader;
  fader.DrawBlack(g, 255);
  EXPECT_EQ(screen.GetPixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(screen.GetPixel(799, 599) & 0xFFFFFF, 0u);
  std::fill(screen.GetBits(), screen.GetBits() + 800 * 600, 0xFFFFFFFFu);
  screen.BitsChanged();
  fader.DrawBlack(g, 0);
  EXPECT_EQ(screen.GetPixel(400, 300), 0xFFFFFFFFu) << "a clear fader draws nothing";
  // Part of the way, as a fade passes and as a screen dims under a dialog.
  fader.DrawBlack(g, 110);
  const uint32_t red = (screen.GetPixel(400, 300) >> 16) & 0xFF;
  // Alpha 110 of 255 leaves white's red at about 255 - 110 = 145; the tolerance of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(red, 255 - 110, 2) << "dimmed by the alpha given";
}
