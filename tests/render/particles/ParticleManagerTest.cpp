/*
 * Checks the particle manager, which makes each system from the file particles/<id>.psi and asks
 * its image loader for images/particles/<id>. It holds at most kMaxSystems systems, advances them
 * one step per call, and deletes the ones that have finished. A system whose file cannot be read,
 * or whose lifetimes are not finite, is deleted at the next Advance. Destroy removes only that
 * manager's own systems. The fixture writes three effects into a temporary folder that is
 * published as the file layer while each test runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "render/particles/ParticleManager.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/render/particles/PsiBytes.h"

namespace Quor {
namespace {

using testing::PsiBytes;
using testing::QuietInfo;

// One step at the rate of 100 per second given to each manager.
constexpr float kTick = 0.01f;

// A data folder with a few effects, published as the file layer for the test.
class ParticleManagerTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the folder exists before the layer reads its
  // path, and the layer exists before it is published.
  ParticleManagerTest() : layer(folder.Path()), published(&layer) {
    ParticleInfo endless = QuietInfo();
    // Particles live 0.05 s, which is five steps.
    endless.particleLifeMin = endless.particleLifeMax = 0.05f;
    folder.Write("particles/endless.psi", PsiBytes(endless).bytes);
    ParticleInfo flash = QuietInfo();
    flash.lifetime = 0.005f;  // over in the first step, before it emits
    folder.Write("particles/flash.psi", PsiBytes(flash).bytes);
    // An id containing a slash maps to a subfolder, both for the file and for the picture.
    folder.Write("particles/boss_particles/bomb.psi", PsiBytes(endless).bytes);
  }

  Testing::TempFolder folder;
  PakInterface layer;
  ScopedPakInterface published;
};

TEST_F(ParticleManagerTest, CreateParticlesNamesThePictureAndTheFileAfterTheId) {
  MemoryImage picture(4, 4);
  std::vector<std::string> asked;
  // Records every picture path the manager asks for.
  ParticleManager manager(100, [&](const std::string& path) -> Image* {
    asked.push_back(path);
    return &picture;
  });
  CParticleSystem* system = manager.CreateParticles("boss_particles/bomb", 30, 40);
  ASSERT_NE(system, nullptr);
  // One request, for the id under images/particles/, with no extension.
  EXPECT_EQ(asked, std::vector<std::string>{"images/particles/boss_particles/bomb"});
  EXPECT_EQ(system->GetX(), 30);
  EXPECT_EQ(system->GetY(), 40);
  EXPECT_EQ(system->GetAge(), CParticleSystem::kEndless) << "Created systems are started.";
  EXPECT_EQ(system->GetInfo().particleLifeMax, 0.05f) << "The description comes from the effect's file.";
}

TEST_F(ParticleManagerTest, AHundredSystemsFillTheManager) {
  ParticleManager manager(100);
  for (int i = 0; i < ParticleManager::kMaxSystems; ++i)
    ASSERT_NE(manager.CreateParticles("endless", 0, 0), nullptr);
  // One past the limit gets nullptr, and the count stays at the limit.
  EXPECT_EQ(manager.CreateParticles("endless", 0, 0), nullptr);
  EXPECT_EQ(manager.GetCount(), ParticleManager::kMaxSystems);
}

TEST_F(ParticleManagerTest, DeletesFinishedSystemsAndAdvancesTheOneMovedIntoTheGap) {
  ParticleManager manager(100);
  const CParticleSystem* flash = manager.CreateParticles("flash", 0, 0);
  const CParticleSystem* endless = manager.CreateParticles("endless", 0, 0);
  // The flash finishes in this step and is deleted. The endless system moved into its slot is
  // still advanced once, so it has its first particle.
  manager.Advance(kTick);
  EXPECT_FALSE(manager.Contains(flash));
  ASSERT_TRUE(manager.Contains(endless));
  EXPECT_EQ(manager.GetCount(), 1);
  EXPECT_EQ(endless->GetLiveCount(), 1) << "Moved into the first slot, it still gets its one step.";
}

TEST_F(ParticleManagerTest, StoppedSystemIsDeletedOnceItsParticlesHaveDied) {
  ParticleManager manager(100);
  CParticleSystem* system = manager.CreateParticles("endless", 0, 0);
  for (int i = 0; i < 200; ++i) manager.Advance(kTick);
  ASSERT_TRUE(manager.Contains(system)) << "An endless system never ends by itself.";

  // Stopping without killing lets the live particles finish their 0.05 s. One step later the
  // system remains, and within five more steps it is gone.
  system->StopEmitting(false);
  manager.Advance(kTick);
  ASSERT_TRUE(manager.Contains(system));
  for (int i = 0; i < 5; ++i) manager.Advance(kTick);
  EXPECT_FALSE(manager.Contains(system));
  EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(ParticleManagerTest, UnreadableFileGivesASystemThatGoesAtTheNextAdvance) {
  ParticleManager manager(100);
  // A missing file still yields a system rather than nullptr.
  const CParticleSystem* missing = manager.CreateParticles("no_such_effect", 10, 10);
  ASSERT_NE(missing, nullptr);
  manager.Advance(kTick);
  EXPECT_FALSE(manager.Contains(missing));
}

// One-shot effects from files whose lifetimes are not numbers must not pile up for the rest of the level.
TEST_F(ParticleManagerTest, EffectsWithLifetimesThatAreNotFiniteEndLikeUnreadableOnes) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  ParticleInfo burst = QuietInfo();
  burst.lifetime = kNaN;
  folder.Write("particles/nan_burst.psi", PsiBytes(burst).bytes);
  burst.lifetime = kInfinity;
  folder.Write("particles/endless_burst.psi", PsiBytes(burst).bytes);
  burst.lifetime = 0.1f;
  burst.particleLifeMin = kInfinity;
  burst.particleLifeMax = kNaN;
  folder.Write("particles/immortal_sparks.psi", PsiBytes(burst).bytes);

  ParticleManager manager(100);
  for (const char* id : {"nan_burst", "endless_burst", "immortal_sparks"}) {
    // Thirty systems whose files the parser refuses, each of which must go away like an unreadable
    // one.
    for (int i = 0; i < 10; ++i) ASSERT_NE(manager.CreateParticles(id, 10, 10), nullptr);
  }
  for (int i = 0; i < 100; ++i) manager.Advance(kTick);
  EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(ParticleManagerTest, DestroyDeletesAtOnceAndIgnoresOtherSystems) {
  ParticleManager manager(100);
  ParticleManager other(100);
  const CParticleSystem* first = manager.CreateParticles("endless", 0, 0);
  const CParticleSystem* second = manager.CreateParticles("endless", 0, 0);
  const CParticleSystem* stranger = other.CreateParticles("endless", 0, 0);
  // A system from another manager, or null, is ignored and the count stays at 2.
  manager.Destroy(stranger);
  manager.Destroy(nullptr);
  EXPECT_EQ(manager.GetCount(), 2);
  EXPECT_TRUE(other.Contains(stranger));

  manager.Destroy(first);
  EXPECT_FALSE(manager.Contains(first));
  EXPECT_TRUE(manager.Contains(second));
  manager.Destroy(second);
  EXPECT_EQ(manager.GetCount(), 0);
}

}  // namespace
}  // namespace Quor
