#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "render/particles/ParticleRandom.h"
#include "render/particles/ParticleSystem.h"
#include "tests/render/particles/PsiBytes.h"

namespace Quor {
namespace {

using testing::DescriptionOf;
using testing::QuietInfo;

constexpr float kTick = 0.01f;

// A system started at (x, y), stepping 100 times a second, with the shared generator seeded so that
// runs repeat. (The first system of a run seeds the generator itself, so seeding comes after.)
std::unique_ptr<CParticleSystem> Started(const ParticleInfo& info, float x = 0, float y = 0) {
  auto system = std::make_unique<CParticleSystem>(DescriptionOf(info), nullptr, 100.0f);
  system->RestartAt(x, y);
  SharedParticleRandom().Seed(1);
  return system;
}

std::vector<int32_t> LiveCountsOverTicks(CParticleSystem& system, int ticks) {
  std::vector<int32_t> counts;
  for (int i = 0; i < ticks; ++i) {
    system.Advance(kTick);
    counts.push_back(system.GetLiveCount());
  }
  return counts;
}

struct EmissionCase {
  std::string name;
  int32_t rate;
  float lifetime;
  std::vector<int32_t> liveCounts;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const EmissionCase& c, std::ostream* out) { *out << c.name; }

class Emission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(Emission, BirthsPerStepFollowTheRateWithABurstStartingAtOne) {
  ParticleInfo info = QuietInfo();
  info.emission = GetParam().rate;
  info.lifetime = GetParam().lifetime;
  const auto system = Started(info);
  EXPECT_EQ(LiveCountsOverTicks(*system, static_cast<int>(GetParam().liveCounts.size())),
            GetParam().liveCounts);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, Emission,
    ::testing::Values(EmissionCase{"Burst400", 400, 1.0f, {1, 5, 9, 13}},
                      EmissionCase{"Burst50", 50, 1.0f, {1, 1, 2, 2, 3}},
                      // The first particle of a burst comes whatever the rate.
                      EmissionCase{"BurstWithoutRate", 0, 1.0f, {1, 1, 1}},
                      // An endless emitter has no first-particle rule.
                      EmissionCase{"Endless400", 400, ParticleInfo::kEndless, {4, 8, 12}},
                      EmissionCase{"Endless50", 50, ParticleInfo::kEndless, {0, 1, 1, 2}}),
    [](const ::testing::TestParamInfo<EmissionCase>& param) { return param.param.name; });

TEST(ParticleLifetime, EmitterStopsAtItsLifetimeAndParticlesDieAtTheirs) {
  ParticleInfo info = QuietInfo();
  info.lifetime = 0.035f;
  info.particleLifeMin = info.particleLifeMax = 0.025f;
  const auto system = Started(info);
  // Ages 0.01, 0.02, 0.03 emit; at 0.04 the emitter stops. A particle dies in the third step after
  // the one it was born in, when its age reaches 0.03.
  EXPECT_EQ(LiveCountsOverTicks(*system, 6), (std::vector<int32_t>{1, 2, 3, 2, 1, 0}));
  EXPECT_EQ(system->GetAge(), CParticleSystem::kStopped);
  EXPECT_TRUE(system->IsFinished());
}

TEST(ParticleLifetime, EndlessEmitterRunsUntilStoppedThenDiesOut) {
  ParticleInfo info = QuietInfo();
  info.particleLifeMin = info.particleLifeMax = 0.5f;
  const auto system = Started(info);
  for (int i = 0; i < 1000; ++i) system->Advance(kTick);
  EXPECT_EQ(system->GetAge(), CParticleSystem::kEndless);
  EXPECT_GT(system->GetLiveCount(), 0);

  system->StopEmitting(false);
  system->Advance(kTick);
  EXPECT_GT(system->GetLiveCount(), 0) << "Stopping lets the particles live on.";
  for (int i = 0; i < 60; ++i) system->Advance(kTick);
  EXPECT_TRUE(system->IsFinished());

  // Until its manager deletes it, a stopped system can start again.
  system->Restart();
  system->Advance(kTick);
  EXPECT_EQ(system->GetLiveCount(), 1);
}

TEST(ParticleLifetime, FullBlockTakesNoBirthsAndLostOnesAreNotOwed) {
  ParticleInfo info = QuietInfo();
  info.emission = 45000;  // 450 per step
  const auto system = Started(info);
  EXPECT_EQ(LiveCountsOverTicks(*system, 3), (std::vector<int32_t>{450, 500, 500}));

  system->StopEmitting(true);
  EXPECT_EQ(system->GetLiveCount(), 0);
  system->Restart();
  system->Advance(kTick);
  EXPECT_EQ(system->GetLiveCount(), 450) << "The 400 births lost to the full block are not made up.";
}

TEST(ParticleStepping, OneAdvanceRunsAtMostOneFixedStep) {
  ParticleInfo info = QuietInfo();
  info.lifetime = 10;
  const auto system = Started(info);
  system->Advance(0.025f);
  EXPECT_EQ(system->GetAge(), kTick) << "0.025 s runs one step; the second whole step is dropped.";
  system->Advance(0.004f);
  EXPECT_EQ(system->GetAge(), kTick);

  // An owner that advances its system besides the manager gives it two steps per tick.
  const auto twice = Started(info);
  twice->Advance(kTick);
  twice->Advance(kTick);
  EXPECT_EQ(twice->GetAge(), kTick + kTick);

  // Without a step rate every call is one step of its own length.
  CParticleSystem unstepped(DescriptionOf(info), nullptr, 0);
  unstepped.RestartAt(0, 0);
  unstepped.Advance(0.5f);
  EXPECT_EQ(unstepped.GetAge(), 0.5f);
}

TEST(ParticleBirth, DrawsItsRandomNumbersInTheFixedOrder) {
  ParticleInfo info = QuietInfo();
  info.emission = 0;
  info.lifetime = 1;
  info.particleLifeMin = 1;
  info.particleLifeMax = 2;
  info.gravityMin = 10;
  info.gravityMax = 20;
  const auto system = Started(info);
  system->Advance(kTick);
  ASSERT_EQ(system->GetLiveCount(), 1);
  // Seed 1: life from the first draw, the jitter in x and y from the third and fourth, gravity
  // from the seventh.
  const Particle& particle = system->GetParticles()[0];
  EXPECT_EQ(particle.life, 1.00062561f);
  EXPECT_EQ(particle.x, -1.61339736f);
  EXPECT_EQ(particle.y, 1.61748695f);
  EXPECT_EQ(particle.gravity, 11.7514305f);
}

TEST(ParticleBirth, SameSeedSameParticles) {
  ParticleInfo info = QuietInfo();
  info.emission = 3000;
  info.particleLifeMin = 0.1f;
  info.particleLifeMax = 0.4f;
  info.speedMin = 0.5f;
  info.speedMax = 3;
  info.spread = 6;
  info.gravityMax = 5;
  info.radialAccelMin = -20;
  info.tangentialAccelMax = 30;
  info.sizeVar = info.spinVar = info.colourVar = info.alphaVar = 1;
  const auto first = Started(info, 100, 100);
  for (int i = 0; i < 50; ++i) first->Advance(kTick);
  const auto second = Started(info, 100, 100);
  for (int i = 0; i < 50; ++i) second->Advance(kTick);
  ASSERT_EQ(first->GetLiveCount(), second->GetLiveCount());
  EXPECT_EQ(std::memcmp(first->GetParticles().data(), second->GetParticles().data(),
                        first->GetParticles().size_bytes()),
            0);
}

struct DirectionCase {
  std::string name;
  float direction;
  float dx;
  float dy;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

class ParticleDirection : public ::testing::TestWithParam<DirectionCase> {};

// 0 is straight up and angles grow clockwise on the screen; a speed of 1 is one pixel per step, so
// 100 pixels per second of game time.
TEST_P(ParticleDirection, SpeedOneMovesAHundredPixelsPerSecond) {
  ParticleInfo info = QuietInfo();
  info.emission = 0;
  info.lifetime = 1;
  info.direction = GetParam().direction;
  info.speedMin = info.speedMax = 1;
  const auto system = Started(info);
  system->Advance(kTick);
  const Particle born = system->GetParticles()[0];
  for (int i = 0; i < 100; ++i) system->Advance(kTick);
  const Particle& moved = system->GetParticles()[0];
  EXPECT_NEAR(moved.x - born.x, GetParam().dx, 1e-3);
  EXPECT_NEAR(moved.y - born.y, GetParam().dy, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Compass, ParticleDirection,
                         ::testing::Values(DirectionCase{"Up", 0, 0, -100},
                                           DirectionCase{"Right", std::numbers::pi_v<float> / 2, 100, 0},
                                           DirectionCase{"Down", std::numbers::pi_v<float>, 0, 100},
                                           DirectionCase{"Left", 3 * std::numbers::pi_v<float> / 2, -100, 0}),
                         [](const ::testing::TestParamInfo<DirectionCase>& param) {
                           return param.param.name;
                         });

TEST(ParticleMotion, GravityAndRadialAccelerationAddToTheVelocity) {
  ParticleInfo info = QuietInfo();
  info.emission = 0;
  info.lifetime = 1;
  info.gravityMin = info.gravityMax = 50;
  const auto falling = Started(info);
  for (int i = 0; i < 11; ++i) falling->Advance(kTick);
  EXPECT_NEAR(falling->GetParticles()[0].vy, 5.0f, 1e-4) << "Ten steps of 50 per second squared.";

  info.gravityMin = info.gravityMax = 0;
  info.radialAccelMin = info.radialAccelMax = 100;
  const auto pushed = Started(info, 300, 300);
  pushed->Advance(kTick);
  const Particle born = pushed->GetParticles()[0];
  for (int i = 0; i < 10; ++i) pushed->Advance(kTick);
  const Particle& later = pushed->GetParticles()[0];
  const float bornDistance = std::hypot(born.x - 300, born.y - 300);
  const float laterDistance = std::hypot(later.x - 300, later.y - 300);
  // Pushed straight away from the emitter: the distance grows, the bearing stays.
  EXPECT_GT(laterDistance, bornDistance + 4);
  EXPECT_NEAR(std::atan2(later.y - 300, later.x - 300), std::atan2(born.y - 300, born.x - 300), 1e-3);
}

TEST(ParticleMotion, ValuesReachTheirEndExactlyWhenTheParticleDies) {
  ParticleInfo info = QuietInfo();
  info.emission = 0;
  info.lifetime = 1;
  info.particleLifeMin = info.particleLifeMax = 0.5f;
  info.sizeStart = 1;
  info.sizeEnd = 3;
  info.spinStart = 2;
  info.spinEnd = -2;
  info.colourStart = {1, 0, 0, 1};
  info.colourEnd = {0, 1, 0.5f, 0};
  const auto system = Started(info);
  for (int i = 0; i < 50; ++i) system->Advance(kTick);
  ASSERT_EQ(system->GetLiveCount(), 1);
  const Particle& particle = system->GetParticles()[0];
  // 49 of its 50 steps are done.
  const float done = particle.age / particle.life;
  EXPECT_NEAR(done, 0.98f, 1e-4);
  EXPECT_NEAR(particle.size, 1 + 2 * done, 1e-4);
  EXPECT_NEAR(particle.spin, 2 - 4 * done, 1e-4);
  EXPECT_NEAR(particle.red, 1 - done, 1e-4);
  EXPECT_NEAR(particle.green, done, 1e-4);
  EXPECT_NEAR(particle.blue, 0.5f * done, 1e-4);
  EXPECT_NEAR(particle.alpha, 1 - done, 1e-4);
}

TEST(ParticleMotion, VarianceLetsTheStartLieTowardsTheEnd) {
  ParticleInfo info = QuietInfo();
  info.emission = 50000;
  info.sizeStart = 1;
  info.sizeEnd = 5;
  info.sizeVar = 0.25f;
  const auto system = Started(info);
  system->Advance(kTick);
  float smallest = 10, largest = 0;
  for (const Particle& particle : system->GetParticles()) {
    smallest = std::min(smallest, particle.size);
    largest = std::max(largest, particle.size);
  }
  EXPECT_GE(smallest, 1.0f);
  EXPECT_LE(largest, 2.0f);
  EXPECT_GT(largest - smallest, 0.9f);
}

TEST(EmitterMovement, BirthsSpreadAlongTheWayTravelled) {
  ParticleInfo info = QuietInfo();
  info.emission = 20000;
  const auto system = Started(info, 0, 0);
  system->Advance(kTick);
  const int32_t before = system->GetLiveCount();
  system->SetPosition(100, 0, false);
  system->Advance(kTick);
  float minX = 1000, maxX = -1000;
  for (const Particle& particle : system->GetParticles().subspan(static_cast<size_t>(before))) {
    minX = std::min(minX, particle.x);
    maxX = std::max(maxX, particle.x);
  }
  EXPECT_LT(minX, 10);
  EXPECT_GT(maxX, 90);
  EXPECT_GE(minX, -2);
  EXPECT_LE(maxX, 102);
}

TEST(EmitterMovement, CarriedParticlesMoveWithTheEmitter) {
  ParticleInfo info = QuietInfo();
  info.emission = 300;
  const auto system = Started(info, 10, 10);
  system->Advance(kTick);
  const std::vector<Particle> before(system->GetParticles().begin(), system->GetParticles().end());
  system->SetPosition(60, -20, true);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(system->GetParticles()[i].x, before[i].x + 50);
    EXPECT_EQ(system->GetParticles()[i].y, before[i].y - 30);
  }
  // The way travelled moved along too, so the next births are not spread between the positions.
  system->Advance(kTick);
  for (const Particle& particle : system->GetParticles()) EXPECT_NEAR(particle.x, 60, 2.0f);
}

TEST(EmitterMovement, RestartAtLeavesNoTrail) {
  ParticleInfo info = QuietInfo();
  info.emission = 20000;
  const auto system = Started(info, 0, 0);
  system->Advance(kTick);
  system->RestartAt(500, 0);
  system->Advance(kTick);
  int32_t nearNewPlace = 0;
  for (const Particle& particle : system->GetParticles())
    nearNewPlace += std::fabs(particle.x - 500) <= 2 ? 1 : 0;
  EXPECT_EQ(nearNewPlace, 200) << "Every particle of the second step is born at the new place.";
}

TEST(EmitterMovement, RelativeDirectionTurnsWithTheMovement) {
  ParticleInfo info = QuietInfo();
  info.emission = 100;
  info.relative = true;
  info.speedMin = info.speedMax = 2;
  const auto system = Started(info, 0, 0);
  system->SetPosition(50, 0, false);
  system->Advance(kTick);
  // Direction 0 relative to a move to the right streams the particles back the way it came.
  const Particle& particle = system->GetParticles()[0];
  EXPECT_NEAR(particle.vx, -2, 1e-4);
  EXPECT_NEAR(particle.vy, 0, 1e-4);
}

}  // namespace
}  // namespace Quor
