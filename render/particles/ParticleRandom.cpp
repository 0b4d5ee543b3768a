/*
 * Holds the one generator every particle system shares, created on first use, and seeds it from
 * the application's random source once per run.
 */
#include "render/particles/ParticleRandom.h"

#include <limits>

#include "framework/app/Random.h"

namespace Quor {

namespace {
bool sharedSeeded = false;
}  // namespace

ParticleRandom& SharedParticleRandom() {
  static ParticleRandom generator;
  return generator;
}

void SeedSharedParticleRandomOnce() {
  if (sharedSeeded) return;
  sharedSeeded = true;
  SharedParticleRandom().Seed(static_cast<uint32_t>(Rand(std::numeric_limits<int32_t>::max())));
}

}  // namespace Quor
