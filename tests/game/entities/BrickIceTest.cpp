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
  // 1.48 s: the ice takes hold on the 148th tick.
  Tick(147);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
  Tick();
  EXPECT_TRUE(brick->GetIce().IsFrozen());
  EXPECT_TRUE(brick->IsIceBlocking());
  EXPECT_EQ(brick->GetIce().GetLevel(), 0);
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
  // In centiticks: the first click cracks to stage 10, every later one a stage on from where a tick
  // of thawing left it, up to broken.
  const int32_t expected[] = {100000, 110100, 120200, 130300, 140000};
  for (const int32_t level : expected) {
    EXPECT_TRUE(ClickCentre());
    EXPECT_EQ(brick->GetIce().GetLevel(), level);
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
  // The first crack stage comes on the 1000th tick of thawing.
  Tick(999);
  EXPECT_EQ(host.randomIceDamage, 0);
  Tick();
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
    int32_t level;  // centiticks: broken (140000) less distance / 300 stages
  };
  for (const Case c : {Case{150.0f, true, 135000}, Case{200.0f, true, 133333}, Case{201.0f, false, 0},
                       Case{std::numeric_limits<float>::quiet_NaN(), false, 0}}) {
    brick = std::make_unique<CBrick>(0, 0, kBrickX, kBrickY, world, host);
    FreezeByWave();
    EXPECT_EQ(brick->ProbeHammerWave(kBrickX + c.distance, kBrickY), c.reached) << c.distance;
    EXPECT_EQ(brick->GetIce().GetLevel(), c.level) << c.distance;
  }
  // Ice that is already further gone stays as it is.
  brick->ProbeHammerWave(kBrickX + 150.0f, kBrickY);
  EXPECT_TRUE(brick->ProbeHammerWave(kBrickX + 180.0f, kBrickY));
  EXPECT_EQ(brick->GetIce().GetLevel(), 135000);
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
  EXPECT_EQ(brick->GetIce().GetLevel(), 0);
}

// --- Automatic freezing ---

TEST_F(BrickIceTest, AutomaticIceNeverThawsButClicksCrackAndBreakIt) {
  brick->StartAutoFreeze();
  Tick(3000);
  EXPECT_TRUE(brick->IsIceBlocking());
  EXPECT_EQ(brick->GetIce().GetLevel(), 0);

  const int32_t expected[] = {100100, 110100, 120100, 130100, 140100};
  for (const int32_t level : expected) {
    EXPECT_TRUE(ClickCentre());
    EXPECT_EQ(brick->GetIce().GetLevel(), level);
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
  host.carried.autoFreezeTimeMin = 0.5f;
  host.carried.autoFreezeTimeMax = 0.5f;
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
  EXPECT_EQ(brick->GetIce().GetLevel(), 0);

  // The second freeze breaks with its own sound and animation.
  for (int click = 0; click < 5; ++click) ClickCentre();
  Tick();
  EXPECT_EQ(host.breaks.size(), 2u);
  EXPECT_EQ(host.CountSound(kIceBreakingSound), 2);
}

}  // namespace
