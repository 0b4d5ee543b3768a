/*
 * Checks the salute fireworks and the frame animation that shows a burst. CFireworks::Update takes
 * a time step, whether the salute holds and a RandomDraw, and returns the bursts launched in that
 * step with a colour and a point; CFrameBursts plays a list of frames centred on a point and drops
 * the burst once its last frame has passed. FixedDraw stands in for randomness, so every colour,
 * point and launch is fixed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/board/Fireworks.h"
#include "game/board/FrameBursts.h"
#include "tests/framework/graphics/TestImages.h"

namespace {

// Draws that always answer the same share of their range: 0 the lowest value, 1 the highest.
RandomDraw FixedDraw(double share) {
  // Rounds share × (n - 1) to the nearest whole number by adding 0.5 before truncating; for
  // example, share 0.5 with n = 4 gives 1.5 + 0.5 = 2.
  return [share](int32_t n) { return static_cast<int32_t>(share * (n - 1) + 0.5); };
}

// Each entry of on is one 10-ms update, and launches lists the indices of the updates that launch
// a burst.
struct SaluteCase {
  const char* what;
  // One entry per 10-ms update: whether the salute holds.
  std::vector<bool> on;
  // The updates (from 0) that launch a burst.
  std::vector<int32_t> launches;
};

std::vector<bool> Repeat(bool on, size_t updates) { return std::vector<bool>(updates, on); }

// first is taken by value, so the caller's vector is left unchanged and the joined copy is
// returned.
std::vector<bool> Join(std::vector<bool> first, const std::vector<bool>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The first burst comes on the update the salute starts, then one every 25 updates of 10 ms while
// it holds; after a 5-update gap the count restarts, giving 15 and then 40.
TEST(FireworksTest, BurstsGoOffAsTheSaluteBeginsAndEveryQuarterSecondWhileItHolds) {
  const std::vector<SaluteCase> cases = {
      {"no salute", Repeat(false, 100), {}},
      {"a salute", Repeat(true, 80), {0, 25, 50, 75}},
      {"one update of salute", Repeat(true, 1), {0}},
      {"a salute that waits", Join(Repeat(false, 40), Repeat(true, 30)), {40, 65}},
      // A salute cut short and begun again starts with a burst, not with what was left of its wait.
      {"a salute begun twice", Join(Join(Repeat(true, 10), Repeat(false, 5)), Repeat(true, 30)), {0, 15, 40}},
  };
  for (const SaluteCase& test : cases) {
    CFireworks fireworks;
    std::vector<int32_t> launches;
    for (size_t update = 0; update < test.on.size(); ++update) {
      // One update may return several bursts, and each is logged under that update's index.
      for (size_t burst = fireworks.Update(0.01f, test.on[update], FixedDraw(0.0)).size(); burst > 0;
           --burst) {
        launches.push_back(static_cast<int32_t>(update));
      }
    }
    EXPECT_EQ(launches, test.launches) << test.what;
    EXPECT_EQ(fireworks.CountLaunched(), static_cast<int32_t>(test.launches.size())) << test.what;
  }
}

// Share 0 and share 1 give the ends of the range: red at (220, 100) up to yellow at (579, 299).
TEST(FireworksTest, ABurstTakesARandomColourAndPointInTheSkyAboveTheField) {
  struct PointCase {
    double share;
    const char* colour;
    int32_t x;
    int32_t y;
  };
  for (const PointCase& test : std::vector<PointCase>{{0.0, "red", 220, 100},
                                                      {0.34, "green", 342, 168},
                                                      {0.67, "blue", 461, 233},
                                                      {1.0, "yellow", 579, 299}}) {
    CFireworks fireworks;
    const std::vector<CFireworkBurst> bursts = fireworks.Update(0.01f, true, FixedDraw(test.share));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].colour, test.colour);
    EXPECT_EQ(bursts[0].x, test.x);
    EXPECT_EQ(bursts[0].y, test.y);
  }
}

// A NaN step still gives the opening burst and a negative step gives none; a step of 1e9 seconds
// yields 4 bursts, one second's worth at a quarter second each.
TEST(FireworksTest, StrangeTimeStepsNeverFloodTheSky) {
  CFireworks fireworks;
  EXPECT_EQ(fireworks.Update(std::numeric_limits<float>::quiet_NaN(), true, FixedDraw(0.5)).size(), 1u);
  EXPECT_TRUE(fireworks.Update(-5.0f, true, FixedDraw(0.5)).empty());
  // A long stall catches up a second's worth at most.
  EXPECT_TRUE(fireworks.Update(std::numeric_limits<float>::infinity(), true, FixedDraw(0.5)).empty());
  EXPECT_EQ(fireworks.Update(1.0e9f, true, FixedDraw(0.5)).size(), 4u);
  // With an empty draw function no burst comes out.
  EXPECT_TRUE(fireworks.Update(0.01f, true, {}).empty());
}

// Three flat 20 by 10 frames of different colours; only the first Start is kept, since an empty
// frame list and a NaN x are both refused.
TEST(FrameBurstsTest, ABurstPlaysEachFrameOnceAtTwentyFiveASecondCentredOnItsPoint) {
  std::vector<std::unique_ptr<Quor::DDImage>> pictures;
  std::vector<Quor::DDImage*> frames;
  for (const uint32_t pixel : {0xFF400000u, 0xFF004000u, 0xFF000040u}) {
    pictures.push_back(std::make_unique<Quor::DDImage>());
    pictures.back()->SetBits(std::vector<uint32_t>(20 * 10, pixel), 20, 10);
    frames.push_back(pictures.back().get());
  }
  CFrameBursts bursts;
  bursts.Start(frames, 300.0f, 200.0f);
  bursts.Start({}, 300.0f, 200.0f);
  bursts.Start(frames, std::numeric_limits<float>::quiet_NaN(), 200.0f);
  ASSERT_EQ(bursts.Count(), 1u);

  // Advances the given number of 10-ms updates, draws, and returns the centre pixel. The corners
  // (290, 195) and (309, 204) come from 300 - 10 and 200 - 5 on a 20 by 10 frame; row 194 must
  // stay black.
  const auto centreAfter = [&bursts](int32_t updates) {
    for (int32_t update = 0; update < updates; ++update) bursts.Advance(0.01f);
    const std::unique_ptr<Quor::DDImage> screen = Quor::testing::MakeBackBuffer(800, 600, 0xFF000000);
    Quor::Graphics g(screen.get());
    bursts.Draw(g);
    // The frame's corners: it is 20 by 10, centred on (300, 200).
    EXPECT_EQ(screen->GetBits()[195 * 800 + 290], screen->GetBits()[204 * 800 + 309]);
    EXPECT_EQ(screen->GetBits()[194 * 800 + 290], 0xFF000000u);
    return screen->GetBits()[200 * 800 + 300];
  };
  // A frame lasts 0.04 s, four updates: after 3 updates frame 0 shows, after 4 in all frame 1, and
  // after 8 in all frame 2.
  EXPECT_EQ(centreAfter(3), 0xFF400000u);
  EXPECT_EQ(centreAfter(1), 0xFF004000u);
  EXPECT_EQ(centreAfter(4), 0xFF000040u);
  EXPECT_EQ(bursts.Count(), 1u);
  // Another 0.04 s brings the total to 0.12 s, three frames' worth, so the burst is removed.
  bursts.Advance(0.04f);
  EXPECT_EQ(bursts.Count(), 0u);
}

}  // namespace
