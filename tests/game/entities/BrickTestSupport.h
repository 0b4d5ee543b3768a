#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/FrameTime.h"
#include "game/data/GameSettings.h"
#include "game/entities/Brick.h"
#include "game/physics/PhysicsWorld.h"
#include "tests/game/entities/FakeBrickHost.h"

inline constexpr int32_t kSwitchSound = 2;
inline constexpr int32_t kIceBreakingSound = 15;
inline constexpr int32_t kUnlockSound = 17;
inline constexpr float kBrickX = 400.0f;
inline constexpr float kBrickY = 300.0f;

// One brick in its own world, its host serving the settings and carried level values of a fresh
// game.
class BrickTestBase : public ::testing::Test {
 protected:
  BrickTestBase() : world(CGameSettings{}) {
    brick = std::make_unique<CBrick>(2, 3, kBrickX, kBrickY, world, host);
  }
  ~BrickTestBase() override { brick.reset(); }

  // Ticks as the board runs them: the brick's update at full speed, then its body follows before the
  // step.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      brick->Update(kFullSpeed);
      brick->SyncBody();
    }
  }

  int TicksUntilTurned() {
    int ticks = 0;
    while (!brick->IsTurnDone() && ticks < 10000) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  bool ClickCentre() { return brick->OnClick(static_cast<int32_t>(kBrickX), static_cast<int32_t>(kBrickY)); }

  // Swings the brick over to lean to the left (negative angle) or right, and waits until it is there.
  void LeanTo(bool left) {
    if ((brick->GetAngle() < 0.0f) != left) {
      ASSERT_TRUE(ClickCentre());
      TicksUntilTurned();
    }
    ASSERT_EQ(brick->GetAngle() < 0.0f, left);
  }

  // Freezes the brick with an ice wave next to its centre; the ice starts at level 0.
  void FreezeByWave() {
    brick->ProbeIceWave(kBrickX, kBrickY + 1.0f);
    for (int ticks = 0; ticks < 10 && !brick->GetIce().IsFrozen(); ++ticks) Tick();
    ASSERT_TRUE(brick->GetIce().IsFrozen());
    ASSERT_EQ(brick->GetIce().GetLevel(), 0);
  }

  FakeBrickHost host;
  CPhysicsWorld world;
  std::unique_ptr<CBrick> brick;
};
