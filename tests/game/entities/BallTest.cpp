/*
 * Exercises CBall, a ball backed by a body in a CPhysicsWorld, against a FakeBallHost that records
 * pictures and texts drawn, pictures asked for, sounds, random draws and level settings. A ball is
 * built with Make, stepped with Update (a speed percent, a time step and a slowed flag), and drawn
 * with DrawBody, DrawOverlay and DrawCaught. Helpers turn the recorded draws into picture paths or
 * texts. The tests cover bodies and pictures per kind, snow and fog countdowns, flash and fade,
 * caught and retired balls, lift and magnet, contacts, bounces, drawing order, and non-finite
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/data/GameSettings.h"
#include "game/entities/Ball.h"
#include "game/entities/BallKind.h"
#include "game/entities/Brick.h"
#include "game/physics/PhysicsWorld.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/game/entities/BallTestSupport.h"
#include "tests/game/entities/FakeBrickHost.h"
#include "tests/render/particles/PsiBytes.h"

namespace {

using BallTesting::FakeBallHost;

// Non-finite values fed to the ball in the bad-input test.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Sound id that a brick host records when a brick flips, counted in the magnet tests.
constexpr int32_t kSwitchSound = 2;

// A board's worth of services around one physics world, with the shared animations of bomb and
// health balls. Only red and fog balls find their trail files, so only their trails draw particles.
class BallTest : public ::testing::Test {
 protected:
  // layer reads folder.Path() and published points at layer, so folder, layer and published must
  // stay declared in that order. The trail files are written only after the layer exists. The
  // effect frames used by bomb and health balls are loaded through the host's own pictures.
  BallTest() : world(CGameSettings{}), layer(folder.Path()), published(&layer) {
    const Quor::testing::PsiBytes trail(Quor::testing::QuietInfo());
    folder.Write("particles/red.psi", trail.bytes);
    folder.Write("particles/fog.psi", trail.bytes);
    host.effectFrames.Load([this](const std::string& path) { return host.GetImage(path); });
  }

  // Every ball goes into the fixture's shared world unless a test builds its own.
  std::unique_ptr<CBall> Make(const std::string& kind, float x = 400.0f, float y = 100.0f) {
    return std::make_unique<CBall>(world, x, y, kind, host);
  }

  // Each call is one update with a time step of 1.0. At full speed, 100 updates are a second of
  // game time. A lower speedPercent stretches that, as the countdown cases show.
  static void Updates(CBall& ball, int count, int32_t speedPercent = kFullSpeed, bool slowed = false) {
    for (int i = 0; i < count; ++i) ball.Update(speedPercent, 1.0f, slowed);
  }

  // The pictures drawn since the last call, by path, each run of the same picture counted once.
  std::vector<std::string> DrawnPaths() {
    std::vector<std::string> paths;
    for (const BallTesting::Drawn& drawn : host.canvas.drawn) {
      // A draw without a picture is a text, and it is named "text" so it can stand among paths.
      std::string name = drawn.picture == nullptr ? "text" : PathOf(drawn.picture);
      // Consecutive draws of one picture, such as a trail's many particles, collapse into one
      // entry.
      if (paths.empty() || paths.back() != name) paths.push_back(name);
    }
    // Clearing here means the next call sees only what was drawn after this one.
    host.canvas.drawn.clear();
    return paths;
  }

  // Looks the picture up by pointer among the host's pictures, and gives "?" for anything it does
  // not own.
  std::string PathOf(const Quor::Image* picture) const {
    for (const auto& [path, owned] : host.pictures) {
      if (owned.get() == picture) return path;
    }
    return "?";
  }

  // The texts drawn since the last call.
  std::vector<BallTesting::Drawn> DrawnTexts() {
    std::vector<BallTesting::Drawn> texts;
    for (const BallTesting::Drawn& drawn : host.canvas.drawn) {
      if (drawn.picture == nullptr) texts.push_back(drawn);
    }
    host.canvas.drawn.clear();
    return texts;
  }

  // host comes first because g is built on its canvas.
  FakeBallHost host;
  Quor::Graphics g{&host.canvas};
  CPhysicsWorld world;
  Quor::Testing::TempFolder folder;
  Quor::PakInterface layer;
  Quor::ScopedPakInterface published;
};

// --- Creation ---

TEST_F(BallTest, EveryKindHasTheSameBodyAndItsOwnPictures) {
  struct Case {
    const char* kind;
    std::vector<std::string> drawn;  // by DrawBody, before any trail exists
    bool slowOverlay;
    const char* trailPicture;
  };
  const Case cases[] = {
      {"red", {"images/balls/ball_red", "images/balls/balls_top"}, true, "images/particles/red"},
      {"green", {"images/balls/ball_green", "images/balls/balls_top"}, true, "images/particles/green"},
      {"blue", {"images/balls/ball_blue", "images/balls/balls_top"}, true, "images/particles/blue"},
      {"yellow", {"images/balls/ball_yellow", "images/balls/balls_top"}, true, "images/particles/yellow"},
      {"bonus", {"images/balls/ball_bonus", "images/balls/coin_top"}, true, "images/particles/bonus"},
      {"ice", {"images/balls/ball_ice", "text"}, false, "images/particles/ice"},
      {"fog", {"images/balls/ball_fog", "text"}, false, "images/particles/fog"},
      {"key", {"images/balls/ball_key"}, false, "images/particles/key"},
      {"bomb", {"images/balls/ball_bomb/ball_bomb_0001"}, false, "images/particles/boss_particles/bomb"},
      {"health", {"images/balls/ball_health/ball_health_0001"}, false, "images/particles/boss_particles/bomb"},
  };
  // The requests are cleared for each kind, so WasAsked sees only what this ball asked for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    host.asked.clear();
    const auto ball = Make(c.kind, 300.0f, 120.0f);
    CPhysicsObject* body = ball->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsStatic());
    // The mass is 7 for every kind, and the moment 504 is that of a solid disc of radius 12, 7 ×
    // 12² / 2.
    EXPECT_DOUBLE_EQ(body->GetMass(), 7.0);
    EXPECT_DOUBLE_EQ(body->GetMoment(), 504.0);
    const std::vector<CShapeOutline> outlines = body->GetOutlines();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].kind, CShapeOutline::Kind::Circle);
    EXPECT_DOUBLE_EQ(outlines[0].radius, 12.0);
    EXPECT_DOUBLE_EQ(outlines[0].a.x, 300.0);
    EXPECT_DOUBLE_EQ(outlines[0].a.y, 120.0);
    EXPECT_EQ(ball->GetPosition().x, 300.0f);
    EXPECT_EQ(ball->GetPosition().y, 120.0f);

    EXPECT_EQ(host.WasAsked("images/effects/slow_effect/slow_ball_effect_0001"), c.slowOverlay);
    EXPECT_EQ(host.WasAsked("images/effects/slow_effect/slow_ball_effect_0020"), c.slowOverlay);
    host.canvas.drawn.clear();
    ball->DrawBody(g, 0.0f);
    EXPECT_EQ(DrawnPaths(), c.drawn);

    ball->Update(kFullSpeed, 1.0f, false);
    EXPECT_TRUE(host.WasAsked(c.trailPicture)) << "The first update starts the trail.";
  }
  // Each ball is destroyed at the end of its loop pass, and its trail's particles must go with it.
  EXPECT_EQ(host.particles.GetCount(), 0) << "Every trail goes with its ball.";
}

TEST_F(BallTest, MissingPicturesAndAnEmptyWorldLeaveABallThatDrawsNothing) {
  host.missing = {"images/balls/ball_red", "images/balls/balls_top", "images/balls/ball_no_such_kind"};
  // Clearing the effect frames leaves bomb and health balls with no animation to draw.
  host.effectFrames.Clear();
  for (const char* kind : {"red", "bomb", "no_such_kind"}) {
    SCOPED_TRACE(kind);
    const auto ball = Make(kind);
    Updates(*ball, 3);
    host.canvas.drawn.clear();
    ball->DrawBody(g, 0.0f);
    ball->DrawOverlay(g, 0.0f);
    for (const BallTesting::Drawn& drawn : host.canvas.drawn) {
      // rfind with a start of 0 returns 0 only when the path begins with "images/balls", so any
      // ball picture fails.
      EXPECT_NE(PathOf(drawn.picture).rfind("images/balls", 0), 0u) << "drew " << PathOf(drawn.picture);
    }
  }
}

TEST_F(BallTest, ColourKindsAreExactlyTheFourColoursInNumberOrder) {
  // The check is case-sensitive and rejects the empty string. Numbers outside 0 to 3 give an empty
  // name.
  for (const char* kind : {"red", "green", "blue", "yellow"}) EXPECT_TRUE(IsColourKind(kind)) << kind;
  for (const char* kind : {"bonus", "ice", "fog", "bomb", "health", "key", "", "Red"})
    EXPECT_FALSE(IsColourKind(kind)) << kind;
  EXPECT_EQ(ColourByNumber(0), "red");
  EXPECT_EQ(ColourByNumber(1), "green");
  EXPECT_EQ(ColourByNumber(2), "blue");
  EXPECT_EQ(ColourByNumber(3), "yellow");
  EXPECT_EQ(ColourByNumber(4), "");
  EXPECT_EQ(ColourByNumber(-1), "");
}

// --- Countdowns ---

TEST_F(BallTest, SnowAndFogBallsGoOffWhenTheirLevelCountdownRunsOut) {
  host.carried.snowBallTimeMin = host.carried.snowBallTimeMax = 1.5f;
  host.carried.fogBallTimeMin = host.carried.fogBallTimeMax = 0.8f;
  struct Case {
    const char* kind;
    int32_t countdown;  // centiticks
    int32_t speedPercent;
    int offTick;  // the update in which the ball goes off; -1: never
  };
  // The countdown is stored in ten-thousandths of a second, and each update takes speedPercent off
  // it. Ice at 1.5 s is 15000, which runs out in update 150 at full speed and 300 at half speed.
  // Fog at 30 needs 8000 / 30 = 266.7, so it goes off in update 267, and at speed 0 it never does.
  const Case cases[] = {
      {"ice", 15000, 100, 150},
      {"fog", 8000, 100, 80},
      {"ice", 15000, 50, 300},
      {"fog", 8000, 30, 267},  // 8000 / 30 = 266.7
      {"fog", 8000, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at speed " + std::to_string(c.speedPercent));
    const auto ball = Make(c.kind);
    EXPECT_EQ(ball->GetCountdown(), c.countdown);
    // A case that never goes off gets 10000 updates. The others stop one update short, so that the
    // next update alone must set the ball off.
    Updates(*ball, c.offTick < 0 ? 10000 : c.offTick - 1, c.speedPercent);
    EXPECT_FALSE(ball->IsMarkedForExplosion());
    if (c.offTick < 0) continue;
    Updates(*ball, 1, c.speedPercent);
    EXPECT_TRUE(ball->IsMarkedForExplosion());
  }
}

TEST_F(BallTest, CountdownsAreDrawnFromTheLevelRangeAndOtherKindsNeverGoOff) {
  host.carried.snowBallTimeMin = 2.0f;
  host.carried.snowBallTimeMax = 3.0f;
  host.carried.fogBallTimeMin = 5.0f;
  host.carried.fogBallTimeMax = 4.0f;  // reversed: the minimum counts
  for (int i = 0; i < 20; ++i) {
    const int32_t snow = Make("ice")->GetCountdown();
    EXPECT_GE(snow, 20000);
    EXPECT_LE(snow, 30000);
    // With the range reversed, the fog minimum of 5 s is used without a random draw.
    EXPECT_EQ(Make("fog")->GetCountdown(), 50000);
  }
  // A seed replays a run only while every ball draws as often as it always has: a snow ball once,
  // a fog ball with nothing to choose from never.
  EXPECT_EQ(host.draws, 20);
  for (const char* kind : {"red", "bonus", "key", "bomb", "health"}) {
    const auto ball = Make(kind);
    // 1200 updates, twelve seconds at full speed, far past any countdown these kinds could have.
    Updates(*ball, 1200);
    EXPECT_FALSE(ball->IsMarkedForExplosion()) << kind;
  }
}

TEST_F(BallTest, TheCountdownIsWrittenInTheKindsFontAndNeverBelowZero) {
  host.carried.snowBallTimeMin = host.carried.snowBallTimeMax = 1.5f;
  host.carried.fogBallTimeMin = host.carried.fogBallTimeMax = 1.5f;
  struct Case {
    const char* kind;
    const Quor::Font* font;
  };
  for (const Case& c : {Case{"ice", &host.snowFont}, Case{"fog", &host.fogFont}}) {
    SCOPED_TRACE(c.kind);
    const auto ball = Make(c.kind, 200.0f, 300.0f);
    host.shake = {2.0f, -1.0f};
    // The steps add up. After 0 and 50 updates, 15000 and 10000 remain, both shown as "1". One
    // more leaves 9900, shown as "0", and 200 more would pass below zero yet still show "0".
    const struct {
      int ticks;
      std::u16string text;
    } steps[] = {{0, u"1"}, {50, u"1"}, {1, u"0"}, {200, u"0"}};
    for (const auto& step : steps) {
      Updates(*ball, step.ticks);
      host.canvas.drawn.clear();
      ball->DrawBody(g, 10.0f);
      const std::vector<BallTesting::Drawn> texts = DrawnTexts();
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, step.text);
      EXPECT_EQ(texts[0].font, c.font);
      EXPECT_EQ(texts[0].tint, Quor::Color::White());
      // Centred on the ball (one glyph is 6 wide), its baseline 7 below the centre.
      EXPECT_FLOAT_EQ(texts[0].x, 200.0f + 2.0f - 3.0f);
      EXPECT_FLOAT_EQ(texts[0].y, 300.0f - 1.0f + 10.0f + 7.0f);
    }
    // The shake is reset so the next kind starts from its own setting.
    host.shake = {};
  }
}

TEST_F(BallTest, AMagnetBallWearsItsLetterInTheSnowFont) {
  const auto plain = Make("red");
  plain->DrawBody(g, 0.0f);
  EXPECT_TRUE(DrawnTexts().empty());

  const auto magnet = Make("red", 100.0f, 50.0f);
  magnet->SetMagnet();
  magnet->DrawBody(g, 0.0f);
  const std::vector<BallTesting::Drawn> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"\u043C");
  EXPECT_EQ(texts[0].font, &host.snowFont);
  // 100 − 3 centres the 6-wide glyph, and 50 + 7 puts its baseline below the centre, as with the
  // countdown.
  EXPECT_FLOAT_EQ(texts[0].x, 97.0f);
  EXPECT_FLOAT_EQ(texts[0].y, 57.0f);
}

TEST_F(BallTest, AHammerWaveSetsOffSnowBallsWithinReachAfterItsTravelTime) {
  host.carried.snowBallTimeMin = host.carried.snowBallTimeMax = 50.0f;
  host.carried.fogBallTimeMin = host.carried.fogBallTimeMax = 50.0f;
  struct Case {
    const char* kind;
    float distance;
    bool reached;
    int quietTicks;
    int offTicks;
  };
  // The wave reaches 200 pixels and travels at 400 per second, so 150 pixels take 0.375 s and the
  // ball goes off in update 38. 200 pixels take 0.5 s, and the ball goes off in update 50. At
  // distance 0 it goes off in the first update. 201 pixels are out of reach, and red and fog balls
  // are never set off.
  const Case cases[] = {
      {"ice", 150.0f, true, 37, 38},  // 0.375 s
      {"ice", 200.0f, true, 49, 50},  // 0.5 s
      {"ice", 0.0f, true, 0, 1},      // right under the hammer: at once
      {"ice", 201.0f, false, 1000, -1},
      {"red", 10.0f, false, 1000, -1},
      {"fog", 10.0f, false, 1000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
    const auto ball = Make(c.kind, 300.0f, 200.0f);
    // (-0.6, 0.8) is a unit vector, so the hammer stands exactly c.distance from the ball.
    EXPECT_EQ(ball->ProbeHammerWave(300.0f - c.distance * 0.6f, 200.0f + c.distance * 0.8f), c.reached);
    EXPECT_EQ(ball->IsHammerHit(), c.reached);
    Updates(*ball, c.quietTicks);
    EXPECT_FALSE(ball->IsMarkedForExplosion());
    if (c.offTicks < 0) continue;
    Updates(*ball, c.offTicks - c.quietTicks);
    EXPECT_TRUE(ball->IsMarkedForExplosion());
  }
}

// --- Flash and fading ---

TEST_F(BallTest, TheFlashBrightensHoldsAndFadesInGameTime) {
  const auto ball = Make("red");
  EXPECT_EQ(ball->GetFlashAlpha(), 0.0f);
  // The flash rises by 10.5 per update, so 10 updates give 105 and 4 give 42. It is capped at 255,
  // held there, then faded to 0.
  ball->StartFlash();
  Updates(*ball, 10);
  EXPECT_FLOAT_EQ(ball->GetFlashAlpha(), 105.0f);
  Updates(*ball, 15);
  EXPECT_EQ(ball->GetFlashAlpha(), 255.0f);
  Updates(*ball, 55);  // 0.55 s of the 0.6 s hold
  EXPECT_EQ(ball->GetFlashAlpha(), 255.0f);
  Updates(*ball, 10);
  EXPECT_LT(ball->GetFlashAlpha(), 255.0f);
  EXPECT_GT(ball->GetFlashAlpha(), 0.0f);
  Updates(*ball, 30);
  EXPECT_EQ(ball->GetFlashAlpha(), 0.0f);
  Updates(*ball, 10);
  EXPECT_EQ(ball->GetFlashAlpha(), 0.0f) << "A flash runs once.";

  ball->StartFlash();
  // At speed 0 no game time passes, so a new flash stays at 0.
  Updates(*ball, 100, 0);
  EXPECT_EQ(ball->GetFlashAlpha(), 0.0f) << "A paused game holds the flash.";
}

TEST_F(BallTest, TheFlashIsAddedOverTheBallInWhite) {
  const auto ball = Make("green", 200.0f, 200.0f);
  ball->StartFlash();
  // The second draw repeats the body picture additively in white at the flash alpha, and the
  // highlight on top is additive too.
  Updates(*ball, 4);  // 42 of 255
  host.canvas.drawn.clear();
  ball->DrawBody(g, 0.0f);
  const std::vector<BallTesting::Drawn>& drawn = host.canvas.drawn;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].mode, Quor::kDrawModeNormal);
  EXPECT_EQ(drawn[1].picture, drawn[0].picture);
  EXPECT_EQ(drawn[1].mode, Quor::kDrawModeAdditive);
  EXPECT_EQ(drawn[1].tint, (Quor::Color{255, 255, 255, 42}));
  EXPECT_EQ(PathOf(drawn[2].picture), "images/balls/balls_top");
  EXPECT_EQ(drawn[2].mode, Quor::kDrawModeAdditive);
}

TEST_F(BallTest, AFadingBallIsDoneWhenItsOpacityReachesZero) {
  // A second of game time, to the tick.
  struct Case {
    int32_t speedPercent;
    int visibleTicks;
    int goneTicks;
  };
  // The fade lasts one second of game time: 100 updates at full speed, 200 at half, and 333.3 at
  // 30, so the ball is gone in update 334.
  for (const Case& c : {Case{100, 99, 100}, Case{50, 199, 200}, Case{30, 333, 334}}) {
    SCOPED_TRACE(c.speedPercent);
    const auto ball = Make("green");
    Updates(*ball, 50, c.speedPercent);
    EXPECT_FALSE(ball->IsFadedOut()) << "Only a started fade counts.";
    EXPECT_EQ(ball->GetAlpha(), 1.0f);
    ball->StartFadeOut();
    EXPECT_TRUE(ball->IsFadingOut());
    Updates(*ball, c.visibleTicks, c.speedPercent);
    EXPECT_FALSE(ball->IsFadedOut());
    EXPECT_GT(ball->GetAlpha(), 0.0f);
    Updates(*ball, c.goneTicks - c.visibleTicks, c.speedPercent);
    EXPECT_TRUE(ball->IsFadedOut());
    EXPECT_EQ(ball->GetAlpha(), 0.0f);
  }
}

TEST_F(BallTest, AFadingBallIsDrawnAtItsOpacityAndACaughtOneInFull) {
  const auto ball = Make("blue", 200.0f, 200.0f);
  ball->StartFadeOut();
  // Fifty updates are half of the second-long fade, so about half of 255 remains on both pictures.
  Updates(*ball, 50);
  host.canvas.drawn.clear();
  ball->DrawBody(g, 0.0f);
  ASSERT_EQ(host.canvas.drawn.size(), 2u);
  for (const BallTesting::Drawn& drawn : host.canvas.drawn) {
    EXPECT_NEAR(drawn.tint.alpha, 127, 1);
    EXPECT_EQ(drawn.tint.red, 255);
  }
  // A caught ball is drawn at full white even though its fade was under way.
  ball->Catch("blue", 0);
  host.canvas.drawn.clear();
  ball->DrawCaught(g, 0.0f);
  ASSERT_GE(host.canvas.drawn.size(), 2u);
  EXPECT_EQ(host.canvas.drawn[0].tint, Quor::Color::White());
}

TEST_F(BallTest, MarkingForExplosionIsKept) {
  const auto ball = Make("blue");
  EXPECT_FALSE(ball->IsMarkedForExplosion());
  ball->MarkForExplosion();
  Updates(*ball, 5);
  EXPECT_TRUE(ball->IsMarkedForExplosion());
}

// --- Caught and retired balls ---

TEST_F(BallTest, ACaughtColourBallWaitsThenDropsStraightToTheBottom) {
  const auto ball = Make("red", 250.0f, 300.0f);
  // Catching with an empty target does nothing and leaves the body in the world.
  ball->Catch("", 0);
  EXPECT_FALSE(ball->IsCaught()) << "No target, no catch.";
  EXPECT_NE(ball->GetBody(), nullptr);

  // 5050 stands for 0.505 s of waiting. The ball does not move through 51 updates and drops 3.5 in
  // the 52nd.
  ball->Catch("red", 5050);
  EXPECT_TRUE(ball->IsCaught());
  EXPECT_EQ(ball->GetCatchTarget(), "red");
  EXPECT_EQ(ball->GetBody(), nullptr) << "A caught ball leaves the world.";
  Updates(*ball, 51);  // 0.505 s
  EXPECT_EQ(ball->GetPosition().y, 300.0f);
  Updates(*ball, 1);
  EXPECT_FLOAT_EQ(ball->GetPosition().y, 303.5f) << "3.5 pixels per update once the wait is over.";
  // At a quarter speed, 200 updates would carry it far below, but it stops at y 600 with x
  // unchanged.
  Updates(*ball, 200, 25);  // the flight does not slow down with the game
  EXPECT_EQ(ball->GetPosition().y, 600.0f);
  EXPECT_EQ(ball->GetPosition().x, 250.0f);
  Updates(*ball, 5);
  EXPECT_EQ(ball->GetPosition().y, 600.0f);
}

TEST_F(BallTest, ACaughtBombFliesToTheNamedPlace) {
  host.catchPoints["slot_2"] = {440.0f, 560.0f};
  const auto ball = Make("bomb", 400.0f, 530.0f);
  ball->Catch("slot_2", 0);
  // The target is 50 away (40 across, 30 down). 14 updates cover 49, or 0.98 of the way, which
  // gives 400 + 39.2 and 530 + 29.4. The 15th update would overshoot, so the ball lands on the
  // point itself.
  Updates(*ball, 14);  // 50 pixels at 3.5 per update
  EXPECT_NEAR(ball->GetPosition().x, 439.2f, 0.01f);
  EXPECT_NEAR(ball->GetPosition().y, 559.4f, 0.01f);
  Updates(*ball, 1);
  EXPECT_EQ(ball->GetPosition().x, 440.0f);
  EXPECT_EQ(ball->GetPosition().y, 560.0f);
}

TEST_F(BallTest, ARetiredBallNeitherMovesNorCountsDownAndIsDrawnAsCaught) {
  // A 0.2 s countdown would go off after 20 updates, so 100 quiet updates show that the countdown
  // stopped.
  host.carried.snowBallTimeMin = host.carried.snowBallTimeMax = 0.2f;
  const auto ball = Make("ice", 100.0f, 100.0f);
  ball->Retire();
  EXPECT_TRUE(ball->IsRetired());
  EXPECT_EQ(ball->GetBody(), nullptr);
  ball->SetPosition(130.0f, 90.0f);  // carried by a bee
  Updates(*ball, 100);
  EXPECT_FALSE(ball->IsMarkedForExplosion());
  EXPECT_EQ(ball->GetPosition().x, 130.0f);
  EXPECT_EQ(ball->GetPosition().y, 90.0f);

  host.canvas.drawn.clear();
  ball->DrawBody(g, 0.0f);
  EXPECT_TRUE(host.canvas.drawn.empty());
  ball->DrawCaught(g, 0.0f);
  EXPECT_EQ(DrawnPaths(), std::vector<std::string>{"images/balls/ball_ice"}) << "No countdown on a caught ball.";

  // Catching clears the retired state, and with no wait the ball falls 3.5 in the first update.
  ball->Catch("ice", 0);
  EXPECT_FALSE(ball->IsRetired()) << "A bee let go of it.";
  Updates(*ball, 1);
  EXPECT_FLOAT_EQ(ball->GetPosition().y, 93.5f);
}

TEST_F(BallTest, ABallThatWasNeverCaughtIsNotDrawnAsCaught) {
  const auto ball = Make("yellow");
  ball->DrawCaught(g, 0.0f);
  EXPECT_TRUE(host.canvas.drawn.empty());
}

// --- Forces and contacts ---

TEST_F(BallTest, TheLiftPushesUpOnlyBelowTheLiftLineRampingUpThenDyingAway) {
  struct Case {
    float liftLine;
    float y;
    bool lifts;
  };
  // The lift works only when the ball is at or below the line. At 440 it lifts and at 430 it does
  // not, and a line at 800 lies below every ball here.
  for (const Case& c : {Case{800.0f, 450.0f, false}, Case{440.0f, 430.0f, false}, Case{440.0f, 440.0f, true},
                        Case{440.0f, 450.0f, true}}) {
    SCOPED_TRACE("line " + std::to_string(c.liftLine) + ", ball at " + std::to_string(c.y));
    host.liftLine = c.liftLine;
    const auto ball = Make("red", 300.0f, c.y);
    ball->Update(kFullSpeed, 2.0f, false);
    EXPECT_EQ(ball->GetLift().IsInLiftZone(), c.lifts);
    // The world is not stepped, so the push shows in the velocity: 1.2 × 2 against a mass of 7.
    EXPECT_NEAR(ball->GetBody()->GetVelocity().y, c.lifts ? -2.4 / 7.0 : 0.0, 1e-6);
  }

  host.liftLine = 440.0f;
  const auto ball = Make("red", 300.0f, 450.0f);
  // The force grows by 1.2 per update: five updates give 6. Twelve would exceed 14, so it stays at
  // 14 until 1.4 s, then loses 0.1 per update down to 0.
  Updates(*ball, 5);
  EXPECT_NEAR(ball->GetLift().GetForce(), 6.0f, 1e-4f);
  Updates(*ball, 10);
  EXPECT_EQ(ball->GetLift().GetForce(), 14.0f);
  Updates(*ball, 120);  // 1.35 s
  EXPECT_EQ(ball->GetLift().GetForce(), 14.0f);
  Updates(*ball, 25);  // past 1.4 s it loses 0.1 per update
  EXPECT_NEAR(ball->GetLift().GetForce(), 12.0f, 0.25f);
  Updates(*ball, 150);
  EXPECT_EQ(ball->GetLift().GetForce(), 0.0f);
  const double restingSpeed = ball->GetBody()->GetVelocity().y;
  Updates(*ball, 10);
  EXPECT_EQ(ball->GetBody()->GetVelocity().y, restingSpeed) << "A spent lift pushes no more.";
}

TEST_F(BallTest, TheLiftZoneIsStickyOnceReached) {
  host.liftLine = 440.0f;
  const auto ball = Make("red", 300.0f, 445.0f);
  Updates(*ball, 1);
  ASSERT_TRUE(ball->GetLift().IsInLiftZone());
  // Moving the body far above the line after one update does not stop the lift. Four updates still
  // give 4 × 1.2 = 4.8.
  ball->GetBody()->SetPosition(Quor::Vec2d{300.0, 100.0});
  Updates(*ball, 3);
  EXPECT_TRUE(ball->GetLift().IsInLiftZone());
  EXPECT_NEAR(ball->GetLift().GetForce(), 4.8f, 1e-4f);
}

TEST_F(BallTest, AMagnetBallFlipsABrickThatStaysUnderItOnceOnly) {
  // One host per brick, so that each brick's switch sounds count its own flips.
  FakeBrickHost brickHost;
  FakeBrickHost otherHost;
  CBrick brick(0, 0, 200.0f, 200.0f, world, brickHost);
  CBrick other(1, 0, 280.0f, 200.0f, world, otherHost);
  const auto plain = Make("red");
  plain->TouchBrick(brick);
  Updates(*plain, 100);
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 0) << "Only magnet balls flip bricks.";

  const auto magnet = Make("red");
  magnet->SetMagnet();
  magnet->TouchBrick(brick);
  Updates(*magnet, 40);
  // Touching the brick again restarts its 0.7 s. The other brick, touched at the same moment,
  // flips along with it after 72 updates.
  magnet->TouchBrick(brick);  // a fresh touch starts the time again
  magnet->TouchBrick(other);
  Updates(*magnet, 69);
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 0);
  EXPECT_TRUE(brick.IsTurnDone());
  EXPECT_TRUE(magnet->GetMagnet().IsTiming(brick));
  Updates(*magnet, 3);
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 1);
  EXPECT_EQ(otherHost.CountSound(kSwitchSound), 1);
  EXPECT_FALSE(brick.IsTurnDone()) << "The brick swings over.";
  EXPECT_TRUE(magnet->GetMagnet().IsDone(brick));
  EXPECT_FALSE(magnet->GetMagnet().IsTiming(brick));

  // Once flipped, the brick is recorded as done, and a hundred further touches flip it no more.
  for (int i = 0; i < 100; ++i) {
    magnet->TouchBrick(brick);
    magnet->Update(kFullSpeed, 1.0f, false);
  }
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 1) << "A brick the magnet flipped is left alone.";
}

TEST_F(BallTest, AMagnetTakesLongerInSlowMotion) {
  FakeBrickHost brickHost;
  CBrick brick(0, 0, 200.0f, 200.0f, world, brickHost);
  const auto magnet = Make("blue");
  magnet->SetMagnet();
  magnet->TouchBrick(brick);
  // 0.7 s of game time are 140 updates at half speed; the flip comes once they are passed.
  Updates(*magnet, 140, 50);
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 0);
  Updates(*magnet, 1, 50);
  EXPECT_EQ(brickHost.CountSound(kSwitchSound), 1);
}

TEST_F(BallTest, OnlyTheFirstTouchOfAShapeCountsAndCoinsBurstInNamedBaskets) {
  CPhysicsObject* lid = world.CreateStaticObject(Quor::Vec2d{0.0, 0.0});
  const PhysicsShapeId first = lid->AddSegment(Quor::Vec2d{0.0, 0.0}, Quor::Vec2d{10.0, 0.0}, 0.0);
  const PhysicsShapeId second = lid->AddSegment(Quor::Vec2d{10.0, 0.0}, Quor::Vec2d{20.0, 0.0}, 0.0);
  struct Case {
    const char* kind;
    const char* basket;
    bool bursts;
  };
  for (const Case& c : {Case{"bonus", "red", true}, Case{"bonus", "", false}, Case{"red", "red", false},
                        Case{"key", "blue", false}}) {
    SCOPED_TRACE(std::string(c.kind) + " in '" + c.basket + "'");
    const auto ball = Make(c.kind);
    // Each shape id counts only on its first touch, and a different shape on the same body counts
    // again. Only a bonus ball in a basket with a name bursts.
    EXPECT_TRUE(ball->TouchBasket(first, c.basket));
    EXPECT_FALSE(ball->TouchBasket(first, c.basket));
    EXPECT_TRUE(ball->TouchBasket(second, c.basket));
    EXPECT_EQ(ball->IsMarkedForExplosion(), c.bursts);
  }
}

TEST_F(BallTest, AContactIsHeardOnlyAfterAQuietSecond) {
  const auto ball = Make("red");
  // Noting a contact resets the clock to 0. A hundred advances do not make it quiet enough, and
  // 101 more do.
  EXPECT_TRUE(ball->NoteContact()) << "A new ball has been quiet for long.";
  EXPECT_EQ(ball->GetSinceContact(), 0);
  for (int i = 0; i < 100; ++i) ball->AdvanceContactClock();
  EXPECT_FALSE(ball->NoteContact());
  for (int i = 0; i < 101; ++i) ball->AdvanceContactClock();
  EXPECT_TRUE(ball->NoteContact());
}

// A ball dropped onto a floor of the same surface bounces back with the product of both
// elasticities as its speed ratio, so to that ratio squared of its fall height.
TEST_F(BallTest, ADroppedBallBouncesToTheHeightTheElasticityGives) {
  constexpr double kFloorY = 560.0;
  constexpr double kDropHeight = 200.0;
  for (const double elasticity : {0.0, 0.5, 0.8, 0.95}) {
    SCOPED_TRACE(elasticity);
    CGameSettings settings;
    settings.elasticity = static_cast<float>(elasticity);
    settings.damping = 1.0f;  // no air: the height depends on the bounce alone
    CPhysicsWorld bouncy(settings);
    CPhysicsObject* floor = bouncy.CreateStaticObject(Quor::Vec2d{400.0, kFloorY});
    ASSERT_NE(floor->AddSegment(Quor::Vec2d{-300.0, 0.0}, Quor::Vec2d{300.0, 0.0}, 0.0), nullptr);
    const double restY = kFloorY - CBall::kRadius;
    CBall ball(bouncy, 400.0f, static_cast<float>(restY - kDropHeight), "red", host);

    bool bounced = false;
    double apexY = restY;
    for (int step = 0; step < 600; ++step) {
      bouncy.Step(1.0);
      ball.Update(kFullSpeed, 1.0f, false);
      const double vy = ball.GetBody()->GetVelocity().y;
      if (!bounced) {
        // The first bounce is seen when the ball is within 5 pixels of rest and no longer falling.
        // The loop then keeps the highest point until the ball falls again.
        bounced = ball.GetPosition().y > restY - 5.0 && vy <= 0.0;
        continue;
      }
      if (vy > 0.0) break;  // the second fall begins
      apexY = std::min(apexY, static_cast<double>(ball.GetPosition().y));
    }
    ASSERT_TRUE(bounced);
    const double ratio = elasticity * elasticity;
    // With 0.5, for example, the speed ratio is 0.25 and the height is 0.0625 × 200 = 12.5. The
    // tolerance is 4 % of the drop plus a pixel.
    EXPECT_NEAR(restY - apexY, ratio * ratio * kDropHeight, 0.04 * kDropHeight + 1.0);
  }
}

// --- Drawing ---

TEST_F(BallTest, TrailsStreamOverTheBallExceptFogWhichHangsUnderIt) {
  // A 50-second countdown keeps the fog ball from going off during the test.
  host.carried.fogBallTimeMin = host.carried.fogBallTimeMax = 50.0f;
  struct Case {
    const char* kind;
    std::vector<std::string> body;
    std::vector<std::string> overlay;
  };
  const Case cases[] = {
      {"red",
       {"images/balls/ball_red", "images/balls/balls_top", "images/particles/red"},
       {"images/particles/red"}},
      {"fog", {"images/particles/fog", "images/balls/ball_fog", "text"}, {}},
  };
  // Red draws its trail over the body and again in the overlay. Fog draws it once, before the
  // body.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto ball = Make(c.kind);
    Updates(*ball, 4);
    host.canvas.drawn.clear();
    ball->DrawBody(g, 0.0f);
    EXPECT_EQ(DrawnPaths(), c.body);
    ball->DrawOverlay(g, 0.0f);
    EXPECT_EQ(DrawnPaths(), c.overlay);
  }
}

TEST_F(BallTest, TheBodyIsCentredTurnedAgainstThePhysicsAngleAndShaken) {
  const auto ball = Make("red", 300.0f, 200.0f);
  ball->GetBody()->SetAngle(0.5);
  ball->Update(kFullSpeed, 1.0f, false);
  host.shake = {3.0f, -2.0f};
  host.canvas.drawn.clear();
  ball->DrawBody(g, 10.0f);
  ASSERT_GE(host.canvas.drawn.size(), 2u);
  const BallTesting::Drawn& body = host.canvas.drawn[0];
  EXPECT_NEAR(body.angle, -0.5, 1e-6);
  const float x = ball->GetPosition().x;
  const float y = ball->GetPosition().y;
  // The picture's corner is the centre plus the shake minus the radius 12, and the y offset of 10
  // is added to y.
  EXPECT_FLOAT_EQ(body.x, x + 3.0f - 12.0f);
  EXPECT_FLOAT_EQ(body.y, y - 2.0f + 10.0f - 12.0f);
  const BallTesting::Drawn& top = host.canvas.drawn[1];
  EXPECT_EQ(top.angle, 0.0) << "The highlight stays upright.";
  EXPECT_FLOAT_EQ(top.x, body.x);
  EXPECT_FLOAT_EQ(top.y, body.y);
}

TEST_F(BallTest, TheSlowMotionOverlayRunsInRealTimeAndFadesWithSlowMotion) {
  const auto ball = Make("bonus");
  host.canvas.drawn.clear();
  ball->DrawOverlay(g, 0.0f);
  EXPECT_TRUE(DrawnPaths().empty()) << "Hidden until slow motion starts.";

  // The overlay runs at 25 frames per second of real time, whatever the speed. Fifty updates are
  // frame 12.5, the 13th picture. Its alpha is near half, as it is still fading in.
  Updates(*ball, 50, 50, true);  // 25 frames per second whatever the game speed: frame 12.5
  ball->DrawOverlay(g, 0.0f);
  ASSERT_EQ(host.canvas.drawn.size(), 1u);
  EXPECT_EQ(PathOf(host.canvas.drawn[0].picture), "images/effects/slow_effect/slow_ball_effect_0013");
  EXPECT_EQ(host.canvas.drawn[0].mode, Quor::kDrawModeAdditive);
  EXPECT_NEAR(host.canvas.drawn[0].tint.alpha, 127, 1);
  host.canvas.drawn.clear();

  // Eighty updates make frame 20, which wraps to the first of the twenty pictures.
  Updates(*ball, 30, 50, true);  // 80 updates: frame 20 wraps to 0
  ball->DrawOverlay(g, 0.0f);
  EXPECT_EQ(DrawnPaths(), std::vector<std::string>{"images/effects/slow_effect/slow_ball_effect_0001"});

  // Without slow motion, the overlay fades for as many updates as it was shown: 80, gone in the
  // 80th.
  Updates(*ball, 79, kFullSpeed, false);
  ball->DrawOverlay(g, 0.0f);
  EXPECT_EQ(host.canvas.drawn.size(), 1u) << "Still fading after 0.79 s.";
  host.canvas.drawn.clear();
  Updates(*ball, 1, kFullSpeed, false);
  ball->DrawOverlay(g, 0.0f);
  EXPECT_TRUE(DrawnPaths().empty()) << "Gone again as long after slow motion as it had shown.";
}

TEST_F(BallTest, BombAndHealthBallsCycleTheirFramesInGameTime) {
  struct Case {
    const char* kind;
    int32_t speedPercent;
    int ticks;
    const char* frame;
  };
  // A frame lasts 4 updates of game time, and there are 10 bomb frames. At full speed 3 updates
  // show frame 1, 4 show frame 2, 36 show frame 10, and 40 wrap to frame 1. At half speed 36
  // updates are 4.5 frames, giving frame 5. At 30, 14 updates are 1.05 frames, giving frame 2. A
  // health ball after 44 updates shows its second frame.
  const Case cases[] = {
      {"bomb", 100, 3, "images/balls/ball_bomb/ball_bomb_0001"},
      {"bomb", 100, 4, "images/balls/ball_bomb/ball_bomb_0002"},
      {"bomb", 100, 36, "images/balls/ball_bomb/ball_bomb_0010"},
      {"bomb", 100, 40, "images/balls/ball_bomb/ball_bomb_0001"},
      {"bomb", 50, 36, "images/balls/ball_bomb/ball_bomb_0005"},
      {"bomb", 30, 14, "images/balls/ball_bomb/ball_bomb_0002"},  // 1.05 frames
      {"health", 100, 44, "images/balls/ball_health/ball_health_0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.ticks));
    const auto ball = Make(c.kind);
    Updates(*ball, c.ticks, c.speedPercent, true);
    host.canvas.drawn.clear();
    ball->DrawBody(g, 0.0f);
    ASSERT_FALSE(host.canvas.drawn.empty());
    EXPECT_EQ(PathOf(host.canvas.drawn[0].picture), c.frame);
    host.canvas.drawn.clear();
    ball->DrawOverlay(g, 0.0f);
    for (const BallTesting::Drawn& drawn : host.canvas.drawn)
      EXPECT_EQ(PathOf(drawn.picture).find("slow_effect"), std::string::npos) << "No slow-motion overlay.";
  }
}

// --- Bad input ---

TEST_F(BallTest, BrokenNumbersNeverReachTheWorldOrTheScreen) {
  // A range with non-finite ends falls back to a one-second countdown of 10000.
  host.carried.snowBallTimeMin = kNaN;
  host.carried.snowBallTimeMax = kInf;
  host.liftLine = -kInf;
  host.catchPoints["bomb"] = {kNaN, kInf};
  for (const float bad : {kNaN, kInf, -kInf, 1.0e30f, -1.0e30f}) {
    SCOPED_TRACE(bad);
    for (const char* kind : {"ice", "bomb"}) {
      const auto ball = Make(kind, bad, bad);
      ASSERT_NE(ball->GetBody(), nullptr);
      EXPECT_TRUE(std::isfinite(ball->GetPosition().x));
      if (std::string(kind) == "ice") {
        EXPECT_EQ(ball->GetCountdown(), 10000) << "A broken span gives a second.";
      }
      EXPECT_FALSE(ball->ProbeHammerWave(kNaN, 0.0f));
      // Bad time steps are tried both while paused and slowed and at full speed, then once more
      // after a real world step.
      ball->Update(0, bad, true);
      ball->Update(kFullSpeed, bad, false);
      world.Step(1.0);
      ball->Update(kFullSpeed, 1.0f, false);
      EXPECT_TRUE(std::isfinite(ball->GetPosition().x));
      EXPECT_TRUE(std::isfinite(ball->GetPosition().y));
      host.shake = {0.0f, 0.0f};
      ball->DrawBody(g, bad);
      ball->SetPosition(bad, bad);
      EXPECT_TRUE(std::isfinite(ball->GetPosition().x));
      // A negative wait and a catch point made of NaN and infinity must still leave a finite
      // position.
      ball->Catch("bomb", -1);
      Updates(*ball, 3);
      EXPECT_TRUE(std::isfinite(ball->GetPosition().x));
      EXPECT_TRUE(std::isfinite(ball->GetPosition().y));
      ball->DrawCaught(g, 0.0f);
    }
  }
}

}  // namespace
