/*
 * Checks how numbered sound effects map to files, how the ice-damage rotation steps through its
 * ids, and how the slow-motion volume rises on ticks that follow a request and falls on ticks that
 * don't.
 */
#include <gtest/gtest.h>

#include "game/app/GameSounds.h"

TEST(GameSoundsTest, NumberedEffectsComeFromTheirFiles) {
  // Ids 19 to 38 share three recordings chosen by id mod 3, e.g. 28 mod 3 = 1 gives _01; ids
  // outside 0..46 give an empty path.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "sounds/collect_right"},
      {3, "sounds/cnock"},
      {12, "sounds/spells/basket_change"},
      {19, "sounds/ice_damage_01"},
      {28, "sounds/ice_damage_01"},
      {29, "sounds/ice_damage_02"},  // the random ones cycle through three recordings by id mod 3
      {30, "sounds/ice_damage_00"},
      {31, "sounds/ice_damage_01"},
      {38, "sounds/ice_damage_02"},
      {39, "sounds/fog_bomb"},
      {46, "sounds/interface/026_salute"},
      {47, ""},
      {-1, ""},
  };
  for (const auto& [id, file] : cases) EXPECT_EQ(CGameSounds::FileOf(id), file) << id;
}

TEST(GameSoundsTest, IceDamageRotationWrapsFromTheLastIdToTheFirst) {
  CGameSounds sounds(nullptr);
  std::vector<int32_t> played;
  for (int i = 0; i < 12; ++i) {
    sounds.PlayNextIceDamage();
    played.push_back(sounds.GetIceDamageRotation());
  }
  // The rotation spans ids 19..28: after 28 it wraps to 19, so twelve plays give 20..28, then 19,
  // 20, 21.
  EXPECT_EQ(played, (std::vector<int32_t>{20, 21, 22, 23, 24, 25, 26, 27, 28, 19, 20, 21}));
}

TEST(GameSoundsTest, SlowMotionFadesInWhileAskedForAndOutOverOneSecond) {
  CGameSounds sounds(nullptr);
  for (int tick = 0; tick < 50; ++tick) {
    sounds.RequestSlowMotion();
    sounds.TickSlowMotion(10);
  }
  // Each requested 10 ms tick adds 0.01, so 50 ticks reach 0.5, and a full second reaches 1.0.
  EXPECT_EQ(sounds.GetSlowMotionVolume(), 0.5);
  for (int tick = 0; tick < 100; ++tick) {
    sounds.RequestSlowMotion();
    sounds.TickSlowMotion(10);
  }
  // 150 requested ticks would add up to 1.5; the volume stops at 1.0.
  EXPECT_EQ(sounds.GetSlowMotionVolume(), 1.0);
  sounds.TickSlowMotion(10);
  EXPECT_EQ(sounds.GetSlowMotionVolume(), 0.99) << "a tick without a request fades";
  for (int tick = 0; tick < 98; ++tick) sounds.TickSlowMotion(10);
  EXPECT_GT(sounds.GetSlowMotionVolume(), 0.0);
  sounds.TickSlowMotion(10);
  // From 1.0, 100 unrequested ticks of 0.01 each bring it to exactly 0.
  EXPECT_EQ(sounds.GetSlowMotionVolume(), 0.0) << "silent a second after the last request";
}
