/*
 * Checks that loading effect frames keeps, for each named sequence, only the frames the image
 * getter returns, that unknown names give an empty list, and that clearing drops every frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/DDImage.h"
#include "game/app/EffectFrames.h"

TEST(EffectFramesTest, EachSequenceKeepsTheFramesThatLoadAndUnknownNamesHaveNone) {
  Quor::DDImage only;
  CEffectFrames effects;
  effects.Load([&only](const std::string& path) -> Quor::DDImage* {
    return path.find("hammer_radial_wave") != std::string::npos ? &only : nullptr;
  });
  // Only paths containing this name resolve, so all 50 counted frames come from this one sequence.
  EXPECT_EQ(effects.Get("hammer_radial_wave").size(), 50u);
  EXPECT_TRUE(effects.Get("exp_red").empty());
  EXPECT_TRUE(effects.Get("no such effect").empty());
  EXPECT_EQ(effects.CountFrames(), 50);
  effects.Clear();
  EXPECT_TRUE(effects.Get("hammer_radial_wave").empty());
  EXPECT_EQ(effects.CountFrames(), 0);
}
