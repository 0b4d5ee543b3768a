#pragma once

#include <array>
#include <cstdint>

namespace Quor {

// The published 32-bit Mersenne Twister, reduced to 31-bit draws. The whole game shares one
// (see Rand/RandFloat) so that a seed reproduces a run.
class MTRand {
 public:
  explicit MTRand(uint32_t seed = 4357) { Seed(seed); }

  // A seed of 0 would be a valid state but the game has always treated it as "no seed".
  void Seed(uint32_t seed);
  // 0 .. 2147483647
  uint32_t Next();

 private:
  static constexpr int kStateSize = 624;
  void Regenerate();

  std::array<uint32_t, kStateSize> state{};
  int index = kStateSize;
};

void SeedRandom(uint32_t seed);
// An integer in 0 .. n-1; 0 when n <= 0.
int32_t Rand(int32_t n);
// A float in 0 .. limit.
float RandFloat(float limit);

}  // namespace Quor
