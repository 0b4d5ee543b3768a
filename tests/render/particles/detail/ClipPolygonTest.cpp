#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "render/particles/detail/ClipPolygon.h"

namespace Quor::detail {
namespace {

struct WindingCase {
  std::string name;
  std::vector<Point> corners;
  Point point;
  bool inside;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const WindingCase& c, std::ostream* out) { *out << c.name; }

class WindingRule : public ::testing::TestWithParam<WindingCase> {};

TEST_P(WindingRule, DecidesInsideByTheWindingNumber) {
  EXPECT_EQ(WindingContains(GetParam().corners, GetParam().point), GetParam().inside);
}

const std::vector<Point> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Point> kSquareOtherWay = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// Drawn in one stroke, it winds twice around its centre: the even-odd rule would call that outside.
const std::vector<Point> kPentagram = {{0, -10}, {6, 8}, {-10, -3}, {10, -3}, {-6, 8}};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
const std::vector<Point> kHuge = {{kMin, kMin}, {kMax, kMin}, {0, kMax}};

INSTANTIATE_TEST_SUITE_P(
    Cases, WindingRule,
    ::testing::Values(
        WindingCase{"Centre", kSquare, {5, 5}, true},
        WindingCase{"CentreOtherWayRound", kSquareOtherWay, {5, 5}, true},
        WindingCase{"Outside", kSquare, {15, 5}, false}, WindingCase{"Above", kSquare, {5, -1}, false},
        // Edges are half-open: the top and left belong, the bottom and right do not.
        WindingCase{"TopEdge", kSquare, {5, 0}, true}, WindingCase{"LeftEdge", kSquare, {0, 5}, true},
        WindingCase{"RightEdge", kSquare, {10, 5}, false}, WindingCase{"BottomEdge", kSquare, {5, 10}, false},
        WindingCase{"PentagramCentre", kPentagram, {0, 0}, true},
        WindingCase{"PentagramPoint", kPentagram, {0, -8}, true},
        WindingCase{"BesidePentagram", kPentagram, {-9, 7}, false},
        WindingCase{"TwoPointsEncloseNothing", {{0, 0}, {10, 10}}, {5, 5}, false},
        // Corners from a file may lie anywhere; the products must not overflow.
        WindingCase{"HugeCorners", kHuge, {0, 0}, true},
        WindingCase{"BesideHugeCorners", kHuge, {kMin, kMax}, false}),
    [](const ::testing::TestParamInfo<WindingCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Quor::detail
