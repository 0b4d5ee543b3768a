/*
 * Checks that MTRand matches std::mt19937 with each output kept to its low 31 bits, that seed 0
 * behaves as seed 4357, and that the shared generator stays within its ranges and repeats after
 * reseeding with the same value.
 */
#include <gtest/gtest.h>

#include <random>

#include "framework/app/Random.h"

namespace Quor {

TEST(RandomTest, MatchesTheStandardTwisterMaskedTo31Bits) {
  // The standard fixes the 10000th output of a default-seeded twister.
  MTRand generator(5489);
  uint32_t draw = 0;
  for (int i = 0; i < 10000; ++i) draw = generator.Next();
  EXPECT_EQ(draw, 4123659995u & 0x7FFFFFFFu);

  // The seeds include 1 and the all-ones 32-bit value, so both ends of the seed range are compared
  // draw by draw.
  for (const uint32_t seed : {1u, 4357u, 123456789u, 0xFFFFFFFFu}) {
    MTRand ours(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << "seed " << seed << " draw " << i;
  }
}

TEST(RandomTest, SeedZeroActsAs4357) {
  MTRand zero(0);
  MTRand replaced(4357);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(zero.Next(), replaced.Next());
}

TEST(RandomTest, SharedGeneratorRangesAndRepeatability) {
  SeedRandom(42);
  std::vector<int32_t> first;
  for (int i = 0; i < 200; ++i) {
    const int32_t value = Rand(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    first.push_back(value);
    const float f = RandFloat(2.5f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 2.5f);
  }
  SeedRandom(42);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(Rand(7), first[i]);
    // The RandFloat calls are repeated so the shared generator uses the same draws as in the first
    // pass. Without them, Rand(7) would read different outputs.
    RandFloat(2.5f);
  }
  // An empty range gives 0.
  EXPECT_EQ(Rand(0), 0);
}

}  // namespace Quor
