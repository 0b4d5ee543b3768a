/*
 * Checks CSpriteAnimation over animation files that the tests write into a temporary folder,
 * published as the file layer for as long as a test runs. AnmText builds the file text from poses
 * in screen pixels, and the animations load it through an AnimationCache. The tests pin down the
 * keyframe timing and blending at 100 ticks a second, the order and scaling of vertices, and
 * per-instance position and colour over shared cached data. They also cover retrying unreadable
 * files, reading only loose files, and drawing through Graphics.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "render/animation/AnimationCache.h"
#include "render/animation/SpriteAnimation.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

// One keyframe of an animation file: its opacity and the corners of every triangle, in screen
// pixels (the file stores them in 1/1024 and 1/768).
struct Pose {
  float alpha;
  std::vector<AnimationPoint> corners;
};

// Full precision, so that positions survive the trip through the file exactly.
std::string Number(float value) {
  // %.9g gives nine significant digits, enough for any float to read back to the same value.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string AnmText(float fps, const std::vector<AnimationPoint>& texCoords, const std::vector<Pose>& poses) {
  // The first line is the last keyframe index, so an empty pose list writes -1. Each keyframe line
  // is five zeros and its opacity, and the triangle count is texCoords.size() / 3. For example,
  // SlidingCorner(10, 25) starts "9\n25\n".
  std::string text = std::to_string(static_cast<int>(poses.size()) - 1) + "\n" + Number(fps) + "\n";
  for (const Pose& pose : poses) text += "0 0 0 0 0 " + Number(pose.alpha) + "\n";
  text += std::to_string(texCoords.size() / 3) + "\n";
  for (const AnimationPoint& uv : texCoords) text += Number(uv.x) + " " + Number(uv.y) + "\n";
  for (const Pose& pose : poses) {
    for (const AnimationPoint& corner : pose.corners) {
      // Pixels are divided by 1024 and 768 here, so that loading scales them back to the pixels
      // written.
      text += Number(corner.x / 1024) + " " + Number(corner.y / 768) + "\n";
    }
  }
  return text;
}

const std::vector<AnimationPoint> kTriangleUV = {{0, 0}, {1, 0}, {0, 1}};

// Keyframe k moves the triangle's first corner to x = 10 k.
std::string SlidingCorner(int keyframes, float fps) {
  std::vector<Pose> poses;
  // Only the first corner moves (x = 10 k); the corners at (100, 0) and (0, 100) stay put in every
  // keyframe.
  for (int k = 0; k < keyframes; ++k) poses.push_back({1, {{10.0f * k, 0}, {100, 0}, {0, 100}}});
  return AnmText(fps, kTriangleUV, poses);
}

// The first corner of the file's first triangle, which is drawn as the triangle's third vertex.
float FirstCornerX(const CSpriteAnimation& animation) { return animation.GetVertices()[0][2].x; }

class SpriteAnimationTest : public ::testing::Test {
 protected:
  // layer reads from the folder and published installs it for file loading. Reverse destruction
  // removes published before layer and folder go.
  SpriteAnimationTest() : layer(folder.Path()), published(&layer) {}

  Testing::TempFolder folder;
  PakInterface layer;
  ScopedPakInterface published;
  // A cache per test, so entries read in one test are never seen by another.
  AnimationCache cache;
};

struct Checkpoint {
  int tick;
  float x;
  bool firstPass;
};

TEST_F(SpriteAnimationTest, LoopsThroughTheKeyframesAndBlendsTheLastIntoTheFirst) {
  // 25 keyframes per second over 10 keyframes: a cycle of 40 ticks.
  folder.Write("anim/slide.anm", SlidingCorner(10, 25));
  CSpriteAnimation animation("anim/slide.anm", cache);
  // With 4 ticks per keyframe, frame = tick / 4, and the pose blends from keyframe frame − 1 to
  // keyframe frame (mod 10) by the ticks into the frame. The first pass holds keyframe 0 during
  // frame 0. For example tick 81 is a quarter into frame 20 (keyframe 0, after 9), giving 90 −
  // 22.5 = 67.5.
  const std::vector<Checkpoint> checkpoints = {
      {0, 0, true},      {3, 0, true},     // the first pass holds keyframe 0 until frame 1
      {5, 2.5f, true},   {20, 40, true},   // frame 5: keyframe 4 reached
      {39, 87.5f, true}, {40, 90, false},  // wrapped: from keyframe 9 ...
      {42, 45, false},   {44, 0, false},   // ... back into keyframe 0
      {80, 90, false},   {81, 67.5f, false}};
  int tick = 0;
  for (const Checkpoint& checkpoint : checkpoints) {
    for (; tick < checkpoint.tick; ++tick) animation.Advance();
    EXPECT_FLOAT_EQ(FirstCornerX(animation), checkpoint.x) << "tick " << tick;
    EXPECT_EQ(animation.IsFirstPass(), checkpoint.firstPass) << "tick " << tick;
  }
}

TEST_F(SpriteAnimationTest, OpacityIsInterpolatedLikeThePositions) {
  // 50 keyframes a second means 2 ticks each. Advances 1 to 5 give: frame 0 held at 1; frame 1
  // starting from keyframe 0 at 1, then halfway at 0.5; frame 2 starting from keyframe 1 at 0,
  // then halfway back at 0.5.
  folder.Write("fade.anm", AnmText(50, {}, {{1, {}}, {0, {}}}));
  CSpriteAnimation animation("fade.anm", cache);
  std::vector<float> alphas;
  for (int i = 0; i < 5; ++i) {
    animation.Advance();
    alphas.push_back(animation.GetAlpha());
  }
  EXPECT_EQ(alphas, (std::vector<float>{1, 1, 0.5f, 0, 0.5f}));
}

TEST_F(SpriteAnimationTest, ASingleKeyframeStandsStill) {
  folder.Write("still.anm", SlidingCorner(1, 15));
  CSpriteAnimation animation("still.anm", cache);
  for (int i = 0; i < 100; ++i) animation.Advance();
  EXPECT_EQ(FirstCornerX(animation), 0);
  EXPECT_EQ(animation.GetVertices()[0][1].x, 100);
}

TEST_F(SpriteAnimationTest, VerticesTakeTheCornersInReverseOrderInScreenUnits) {
  // Positions (0.1, 0.2), (0.3, 0.4) and (0.5, 0.6) scale by 1024 and 768 to (102.4, 153.6),
  // (307.2, 307.2) and (512, 460.8). The vertices take them last first, each with its own texture
  // coordinates.
  folder.Write("one.anm", "0\n15\n0 0 0 0 0 1\n1\n0 0\n1 0\n0 1\n0.1 0.2\n0.3 0.4\n0.5 0.6\n");
  CSpriteAnimation animation("one.anm", cache);
  ASSERT_EQ(animation.GetTriangleCount(), 1);
  const Triangle& triangle = animation.GetVertices()[0];
  EXPECT_FLOAT_EQ(triangle[0].x, 512);
  EXPECT_FLOAT_EQ(triangle[0].y, 460.8f);
  EXPECT_EQ(triangle[0].v, 1);
  EXPECT_FLOAT_EQ(triangle[1].x, 307.2f);
  EXPECT_EQ(triangle[1].u, 1);
  EXPECT_FLOAT_EQ(triangle[2].x, 102.4f);
  EXPECT_FLOAT_EQ(triangle[2].y, 153.6f);
  EXPECT_EQ(triangle[2].u, 0);
  EXPECT_EQ(triangle[2].v, 0);
}

TEST_F(SpriteAnimationTest, PositionTakesEffectAtTheNextAdvance) {
  folder.Write("still.anm", SlidingCorner(1, 15));
  CSpriteAnimation animation("still.anm", cache);
  animation.SetPosition(300, 200);
  // The offset of (300, 200) is not applied until Advance. After it, the still second corner at
  // (100, 0) lands at (400, 200).
  EXPECT_EQ(animation.GetVertices()[0][1].x, 100);
  animation.Advance();
  EXPECT_EQ(animation.GetVertices()[0][1].x, 400);
  EXPECT_EQ(animation.GetVertices()[0][1].y, 200);
}

TEST_F(SpriteAnimationTest, SameFileIsReadOnceButEachAnimationKeepsItsOwnState) {
  folder.Write("anim/shared.anm", SlidingCorner(10, 25));
  CSpriteAnimation first("anim/shared.anm", cache);
  // Changed on disk after the first read: the cached data is what the second one gets. Data files
  // name the path with backslashes.
  folder.Write("anim/shared.anm", SlidingCorner(2, 100));
  CSpriteAnimation second("anim\\shared.anm", cache);
  EXPECT_EQ(cache.GetSize(), 1u);
  EXPECT_EQ(second.GetKeyframeCount(), 10);

  for (int i = 0; i < 8; ++i) first.Advance();
  second.SetPosition(5, 0);
  second.Advance();
  second.SetColour(Color{255, 255, 255, 128});
  // After 8 advances first is at the start of frame 2 on its first pass, which is keyframe 1, x =
  // 10. second has advanced once and is at keyframe 0 plus its own offset of 5.
  EXPECT_FLOAT_EQ(FirstCornerX(first), 10);
  EXPECT_FLOAT_EQ(FirstCornerX(second), 5);
  EXPECT_EQ(first.GetVertices()[0][0].colour, Color::White());
  EXPECT_EQ(second.GetVertices()[0][0].colour, (Color{255, 255, 255, 128}));
}

TEST_F(SpriteAnimationTest, UnreadableFileShowsNothingAndIsTriedAgainLater) {
  // A missing file gives no keyframes or triangles. Advancing stays at frame 0 with opacity 1, and
  // nothing is cached, so a later animation reads the file once it exists.
  CSpriteAnimation missing("anim/late.anm", cache);
  EXPECT_EQ(missing.GetKeyframeCount(), 0);
  EXPECT_EQ(missing.GetTriangleCount(), 0);
  missing.Advance();
  EXPECT_EQ(missing.GetFrame(), 0);
  EXPECT_EQ(missing.GetAlpha(), 1);
  EXPECT_EQ(cache.GetSize(), 0u);

  folder.Write("anim/late.anm", SlidingCorner(3, 15));
  CSpriteAnimation later("anim/late.anm", cache);
  EXPECT_EQ(later.GetKeyframeCount(), 3);
}

// Animations are always loose files; a packed one is not looked at.
TEST(SpriteAnimationFiles, AreReadFromRealFilesNeverFromTheArchive) {
  const Testing::TempFolder folder;
  // The packed file is only inside the archive, so no keyframes are expected from it; the loose
  // file written next loads its 3.
  const std::unique_ptr<PakInterface> layer =
      Testing::LayerWithArchive(folder, {{"anim/packed.anm", SlidingCorner(3, 15)}});
  const ScopedPakInterface published(layer.get());
  AnimationCache cache;
  EXPECT_EQ(CSpriteAnimation("anim/packed.anm", cache).GetKeyframeCount(), 0);
  folder.Write("anim/loose.anm", SlidingCorner(3, 15));
  EXPECT_EQ(CSpriteAnimation("anim/loose.anm", cache).GetKeyframeCount(), 3);
}

TEST_F(SpriteAnimationTest, DrawsItsTrianglesWithTheOwnersPictureAndOpacity) {
  // Two triangles covering the square (10, 10) to (30, 30).
  const std::vector<AnimationPoint> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  // The two triangles share the (10, 10) to (30, 30) diagonal, so (20, 20) lies on it and (12, 28)
  // lies inside the second triangle.
  folder.Write("square.anm",
               AnmText(15, uv, {{1, {{10, 10}, {30, 10}, {30, 30}, {10, 10}, {30, 30}, {10, 30}}}}));
  CSpriteAnimation animation("square.anm", cache);
  const auto picture = testing::MakeFilled(8, 8, 0xFFFF0000);
  const auto screen = testing::MakeFilled(40, 40, 0xFF000000);
  Graphics g(screen.get());

  animation.SetColour(Color{255, 255, 255, 0});
  animation.Draw(g, picture.get());
  EXPECT_EQ(screen->GetPixel(20, 20), 0xFF000000u) << "Opacity 0 draws nothing.";

  // Opacity comes from the animation's own alpha scaled to 0–255, while the picture's fill must
  // show inside the square and leave the black outside it untouched.
  animation.SetColour(Color{255, 255, 255, static_cast<uint8_t>(animation.GetAlpha() * 255)});
  animation.Draw(g, picture.get());
  EXPECT_EQ(screen->GetPixel(20, 20), 0xFFFF0000u);
  EXPECT_EQ(screen->GetPixel(12, 28), 0xFFFF0000u);
  EXPECT_EQ(screen->GetPixel(5, 5), 0xFF000000u);
  EXPECT_EQ(screen->GetPixel(35, 20), 0xFF000000u);
}

// The shared cache lives for the whole process, so the test counts entries added rather than total
// entries, and it uses a file name no other test loads.
TEST(SpriteAnimationSharedCache, AnimationsWithoutACacheOfTheirOwnShareTheProcessWideOne) {
  const Testing::TempFolder folder;
  folder.Write("shared_cache_test.anm", SlidingCorner(4, 15));
  PakInterface layer(folder.Path());
  const ScopedPakInterface published(&layer);
  const size_t before = AnimationCache::Shared().GetSize();
  const CSpriteAnimation first("shared_cache_test.anm");
  const CSpriteAnimation second("shared_cache_test.anm");
  // Two animations built without a cache of their own add exactly one entry between them, and the
  // second one still reads all four keyframes.
  EXPECT_EQ(AnimationCache::Shared().GetSize(), before + 1);
  EXPECT_EQ(second.GetKeyframeCount(), 4);
}

}  // namespace
}  // namespace Quor
