/*
 * Table-driven tests of ComputePresentGeometry for an 800x600 screen. Each case gives the window
 * size in logical units and the output size in pixels, and expects the centred, aspect-keeping
 * rectangle in both. A separate test checks IsWholeScale.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/platform/detail/PresentGeometry.h"

namespace Quor::Platform {
namespace {

struct GeometryCase {
  const char* name;
  Extent window;
  Extent output;
  Rect expectedPixels;
  Rect expectedWindow;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GeometryCase& testCase, std::ostream* out) { *out << testCase.name; }

constexpr Extent kScreen{800, 600};

class PresentGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(PresentGeometryTest, LetterboxesTheScreenCentredWithItsAspect) {
  const GeometryCase& c = GetParam();
  const PresentGeometry geometry = ComputePresentGeometry(kScreen, c.window, c.output);
  EXPECT_EQ(geometry.pixels, c.expectedPixels);
  EXPECT_EQ(geometry.window, c.expectedWindow);
}

// Scale is the smaller of the width and height ratios. For 1920x1080 that is min(2.4, 1.8) = 1.8,
// so the width is 1440 with (1920 - 1440) / 2 = 240 per bar. For 801x601 the scale is 801/800, so
// the height is 600.75, which rounds to 601. For output 2000x1200 the scale is 2, giving a
// 200-pixel offset, or 100 in the window's units.
INSTANTIATE_TEST_SUITE_P(
    Windows, PresentGeometryTest,
    testing::Values(
        GeometryCase{"ExactFit", {800, 600}, {800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        GeometryCase{"WiderWindowGetsSideBars",
                     {1920, 1080},
                     {1920, 1080},
                     {240, 0, 1440, 1080},
                     {240, 0, 1440, 1080}},
        GeometryCase{"TallerWindowGetsTopAndBottomBars",
                     {800, 1000},
                     {800, 1000},
                     {0, 200, 800, 600},
                     {0, 200, 800, 600}},
        GeometryCase{
            "HighDensityUsesEveryPixel", {800, 600}, {1600, 1200}, {0, 0, 1600, 1200}, {0, 0, 800, 600}},
        GeometryCase{
            "HighDensityWiderWindow", {1000, 600}, {2000, 1200}, {200, 0, 1600, 1200}, {100, 0, 800, 600}},
        GeometryCase{"OddSizeRoundsToNearest", {801, 601}, {801, 601}, {0, 0, 801, 601}, {0, 0, 801, 601}},
        GeometryCase{"MinimisedWindowShowsNothing", {0, 0}, {0, 0}, {}, {}}),
    [](const testing::TestParamInfo<GeometryCase>& testCase) { return testCase.param.name; });

// Scale 1 and scale 2 count as whole, 1.8 does not, and a zero-size window does not either.
TEST(PresentGeometryScaleTest, OnlyEqualWholeScalesCountAsWhole) {
  EXPECT_TRUE(ComputePresentGeometry(kScreen, {800, 600}, {800, 600}).IsWholeScale(kScreen));
  EXPECT_TRUE(ComputePresentGeometry(kScreen, {1000, 600}, {2000, 1200}).IsWholeScale(kScreen));
  EXPECT_FALSE(ComputePresentGeometry(kScreen, {1920, 1080}, {1920, 1080}).IsWholeScale(kScreen));
  EXPECT_FALSE(ComputePresentGeometry(kScreen, {0, 0}, {0, 0}).IsWholeScale(kScreen));
}

}  // namespace
}  // namespace Quor::Platform
