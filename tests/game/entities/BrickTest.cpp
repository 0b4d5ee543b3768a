/*
 * Tests CBrick through the BrickTestBase fixture, which places a brick at kBrickX, kBrickY in a
 * physics world backed by a fake host. The tests cover its starting lean, its body shape, turning
 * speed and reversal, click reach and mouse nearness, magnet flips, locks, keys and the lock hint,
 * drawing, and bad input. Most tests advance time with the fixture's Tick and click with
 * ClickCentre, then read the angle, the body and the sounds the host recorded. The ball tests add
 * a Play loop that updates the brick, syncs its body and steps the world once per tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "tests/game/entities/BrickTestSupport.h"

namespace {

// The size of the resting lean, a quarter of π; a brick rests at plus or minus this angle.
constexpr float kLean = std::numbers::pi_v<float> / 4.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using BrickTest = BrickTestBase;

// --- Construction and body ---

TEST_F(BrickTest, StartsAtRestLeaningToARandomSide) {
  EXPECT_NEAR(std::fabs(brick->GetAngle()), kLean, 1e-6);
  EXPECT_TRUE(brick->IsTurnDone());
  EXPECT_FALSE(brick->IsLocked());
  EXPECT_EQ(brick->GetGridX(), 2);
  EXPECT_EQ(brick->GetGridY(), 3);
  EXPECT_EQ(brick->GetLine(), -1);
  brick->SetLine(5);
  EXPECT_EQ(brick->GetLine(), 5);

  int leftLeaning = 0;
  // Forty fresh bricks; the 5 to 35 window allows random sides but fails if nearly every brick
  // leans the same way.
  for (int i = 0; i < 40; ++i) leftLeaning += CBrick(0, 0, 0.0f, 0.0f, world, host).GetAngle() < 0.0f ? 1 : 0;
  EXPECT_GT(leftLeaning, 5);
  EXPECT_LT(leftLeaning, 35);
}

TEST_F(BrickTest, TheBodyIsTheBrickPictureRectangleTurnedToTheBrickAngle) {
  Tick();
  const CPhysicsObject* body = brick->GetBody();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsStatic());
  EXPECT_EQ(body->GetPosition().x, kBrickX);
  EXPECT_EQ(body->GetPosition().y, kBrickY);
  EXPECT_NEAR(body->GetAngle(), brick->GetAngle(), 1e-6);
  const std::vector<CShapeOutline> edges = body->GetOutlines();
  ASSERT_EQ(edges.size(), 4u);
  double perimeter = 0.0;
  for (const CShapeOutline& edge : edges) {
    EXPECT_EQ(edge.radius, 0.0);
    perimeter += std::hypot(edge.a.x - edge.b.x, edge.a.y - edge.b.y);
  }
  // Four zero-radius edges adding up to 2 × (54 + 12) = 132 make a 54 by 12 rectangle.
  EXPECT_NEAR(perimeter, 2.0 * (54.0 + 12.0), 1e-9);
}

// --- Turning ---

TEST_F(BrickTest, AClickSwingsTheBrickToTheOtherSideAtTheSettingsTurningSpeed) {
  struct Case {
    float speed;
    int ticks;
  };
  // A quarter turn of π/2 at speed × 0.01 radians per tick, the last step landing on the target.
  for (const Case c : {Case{1.0f, 158}, Case{2.0f, 79}, Case{0.5f, 315}}) {
    host.turningSpeed = c.speed;
    const float start = brick->GetAngle();
    host.sounds.clear();
    ASSERT_TRUE(ClickCentre());
    EXPECT_EQ(host.sounds, std::vector<int32_t>{kSwitchSound});
    Tick();
    // The first step moves the angle toward zero, against the sign of the starting lean.
    EXPECT_NEAR(brick->GetAngle(), start - std::copysign(c.speed / 100.0f, start), 1e-5) << c.speed;
    // One is added back for the tick already taken above.
    EXPECT_EQ(TicksUntilTurned() + 1, c.ticks) << c.speed;
    // Exact equality: the last step lands on the mirrored angle with no overshoot.
    EXPECT_EQ(brick->GetAngle(), -start);
    EXPECT_NEAR(brick->GetBody()->GetAngle(), -start, 1e-6);
  }
}

TEST_F(BrickTest, AClickWhileTurningReversesAtOnce) {
  const float start = brick->GetAngle();
  ASSERT_TRUE(ClickCentre());
  Tick(50);
  ASSERT_FALSE(brick->IsTurnDone());
  EXPECT_TRUE(ClickCentre());
  EXPECT_EQ(host.CountSound(kSwitchSound), 2);
  // After 50 ticks out, the reversed turn takes the same 50 ticks back and ends exactly on the
  // start angle.
  EXPECT_EQ(TicksUntilTurned(), 50);
  EXPECT_EQ(brick->GetAngle(), start);
}

TEST_F(BrickTest, ClicksReachHalfTheBrickWidthFromTheCentre) {
  const int32_t x = static_cast<int32_t>(kBrickX);
  const int32_t y = static_cast<int32_t>(kBrickY);
  // The reach is 27, half the 54 width, and round: (20, −20) is about 28.3 away and misses though
  // each offset is under 27.
  EXPECT_FALSE(brick->OnClick(x + 28, y));
  EXPECT_FALSE(brick->OnClick(x + 20, y - 20));
  EXPECT_TRUE(brick->OnClick(x + 27, y));
  EXPECT_TRUE(brick->OnClick(x, y - 27));
}

TEST_F(BrickTest, GameSpeedScalesTheTurnButTheBoardAlwaysPassesOne) {
  const float start = brick->GetAngle();
  ASSERT_TRUE(ClickCentre());
  // An update of 0 leaves the angle alone; 50 moves it 0.005 radians.
  brick->Update(0);
  EXPECT_EQ(brick->GetAngle(), start);
  brick->Update(50);
  EXPECT_NEAR(brick->GetAngle(), start - std::copysign(0.005f, start), 1e-6);
}

TEST_F(BrickTest, TheMouseIsNearWithin23Pixels) {
  // A mouse 22 pixels from the centre counts as near; 23 does not.
  host.mouse = {{static_cast<int32_t>(kBrickX) + 22, static_cast<int32_t>(kBrickY)}, false};
  EXPECT_TRUE(brick->IsMouseNear());
  host.mouse.position.x += 1;
  EXPECT_FALSE(brick->IsMouseNear());
}

// --- Magnet flips ---

TEST_F(BrickTest, AMagnetFlipsAFreeOrAutomaticallyFrozenBrickOnly) {
  enum class Setup { Free, AutoFrozen, WaveFrozen, FreezeComing, Locked };
  struct Case {
    Setup setup;
    bool flips;
  };
  for (const Case c : {Case{Setup::Free, true}, Case{Setup::AutoFrozen, true}, Case{Setup::WaveFrozen, false},
                       Case{Setup::FreezeComing, false}, Case{Setup::Locked, false}}) {
    // A fresh brick for each case keeps one setup from leaking into the next.
    brick = std::make_unique<CBrick>(0, 0, kBrickX, kBrickY, world, host);
    switch (c.setup) {
      case Setup::Free:
        break;
      case Setup::AutoFrozen:
        brick->StartAutoFreeze();
        break;
      case Setup::WaveFrozen:
        FreezeByWave();
        break;
      case Setup::FreezeComing:
        // A wave 50 away is within reach but has not frozen the brick yet; even so, the pending
        // freeze stops the flip.
        brick->ProbeIceWave(kBrickX + 50.0f, kBrickY);
        break;
      case Setup::Locked:
        brick->Lock();
        break;
    }
    host.sounds.clear();
    brick->Flip();
    // A brick that flipped is mid-turn, so "not done turning" stands for "flipped".
    EXPECT_EQ(!brick->IsTurnDone(), c.flips) << static_cast<int>(c.setup);
    EXPECT_EQ(host.CountSound(kSwitchSound), c.flips ? 1 : 0) << static_cast<int>(c.setup);
  }
}

// --- Locks and keys ---

TEST_F(BrickTest, ALockedBrickIsABoxInItsPlaceThatIgnoresClicks) {
  brick->Lock();
  Tick();
  EXPECT_TRUE(brick->IsLocked());
  const CPhysicsObject* box = brick->GetLockBody();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetPosition().x, kBrickX);
  EXPECT_EQ(box->GetAngle(), 0.0);
  double perimeter = 0.0;
  for (const CShapeOutline& edge : box->GetOutlines()) {
    perimeter += std::hypot(edge.a.x - edge.b.x, edge.a.y - edge.b.y);
  }
  // A 44 by 44 square: four sides of 44, unturned at angle 0.
  EXPECT_NEAR(perimeter, 4.0 * 44.0, 1e-9);
  // While locked, the brick's own body is parked at (−100, −100), away from the board.
  EXPECT_EQ(brick->GetBody()->GetPosition().x, -100.0);
  EXPECT_EQ(brick->GetBody()->GetPosition().y, -100.0);
  EXPECT_FALSE(ClickCentre());
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(BrickTest, AKeyOpensTheLockAndTheKeyFollowUpComesOnce) {
  brick->Lock();
  Tick(10);
  brick->UnlockWithKey();
  EXPECT_FALSE(brick->IsLocked());
  EXPECT_EQ(brick->GetLockBody(), nullptr);
  EXPECT_EQ(brick->GetBody()->GetPosition().x, kBrickX);
  EXPECT_EQ(brick->GetBody()->GetPosition().y, kBrickY);
  // A key unlock plays only the unlock sound; the key follow-up comes later.
  EXPECT_EQ(host.sounds, std::vector<int32_t>{kUnlockSound});
  // 1.1 s after the key: the follow-up comes in the tick that passes it, the 111th.
  Tick(110);
  EXPECT_EQ(host.keysUsed, 0);
  Tick();
  EXPECT_EQ(host.keysUsed, 1);
  // A thousand more ticks show the follow-up does not repeat.
  Tick(1000);
  EXPECT_EQ(host.keysUsed, 1);
  EXPECT_TRUE(ClickCentre());
}

TEST_F(BrickTest, APlainUnlockHasNoKeyFollowUp) {
  brick->Lock();
  brick->Unlock();
  Tick(200);
  EXPECT_EQ(host.keysUsed, 0);
  EXPECT_EQ(host.CountSound(kUnlockSound), 1);
}

TEST_F(BrickTest, AnUnlockedBrickTakesTheAngleItTurnedToWhileLocked) {
  const float start = brick->GetAngle();
  ASSERT_TRUE(ClickCentre());
  Tick(10);
  brick->Lock();
  // Locked in the middle of its turn, the brick turns on behind the lock; its body stays as it was.
  TicksUntilTurned();
  // Ten ticks at 0.01 per tick is 0.1 radians, the angle the body kept when the lock came on.
  EXPECT_NEAR(brick->GetBody()->GetAngle(), start - std::copysign(0.1f, start), 1e-5);
  brick->Unlock();
  Tick();
  // One tick after unlocking, the body takes the angle the brick reached behind the lock.
  EXPECT_EQ(brick->GetBody()->GetAngle(), -start);
}

TEST_F(BrickTest, ALockHintBlinksWhilePlayIsPausedUntilItsTimeIsOver) {
  // A green 44 by 44 lock_over picture; the brick is rebuilt afterwards so it picks that picture
  // up.
  host.AddPicture("images/hud/locks/lock_over", 44, 44, 0xFF00FF00u);
  brick = std::make_unique<CBrick>(2, 3, kBrickX, kBrickY, world, host);
  brick->Lock();
  // Draws into a fresh screen and reports whether the pixel at (400, 300) is the hint's green.
  const auto hintShows = [this] {
    Quor::DDImage screen;
    screen.Create(800, 600);
    Quor::Graphics g(&screen);
    brick->Draw(g, 0.0f);
    return screen.GetPixel(400, 300) == 0xFF00FF00u;
  };

  host.paused = true;
  brick->StartLockHint();
  // Shown for the first 0.3 s of each blink; a blink starts over once it has run past 0.6 s, and
  // the hint is over after 3.5 s.
  struct Step {
    int tick;
    bool shown;
  };
  int elapsed = 0;
  // Blinks restart every 61 ticks, because a restart needs more than 0.6 s, so the sixth starts at
  // 305 and hides at 335; 400 is past the 3.5 s end.
  for (const Step step : {Step{0, true}, Step{29, true}, Step{30, false}, Step{60, false}, Step{61, true},
                          Step{334, true}, Step{335, false}, Step{400, false}}) {
    // Advances only by the ticks since the previous step.
    Tick(step.tick - elapsed);
    elapsed = step.tick;
    EXPECT_EQ(hintShows(), step.shown) << step.tick;
  }

  // Starting the hint again after it ended shows it at once.
  brick->StartLockHint();
  EXPECT_TRUE(hintShows());
  host.paused = false;
  EXPECT_FALSE(hintShows()) << "Only a paused game shows where a key would fit.";
  host.paused = true;
  brick->StopLockHint();
  EXPECT_FALSE(hintShows());
}

// --- Balls against bricks ---

class BrickBallTest : public BrickTestBase {
 protected:
  // A 12-radius circle of mass 7 centred on its body, dropped at the given point.
  CPhysicsObject* DropBall(float x, float y) {
    CPhysicsObject* ball = world.CreateDynamicObject(
        7.0, CPhysicsWorld::MomentForCircle(7.0, 0.0, 12.0, Quor::Vec2d{}), Quor::Vec2d{x, y});
    ball->AddCircle(12.0, Quor::Vec2d{});
    return ball;
  }

  // The brick moves first and its body is synced before the world steps, so the ball meets the
  // body at the brick's current angle.
  void Play(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      brick->Update(kFullSpeed);
      brick->SyncBody();
      world.Step(1.0);
    }
  }
};

TEST_F(BrickBallTest, ABallRollsOffTheSideTheBrickLeansDownTo) {
  // With y pointing down the screen, a positive angle lowers the right end of the brick.
  for (const bool left : {false, true}) {
    LeanTo(left);
    CPhysicsObject* ball = DropBall(kBrickX, kBrickY - 40.0f);
    Play(240);
    const double sideways = ball->GetPosition().x - kBrickX;
    // The ball must end more than 20 below the centre and more than 27 to the side, which is past
    // the brick's half width.
    EXPECT_GT(ball->GetPosition().y, kBrickY + 20.0) << left;
    EXPECT_GT(std::fabs(sideways), 27.0) << left;
    EXPECT_EQ(sideways < 0.0, left) << left;
    // The ball is removed so the second lean starts with an empty world.
    world.RemoveObject(ball);
  }
}

TEST_F(BrickBallTest, ABallStaysOnTopOfALockBox) {
  brick->Lock();
  CPhysicsObject* ball = DropBall(kBrickX, kBrickY - 60.0f);
  Play(600);
  // The top of the 44 box is 22 above the centre, and the ball's centre rests a further 12, its
  // radius, above that.
  EXPECT_NEAR(ball->GetPosition().y, kBrickY - 22.0 - 12.0, 0.2);
  EXPECT_NEAR(ball->GetPosition().x, kBrickX, 0.01);
}

// --- Drawing ---

TEST_F(BrickTest, DrawsTheBrickPictureOrTheLockInItsPlace) {
  Quor::DDImage screen;
  screen.Create(800, 600);
  Quor::Graphics g(&screen);
  brick->Draw(g, 10.0f);
  // The fixture's brick picture shows red here; the pixel 12 above the centre stays clear.
  EXPECT_EQ(screen.GetPixel(400, 310), 0xFFFF0000u);
  EXPECT_EQ(screen.GetPixel(400, 300 - 12), 0u);

  brick->Lock();
  Quor::DDImage lockedScreen;
  lockedScreen.Create(800, 600);
  Quor::Graphics lockedG(&lockedScreen);
  brick->Draw(lockedG, 0.0f);
  // A locked brick shows the blue lock picture, here sampled 20 pixels right and down from the
  // centre inside the 44 box.
  EXPECT_EQ(lockedScreen.GetPixel(400 + 20, 300 + 20), 0xFF0000FFu);
}

// --- Bad input ---

TEST_F(BrickTest, BrokenValuesChangeNothing) {
  const float start = brick->GetAngle();
  // NaN probes must neither freeze nor crack the brick, nor move it.
  brick->ProbeIceWave(kNaN, kBrickY);
  EXPECT_FALSE(brick->ProbeHammerWave(kNaN, kNaN));
  Tick(300);
  EXPECT_EQ(brick->GetAngle(), start);
  EXPECT_FALSE(brick->GetIce().IsFrozen());
  EXPECT_TRUE(ClickCentre());

  // With a NaN turning speed the turn still ends, and takes more than 100 ticks.
  host.turningSpeed = kNaN;
  EXPECT_GT(TicksUntilTurned(), 100);

  // A brick placed at NaN gets no body, and every call below must still return without effect; it
  // also ignores clicks.
  CBrick nowhere(0, 0, kNaN, kNaN, world, host);
  EXPECT_EQ(nowhere.GetBody(), nullptr);
  nowhere.Lock();
  nowhere.Flip();
  nowhere.Update(kFullSpeed);
  nowhere.SyncBody();
  nowhere.UnlockWithKey();
  EXPECT_FALSE(nowhere.OnClick(0, 0));
}

}  // namespace
