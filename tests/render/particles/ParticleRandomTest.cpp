#include <gtest/gtest.h>

#include <vector>

#include "render/particles/ParticleRandom.h"

namespace Quor {
namespace {

TEST(ParticleRandom, FollowsTheLinearCongruentialSequence) {
  ParticleRandom random(1);
  std::vector<uint32_t> states;
  std::vector<float> values;
  for (int i = 0; i < 4; ++i) {
    values.push_back(random.Range(10, 20));
    states.push_back(random.GetState());
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{2745024u, 3357800067u, 415139642u, 3884216597u}));
  EXPECT_EQ(values, (std::vector<float>{10.0062561f, 17.8179588f, 10.966507f, 19.0437164f}));
}

TEST(ParticleRandom, ReachesBothEndsOfTheRange) {
  // Seeds whose next state has high halves 0 and 65535.
  ParticleRandom low(2708534849u);
  EXPECT_EQ(low.Range(-3, 5), -3);
  ParticleRandom high(1880880705u);
  EXPECT_EQ(high.Range(-3, 5), 5);
  // A reversed range yields values between its ends as well.
  ParticleRandom reversed(1880880705u);
  EXPECT_EQ(reversed.Range(5, -3), -3);
}

}  // namespace
}  // namespace Quor
