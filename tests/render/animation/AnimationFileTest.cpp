/*
 * Checks ParseAnimation on animation text. The layout read is: the last keyframe index (one less
 * than the count), the frame rate, one line per keyframe whose sixth field is its opacity, the
 * triangle count, three texture-coordinate lines per triangle, and then three position lines per
 * triangle for each keyframe. Valid input is read field by field. Malformed input either parses
 * with fallbacks (zeros, default opacity, blank lines and carriage returns skipped, empty fields
 * where a space or tab leads) or is refused with a reason when the counts are too large.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "render/animation/AnimationFile.h"

namespace Quor {
namespace {

using Points = std::vector<AnimationPoint>;

TEST(AnimationFile, ReadsKeyframesTextureCoordinatesAndPositions) {
  // "1" on the first line means two keyframes. The first five numbers of each keyframe line are
  // not checked here; only the sixth, the opacity, is.
  const std::optional<AnimationData> data = ParseAnimation(
      "1\n"
      "12.5\n"
      "9 9 9 9 9 0.25\n"
      "9 9 9 9 9 0.75\n"
      "1\n"
      "0 0\n1 0\n0 1\n"
      "0.1 0.2\n0.3 0.4\n0.5 0.6\n"
      "0.7 0.8\n0.9 1.0\n1.1 1.2\n");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->fps, 12.5f);
  EXPECT_EQ(data->triangleCount, 1);
  EXPECT_EQ(data->texCoords, (Points{{0, 0}, {1, 0}, {0, 1}}));
  ASSERT_EQ(data->keyframes.size(), 2u);
  EXPECT_EQ(data->keyframes[0].alpha, 0.25f);
  EXPECT_EQ(data->keyframes[1].alpha, 0.75f);
  EXPECT_EQ(data->keyframes[0].points, (Points{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}));
  EXPECT_EQ(data->keyframes[1].points, (Points{{0.7f, 0.8f}, {0.9f, 1.0f}, {1.1f, 1.2f}}));
}

// A named input text and what parsing it must give.
struct AnimationCase {
  std::string name;
  std::string text;
  // Null: the text must be refused.
  std::function<void(const AnimationData&)> check;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.name; }

// A thousand keyframes of a thousand triangles: more corners than any real animation has.
std::string ThousandByThousand() {
  // 999 gives 1000 keyframes and 1000 triangles, which makes 3,000,000 positions. Nothing follows
  // the count, and other cases show missing lines read as zero, so size alone is what the parser
  // must refuse.
  std::string text = "999\n15\n";
  for (int i = 0; i < 1000; ++i) text += "0 0 0 0 0 1\n";
  return text + "1000\n";
}

class MalformedAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(MalformedAnimation, UsesWhatCouldBeRead) {
  std::string whyNot;
  // whyNot receives the reason for a refusal; it is printed if an input expected to parse is
  // refused.
  const std::optional<AnimationData> data = ParseAnimation(GetParam().text, &whyNot);
  if (!GetParam().check) {
    EXPECT_FALSE(data);
    EXPECT_FALSE(whyNot.empty());
    return;
  }
  ASSERT_TRUE(data) << whyNot;
  GetParam().check(*data);
}

// The name generator uses each case's name, so names must stay unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAnimation,
    ::testing::Values(
        // An empty first line reads as 0: one keyframe.
        AnimationCase{"Empty", "",
                      [](const AnimationData& d) {
                        EXPECT_EQ(d.keyframes.size(), 1u);
                        EXPECT_EQ(d.fps, 0.0f) << "A missing rate is a still picture.";
                        EXPECT_EQ(d.triangleCount, 0);
                      }},
        AnimationCase{"NegativeKeyframeIndex", "-5\n15\n2\n",
                      [](const AnimationData& d) {
                        // A negative index gives no keyframes and consumes no keyframe lines, so
                        // the "2" after the rate is taken as the triangle count.
                        EXPECT_TRUE(d.keyframes.empty());
                        EXPECT_EQ(d.triangleCount, 2) << "The next line is the triangle count.";
                      }},
        AnimationCase{"ShortKeyframeLineKeepsOpacity", "0\n15\n1 2 3 4 5\n0\n",
                      [](const AnimationData& d) { EXPECT_EQ(d.keyframes[0].alpha, 1.0f); }},
        AnimationCase{"LeadingSpaceShiftsTheFields", "0\n15\n 1 2 3 4 5 0.5\n0\n",
                      [](const AnimationData& d) { EXPECT_EQ(d.keyframes[0].alpha, 5.0f); }},
        AnimationCase{"MissingTriangleLine", "0\n15\n0 0 0 0 0 1\n",
                      [](const AnimationData& d) {
                        EXPECT_EQ(d.triangleCount, 0);
                        EXPECT_TRUE(d.texCoords.empty());
                      }},
        AnimationCase{"PointLinesNeedExactlyTwoNumbers",
                      "0\n15\n0 0 0 0 0 1\n1\n0.5\n0.5 0.5 0.5\n0.25 0.75\n",
                      [](const AnimationData& d) {
                        // A point line with one number ("0.5") or three ("0.5 0.5 0.5") gives (0,
                        // 0); only the line with exactly two numbers keeps its values.
                        EXPECT_EQ(d.texCoords, (Points{{0, 0}, {0, 0}, {0.25f, 0.75f}}));
                      }},
        AnimationCase{"MissingPositionsReadAsZero", "0\n15\n0 0 0 0 0 1\n1\n0 0\n1 0\n0 1\n0.5 0.5\n",
                      [](const AnimationData& d) {
                        // Only the first of the three positions is present; the two missing ones
                        // read as (0, 0).
                        EXPECT_EQ(d.keyframes[0].points, (Points{{0.5f, 0.5f}, {0, 0}, {0, 0}}));
                      }},
        AnimationCase{"BlankLinesCarriageReturnsAndTabs", "\r\n0\r\n\r\n\t15\r\n\n0 0 0 0 0 0.5\r\n0\r\n",
                      [](const AnimationData& d) {
                        // The tab makes an empty first field, so the rate reads as 0.
                        EXPECT_EQ(d.fps, 0.0f);
                        // The leading blank lines and carriage returns are skipped, so the
                        // keyframe line is still found and its opacity read.
                        EXPECT_EQ(d.keyframes[0].alpha, 0.5f);
                      }},
        AnimationCase{"TooManyKeyframes", "2000000000\n15\n", nullptr},
        AnimationCase{"TooManyTriangles", "0\n15\n0 0 0 0 0 1\n2000000000\n", nullptr},
        AnimationCase{"TooManyCornersAltogether", ThousandByThousand(), nullptr}),
    [](const ::testing::TestParamInfo<AnimationCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Quor
