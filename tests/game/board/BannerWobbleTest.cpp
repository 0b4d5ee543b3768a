/*
 * Checks CWobble, the small hover offset. HoverPath seeds the shared random source, builds a
 * wobble and records its offsets after each Step, so whole paths can be compared. The tests bound
 * how far the hover reaches, require it to repeat for a seed and count the random draws it makes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/app/Random.h"
#include "game/board/BannerWobble.h"

namespace {

std::vector<float> HoverPath(uint32_t seed, int steps) {
  Quor::SeedRandom(seed);
  const RandomFloatDraw random = [](float limit) { return Quor::RandFloat(limit); };
  CWobble wobble(random);
  std::vector<float> path;
  for (int i = 0; i < steps; ++i) {
    wobble.Step(random);
    // X and Y are interleaved, two values per step.
    path.push_back(wobble.GetOffsetX());
    path.push_back(wobble.GetOffsetY());
  }
  return path;
}

}  // namespace

TEST(BannerWobbleTest, TheHoverStaysWithinAboutAPixelOfRestAndKeepsMoving) {
  for (const uint32_t seed : {1u, 5u, 42u}) {
    const std::vector<float> path = HoverPath(seed, 20000);
    float widest = 0;
    for (const float offset : path) widest = std::max(widest, std::fabs(offset));
    // Turning back takes a couple of steps of 0.01 s.
    EXPECT_LE(widest, CWobble::kReach + 0.03f) << seed;
    EXPECT_GT(widest, 0.9f) << seed << ": the hover reaches out to its edge";
  }
}

TEST(BannerWobbleTest, TheSameSeedHoversTheSameWay) {
  EXPECT_EQ(HoverPath(9, 3000), HoverPath(9, 3000));
  EXPECT_NE(HoverPath(9, 3000), HoverPath(10, 3000));
}

TEST(BannerWobbleTest, EveryDirectionTakesTwoDrawsFromTheGivenSource) {
  Quor::SeedRandom(3);
  int draws = 0;
  const RandomFloatDraw counting = [&draws](float limit) {
    ++draws;
    return Quor::RandFloat(limit);
  };
  CWobble wobble(counting);
  // The constructor already drew the first direction.
  EXPECT_EQ(draws, 2) << "the first direction";
  for (int i = 0; i < 3000; ++i) wobble.Step(counting);
  EXPECT_GT(draws, 2) << "the hover turned back";
  // Each direction takes two draws, so the count stays even.
  EXPECT_EQ(draws % 2, 0);
}
