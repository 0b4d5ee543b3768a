#pragma once

#include <cstdint>

namespace Quor {

// The particle systems' own random numbers: a 32-bit linear congruential generator, cheap enough to
// draw fifteen numbers for every particle born. All systems share one (SharedParticleRandom), so a
// run seeded once is reproducible.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 0) : state(seed) {}

  void Seed(uint32_t seed) { state = seed; }
  uint32_t GetState() const { return state; }

  // A number from a to b; both ends can occur, and a > b is allowed (the result then lies between).
  float Range(float a, float b) {
    state = state * 214013u + 2531011u;
    return a + (b - a) * (static_cast<float>(state >> 16) * (1.0f / 65535.0f));
  }

 private:
  uint32_t state;
};

// The generator every particle system draws from.
ParticleRandom& SharedParticleRandom();

// Seeds the shared generator from the application's random source, the first time only: the first
// system of the run does this, so later systems continue the same sequence.
void SeedSharedParticleRandomOnce();

}  // namespace Quor
