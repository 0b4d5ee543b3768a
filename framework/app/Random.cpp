/*
 * Seed fills the state table from one number, Regenerate remixes the whole table once every entry
 * has been handed out, and Next scrambles one entry per call. SeedRandom, Rand and RandFloat all
 * share one generator, made on first use.
 */
#include "framework/app/Random.h"

namespace Quor {

void MTRand::Seed(uint32_t seed) {
  // A zero seed is replaced by 4357, so seeding with 0 gives the same sequence as seeding with
  // 4357.
  if (seed == 0) seed = 4357;
  state[0] = seed;
  for (uint32_t i = 1; i < kStateSize; ++i) {
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
  }
  // An index at the table size makes the first Next regenerate before it reads.
  index = kStateSize;
}

void MTRand::Regenerate() {
  constexpr int kShift = 397;
  constexpr uint32_t kMatrix = 0x9908B0DFu;
  constexpr uint32_t kUpper = 0x80000000u;
  constexpr uint32_t kLower = 0x7FFFFFFFu;
  for (int i = 0; i < kStateSize; ++i) {
    // The indices wrap, so entries near the end mix with ones already rewritten in this pass.
    const uint32_t y = (state[i] & kUpper) | (state[(i + 1) % kStateSize] & kLower);
    state[i] = state[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  index = 0;
}

uint32_t MTRand::Next() {
  if (index >= kStateSize) Regenerate();
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  // The top bit is dropped, so results lie in 0..2147483647.
  return y & 0x7FFFFFFFu;
}

namespace {
MTRand& SharedGenerator() {
  static MTRand generator;
  return generator;
}
}  // namespace

void SeedRandom(uint32_t seed) { SharedGenerator().Seed(seed); }

int32_t Rand(int32_t n) {
  // Zero or negative n returns 0 instead of dividing by zero.
  if (n <= 0) return 0;
  return static_cast<int32_t>(SharedGenerator().Next() % static_cast<uint32_t>(n));
}

float RandFloat(float limit) {
  // Dividing by the largest possible Next value maps it into 0..1, so the result can equal limit
  // exactly.
  return static_cast<float>(static_cast<double>(SharedGenerator().Next()) / 2147483647.0) * limit;
}

}  // namespace Quor
