/*
 * Checks the board's fixed layout and the play field built on it. A parameterised test runs
 * MakeBoardGeometry for each board size, with and without the final level. It compares brick
 * places, spawn points, the three walls, slot lids and the basket row to recorded values. The
 * PlayField tests build a CPlayField from a CLevelDefinition and check locks and frozen lines.
 * They also check lookups from physics bodies back to bricks and lids, click handling, and bricks
 * turning in real time while tubes follow the game speed.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/DDImage.h"
#include "game/app/FrameTime.h"
#include "game/board/BoardGeometry.h"
#include "game/board/PlayField.h"
#include "game/data/LevelDefinition.h"

namespace {

struct SizeCase {
  const char* name;
  BoardSize size;
  bool finalLevel;
  size_t bricks;
  // The first brick of the even lines, the first of the odd lines, and the last brick built.
  CBrickPlace firstEven;
  CBrickPlace firstOdd;
  CBrickPlace last;
  std::vector<double> spawnXs;
  // Top and bottom of the left wall, and its bulge.
  Quor::Vec2d wallTop;
  Quor::Vec2d wallBottom;
  double bulgeX;
  size_t slotLids;
  Quor::Vec2d firstLidA;
  Quor::Vec2d lastLidB;
  double basketLeft;
  double judgeLine;
};

class BoardGeometryTest : public testing::TestWithParam<SizeCase> {};

// Exact comparison, since the expected centres are whole numbers.
void ExpectPlace(const CBrickPlace& actual, const CBrickPlace& expected) {
  EXPECT_EQ(actual.column, expected.column);
  EXPECT_EQ(actual.line, expected.line);
  EXPECT_EQ(actual.centre.x, expected.centre.x);
  EXPECT_EQ(actual.centre.y, expected.centre.y);
}

TEST_P(BoardGeometryTest, BuildsWallsSpawnPointsBricksLidsAndBasketRow) {
  const SizeCase& test = GetParam();
  const CBoardGeometry geometry = MakeBoardGeometry(test.size, test.finalLevel);

  // Bricks sit 80 apart along a line and 40 between lines, odd lines shifted right by 40 with one
  // brick fewer. Big: 9 lines, 5 × 5 + 4 × 4 = 41; its final level keeps 7 lines, 4 × 5 + 3 × 4 =
  // 32. Medium: 9 lines of 4 and 3, 32. Small: 7 lines of 4 and 3, 25.
  ASSERT_EQ(geometry.bricks.size(), test.bricks);
  ExpectPlace(geometry.bricks.front(), test.firstEven);
  ExpectPlace(geometry.bricks.back(), test.last);
  // Found by line parity, because even lines are built first and the first odd brick follows all
  // of them.
  const auto firstOdd = std::find_if(geometry.bricks.begin(), geometry.bricks.end(),
                                     [](const CBrickPlace& place) { return place.line % 2 == 1; });
  ASSERT_NE(firstOdd, geometry.bricks.end());
  ExpectPlace(*firstOdd, test.firstOdd);
  // Even lines come first, each line left to right.
  EXPECT_TRUE(std::is_partitioned(geometry.bricks.begin(), geometry.bricks.end(),
                                  [](const CBrickPlace& place) { return place.line % 2 == 0; }));

  std::vector<double> spawnXs;
  for (const Quor::Vec2d& point : geometry.spawnPoints) {
    spawnXs.push_back(point.x);
    EXPECT_EQ(point.y, 0.0);
  }
  // The spawn X values match the even lines' brick columns.
  EXPECT_EQ(spawnXs, test.spawnXs);

  ASSERT_EQ(geometry.walls.size(), 3u);
  const std::vector<Quor::Vec2d>& left = geometry.walls[0];
  ASSERT_EQ(left.size(), 6u);
  EXPECT_EQ(left.front(), test.wallTop);
  EXPECT_EQ(left.back(), test.wallBottom);
  // The third point is the bulge: on the big board X 181, while top and bottom sit at 200.
  EXPECT_EQ(left[2].x, test.bulgeX);
  // The right wall mirrors the left about the field's middle; the floor joins their feet.
  const std::vector<Quor::Vec2d>& right = geometry.walls[1];
  for (size_t point = 0; point < left.size(); ++point) {
    // Mirrored X values sum to 800, for example 200 and 600.
    EXPECT_EQ(left[point].x + right[point].x, 800.0 - 0.0) << point;
    EXPECT_EQ(left[point].y, right[point].y) << point;
  }
  // The floor runs from the right wall's foot to the left wall's.
  EXPECT_EQ(geometry.walls[2].front(), right.back());
  EXPECT_EQ(geometry.walls[2].back(), left.back());

  ASSERT_EQ(geometry.slotLids.size(), test.slotLids);
  // Lids are numbered from 1.
  EXPECT_EQ(geometry.slotLids.front().number, 1);
  EXPECT_EQ(geometry.slotLids.front().a, test.firstLidA);
  EXPECT_EQ(geometry.slotLids.back().b, test.lastLidB);
  EXPECT_EQ(geometry.basketRow.left, test.basketLeft);
  EXPECT_EQ(geometry.basketRow.judgeLine, test.judgeLine);
}

// Window pixels: X + a is 120 + a, Y + b is b - 40.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardGeometryTest,
    testing::Values(
        SizeCase{"Big", BoardSize::Big, false, 41, {0, 0, {240, 80}}, {0, 1, {280, 120}}, {3, 7, {520, 360}},
                 {240, 320, 400, 480, 560}, {200, -1}, {200, 520}, 181, 8, {180, 103}, {581, 379}, 240, 460},
        SizeCase{"BigFinalLevel", BoardSize::Big, true, 32, {0, 0, {240, 80}}, {0, 1, {280, 120}}, {3, 5, {520, 280}},
                 {240, 320, 400, 480, 560}, {200, -1}, {200, 520}, 181, 8, {180, 103}, {581, 379}, 240, 460},
        SizeCase{"Medium", BoardSize::Medium, false, 32, {0, 0, {280, 80}}, {0, 1, {320, 120}}, {2, 7, {480, 360}},
                 {280, 360, 440, 520}, {240, -1}, {240, 520}, 221, 8, {220, 103}, {541, 379}, 280, 460},
        // The final level's missing lines are the big board's only.
        SizeCase{"MediumFinalLevel", BoardSize::Medium, true, 32, {0, 0, {280, 80}}, {0, 1, {320, 120}},
                 {2, 7, {480, 360}}, {280, 360, 440, 520}, {240, -1}, {240, 520}, 221, 8, {220, 103}, {541, 379}, 280,
                 460},
        SizeCase{"Small", BoardSize::Small, false, 25, {0, 0, {280, 120}}, {0, 1, {320, 160}}, {2, 5, {480, 320}},
                 {280, 360, 440, 520}, {240, 39}, {240, 480}, 221, 6, {220, 143}, {541, 339}, 280, 420}),
    [](const testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

TEST(PlayFieldTest, BuildsTheGridInTheWorldWithLocksAndFrozenLines) {
  CLevelDefinition level;
  level.boardSize = BoardSize::Small;
  level.lockedBricks = {{1, 2}, {0, 5}};
  level.frozenLines = {3};
  CPlayField field(level, {});

  ASSERT_EQ(field.GetBricks().size(), 25u);
  EXPECT_EQ(field.GetTubes().size(), 4u);
  EXPECT_EQ(field.GetSlotLids().size(), 6u);
  EXPECT_EQ(field.CountWallSegments(), 11);
  // Every lid's body leads back to that same lid.
  for (const CSlotLid& lid : field.GetSlotLids()) {
    ASSERT_NE(lid.body, nullptr);
    EXPECT_EQ(field.FindSlotLid(*lid.body), &lid);
  }

  ASSERT_EQ(field.GetLockedBricks().size(), 2u);
  EXPECT_EQ(field.GetLockedBricks()[0]->GetGridX(), 1);
  EXPECT_EQ(field.GetLockedBricks()[0]->GetGridY(), 2);
  EXPECT_EQ(field.GetLockedBricks()[1]->GetGridY(), 5);
  for (const auto& brick : field.GetBricks()) {
    EXPECT_EQ(brick->GetLine(), brick->GetGridY());
    EXPECT_EQ(brick->GetIce().IsAutoFrozen(), brick->GetLine() == 3) << brick->GetGridX() << "," << brick->GetLine();
    // The plate body and, for a locked brick, its lock body both lead back to the brick; lockBox
    // tells which one was hit.
    const CPlayField::CBrickHit plate = field.FindBrick(*brick->GetBody());
    EXPECT_EQ(plate.brick, brick.get());
    EXPECT_FALSE(plate.lockBox);
    if (brick->IsLocked()) {
      const CPlayField::CBrickHit box = field.FindBrick(*brick->GetLockBody());
      EXPECT_EQ(box.brick, brick.get());
      EXPECT_TRUE(box.lockBox);
    }
  }
}

TEST(PlayFieldTest, ClicksGoToTheFirstBrickThatTakesThem) {
  CLevelDefinition level;
  // In this default level brick 0's centre is (240, 80) and brick 1's is (320, 80).
  level.lockedBricks = {{0, 0}};
  CPlayField field(level, {});
  const auto& bricks = field.GetBricks();

  // The locked brick refuses; nothing else lies under its centre.
  EXPECT_EQ(field.OfferClick(240, 80).brick, nullptr);
  const CPlayField::CClickResult click = field.OfferClick(320, 80);
  EXPECT_EQ(click.brick, bricks[1].get());
  EXPECT_TRUE(click.wasAtRest);
  // Clicked again while it turns: taken, but no longer at rest.
  const CPlayField::CClickResult again = field.OfferClick(320, 80);
  EXPECT_EQ(again.brick, bricks[1].get());
  EXPECT_FALSE(again.wasAtRest);
  // (10, 10) lies on no brick.
  EXPECT_EQ(field.OfferClick(10, 10).brick, nullptr);

  // Within 20 pixels: (245, 85) is about 7 from (240, 80) and finds the locked brick all the same.
  // (270, 80) is 30 from it and 50 from (320, 80), so it finds nothing.
  EXPECT_EQ(field.FindBrickNear(245, 85, 20), bricks[0].get());
  EXPECT_EQ(field.FindBrickNear(270, 80, 20), nullptr);
}

TEST(PlayFieldTest, BricksTurnInRealTimeWhileTubesFollowTheGameSpeed) {
  // The tubes' pictures only: the bricks keep their stand-in size.
  std::map<std::string, std::unique_ptr<Quor::DDImage>> pictures;
  CFieldServices services;
  // Only paths that start with "images/tube" get an 8 x 8 picture, made once per path and owned by
  // the map; every other path gets nullptr.
  services.images = [&pictures](const std::string& path) -> Quor::DDImage* {
    if (path.rfind("images/tube", 0) != 0) return nullptr;
    std::unique_ptr<Quor::DDImage>& picture = pictures[path];
    if (!picture) {
      picture = std::make_unique<Quor::DDImage>();
      picture->Create(8, 8);
    }
    return picture.get();
  };
  CPlayField field(CLevelDefinition{}, std::move(services));
  const CBrick& brick = *field.GetBricks()[1];
  // The click sets brick 1 turning.
  ASSERT_EQ(field.OfferClick(320, 80).brick, &brick);
  CTube& tube = field.GetTubes()[0];
  // Dropping starts the tube's frames, which then wait on the game speed.
  tube.Drop();

  // A stopped game: the brick turns on at 0.01 radians a tick, the tube waits.
  const float start = brick.GetAngle();
  for (int tick = 0; tick < 10; ++tick) field.Update(0);
  EXPECT_NEAR(std::fabs(brick.GetAngle() - start), 0.1f, 1e-5f);
  EXPECT_EQ(tube.GetDropFrame(), 0);
  // Four ticks at kFullSpeed move the tube on by one frame.
  for (int tick = 0; tick < 4; ++tick) field.Update(kFullSpeed);
  EXPECT_EQ(tube.GetDropFrame(), 1);
}

}  // namespace
