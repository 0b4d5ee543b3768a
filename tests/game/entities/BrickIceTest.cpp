#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/game/entities/BrickTestSupport.h"

namespace {

using BrickIceTest = BrickTestBase;

// --- Ice waves ---

TEST_F(BrickIceTest, AnIceWaveFreezesABrickAfterDistanceOverFiftySeconds) {
  brick->ProbeIceWave(kBrickX + 74.0f, kBrickY);
  // Held from turning at once.
  EXPECT_FALSE(ClickCentre());
  Tick(146);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
  Tick(3);
  EXPECT_TRUE(brick->GetIce().IsFrozen());
  EXPECT_TRUE(brick->IsIceBlocking());
  EXPECT_EQ(brick->GetIce().GetLevel(), 0.0f);
}

TEST_F(BrickIceTest, AnIceWaveMissesBricksOutOfReachLockedOrAlreadyFrozen) {
  brick->ProbeIceWave(kBrickX + 75.0f, kBrickY);
  Tick(500);
  EXPECT_FALSE(brick->GetIce().IsFrozen());

  brick->Lock();
  brick->ProbeIceWave(kBrickX, kBrickY);
  Tick(10);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
  brick->Unlock();

  brick->StartAutoFreeze();
  brick->ProbeIceWave(kBrickX, kBrickY);
  Tick(10);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
}

TEST_F(BrickIceTest, ATurningBrickFreezesOnlyOnceItHasStopped) {
  ASSERT_TRUE(ClickCentre());
  brick->ProbeIceWave(kBrickX + 10.0f, kBrickY);
  Tick(100);
  while (!brick->IsTurnDone()) {
    EXPECT_FALSE(brick->GetIce().IsFrozen());
    Tick();
  }
  EXPECT_TRUE(brick->GetIce().IsFrozen());
}

// --- Cracks and breaking ---

TEST_F(BrickIceTest, FiveClicksCrackIceOfAWaveStageByStageUntilItBreaks) {
  FreezeByWave();
  const float expected[] = {10.0f, 11.01f, 12.02f, 13.03f, 14.0f};
  for (const float level : expected) {
    EXPECT_TRUE(ClickCentre());
    EXPECT_NEAR(brick->GetIce().GetLevel(), level, 1e-4);
    Tick();
  }
  EXPECT_EQ(host.cracks, (std::vector<bool>{false, false, false, false, true}));
  // Each click's crack stage sounds from the rotation, none at random; the break sounds once.
  EXPECT_EQ(host.nextIceDamage, 5);
  EXPECT_EQ(host.randomIceDamage, 0);
  EXPECT_EQ(host.CountSound(kIceBreakingSound), 1);
  ASSERT_EQ(host.breaks.size(), 1u);
  EXPECT_EQ(host.breaks[0].leansLeft, brick->GetAngle() < 0.0f);
  EXPECT_FALSE(host.breaks[0].shattered);
  EXPECT_FALSE(brick->IsIceBlocking());
  EXPECT_EQ(host.CountSound(kSwitchSound), 0);

  Tick(80);
  EXPECT_TRUE(brick->GetIce().IsFrozen());
  Tick(6);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
  EXPECT_TRUE(ClickCentre());
  EXPECT_EQ(host.CountSound(kSwitchSound), 1);
  EXPECT_EQ(host.breaks.size(), 1u);
}

TEST_F(BrickIceTest, IceOfAWaveThawsByItselfWithRandomCrackSounds) {
  FreezeByWave();
  Tick(990);
  EXPECT_EQ(host.randomIceDamage, 0);
  Tick(15);
  EXPECT_EQ(host.randomIceDamage, 1);
  EXPECT_TRUE(ClickCentre());
  Tick(500);
  EXPECT_EQ(host.randomIceDamage, 4);
  EXPECT_EQ(host.nextIceDamage, 1);
  EXPECT_EQ(host.breaks.size(), 1u);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
}

TEST_F(BrickIceTest, AHammerWaveCracksIceOfAWaveByDistance) {
  struct Case {
    float distance;
    bool reached;
    float level;
  };
  for (const Case c :
       {Case{150.0f, true, 13.5f}, Case{200.0f, true, 14.0f - 200.0f / 300.0f}, Case{201.0f, false, 0.0f},
        Case{std::numeric_limits<float>::quiet_NaN(), false, 0.0f}}) {
    brick = std::make_unique<CBrick>(0, 0, kBrickX, kBrickY, world, host);
    FreezeByWave();
    EXPECT_EQ(brick->ProbeHammerWave(kBrickX + c.distance, kBrickY), c.reached) << c.distance;
    EXPECT_NEAR(brick->GetIce().GetLevel(), c.level, 1e-4) << c.distance;
  }
  // Ice that is already further gone stays as it is.
  brick->ProbeHammerWave(kBrickX + 150.0f, kBrickY);
  EXPECT_TRUE(brick->ProbeHammerWave(kBrickX + 180.0f, kBrickY));
  EXPECT_NEAR(brick->GetIce().GetLevel(), 13.5f, 1e-4);
}

TEST_F(BrickIceTest, AHammerWaveAtTheBrickShattersTheIceAtOnce) {
  FreezeByWave();
  EXPECT_TRUE(brick->ProbeHammerWave(kBrickX, kBrickY));
  Tick();
  ASSERT_EQ(host.breaks.size(), 1u);
  EXPECT_TRUE(host.breaks[0].shattered);
  EXPECT_EQ(host.CountSound(kIceBreakingSound), 1);
}

TEST_F(BrickIceTest, AHammerWaveLeavesUnfrozenAndAutomaticIceAlone) {
  EXPECT_FALSE(brick->ProbeHammerWave(kBrickX, kBrickY));
  brick->StartAutoFreeze();
  EXPECT_FALSE(brick->ProbeHammerWave(kBrickX, kBrickY));
  EXPECT_EQ(brick->GetIce().GetLevel(), 0.0f);
}

// --- Automatic freezing ---

TEST_F(BrickIceTest, AutomaticIceNeverThawsButClicksCrackAndBreakIt) {
  brick->StartAutoFreeze();
  Tick(3000);
  EXPECT_TRUE(brick->IsIceBlocking());
  EXPECT_EQ(brick->GetIce().GetLevel(), 0.0f);

  const float expected[] = {10.01f, 11.01f, 12.01f, 13.01f, 14.01f};
  for (const float level : expected) {
    EXPECT_TRUE(ClickCentre());
    EXPECT_NEAR(brick->GetIce().GetLevel(), level, 1e-4);
  }
  EXPECT_EQ(host.cracks, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(host.nextIceDamage, 5);
  EXPECT_EQ(host.CountSound(kSwitchSound), 0);
  Tick();
  ASSERT_EQ(host.breaks.size(), 1u);
  EXPECT_FALSE(host.breaks[0].shattered);
  // Broken ice still takes clicks until it is gone.
  EXPECT_TRUE(ClickCentre());
  EXPECT_EQ(host.nextIceDamage, 6);
  Tick(84);
  EXPECT_FALSE(brick->GetIce().IsAutoFrozen());
  EXPECT_TRUE(ClickCentre());
  EXPECT_EQ(host.CountSound(kSwitchSound), 1);
}

TEST_F(BrickIceTest, AutomaticIceReturnsAfterTheLevelsDelayOnceTheBrickRests) {
  gCarriedLevelValues.autoFreezeTimeMin = 0.5f;
  gCarriedLevelValues.autoFreezeTimeMax = 0.5f;
  brick->StartAutoFreeze();
  for (int click = 0; click < 5; ++click) ClickCentre();
  Tick(90);
  ASSERT_FALSE(brick->GetIce().IsAutoFrozen());
  ASSERT_TRUE(ClickCentre());
  // The delay runs out while the brick still turns: the ice waits until it rests.
  Tick(60);
  EXPECT_FALSE(brick->GetIce().IsAutoFrozen());
  while (!brick->IsTurnDone()) {
    EXPECT_FALSE(brick->GetIce().IsAutoFrozen());
    Tick();
  }
  EXPECT_TRUE(brick->GetIce().IsAutoFrozen());
  EXPECT_EQ(brick->GetIce().GetLevel(), 0.0f);

  // The second freeze breaks with its own sound and animation.
  for (int click = 0; click < 5; ++click) ClickCentre();
  Tick();
  EXPECT_EQ(host.breaks.size(), 2u);
  EXPECT_EQ(host.CountSound(kIceBreakingSound), 2);
}

}  // namespace
