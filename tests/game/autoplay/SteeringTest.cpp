/*
 * Checks CSteering on a small hand-built field. ChooseClick must pick the brick that sends each
 * ball to the basket of its kind, or no brick when none is needed or allowed. PlanRoute must lead
 * a coloured ball down to a last plate whose low end lies over its basket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/autoplay/Steering.h"

namespace {

// Pi/4 radians: a brick leaning left gets -kLean, one leaning right +kLean.
constexpr float kLean = 0.7853982f;

// A small field: three lines of bricks half a cell apart, over three baskets.
//
//   line y=80:   320   400   480
//   line y=120:     360   440
//   line y=160:  320   400   480
//   baskets:  red 280..360, green 360..440, blue 440..520
const std::vector<std::pair<float, float>> kBrickPlaces = {{320, 80},  {400, 80},  {480, 80}, {360, 120},
                                                           {440, 120}, {320, 160}, {400, 160}, {480, 160}};

// Settings for one brick, found by its place; bricks with no entry lean left, stand still and can
// be turned.
struct BrickChange {
  std::pair<float, float> place;
  bool leansLeft = true;
  bool turning = false;
  bool locked = false;
};

// Every brick starts leaning left; an entry for its place sets its lean, turning and locked flags,
// and a locked brick can't be turned. The angle follows the final lean.
CFieldSight MakeField(const std::vector<CBallSight>& balls, const std::vector<BrickChange>& changes) {
  CFieldSight field;
  field.balls = balls;
  for (const auto& [x, y] : kBrickPlaces) {
    CBrickSight brick;
    brick.x = x;
    brick.y = y;
    brick.leansLeft = true;
    for (const BrickChange& change : changes) {
      if (change.place != std::make_pair(x, y)) continue;
      brick.leansLeft = change.leansLeft;
      brick.turning = change.turning;
      brick.locked = change.locked;
      brick.turnable = !change.locked;
    }
    brick.angle = brick.leansLeft ? -kLean : kLean;
    field.bricks.push_back(brick);
  }
  field.baskets = {{"red", 280, 360}, {"green", 360, 440}, {"blue", 440, 520}};
  return field;
}

// Maps a chosen index back to its place, so cases can name bricks by coordinates; no choice stays
// nullopt.
std::optional<std::pair<float, float>> PlaceOf(const CFieldSight& field, const std::optional<size_t>& brick) {
  if (!brick) return std::nullopt;
  return std::make_pair(field.bricks[*brick].x, field.bricks[*brick].y);
}

// A ball falling straight down.
CBallSight Falling(const char* kind, float x, float y) { return {kind, x, y, 0.0f, 60.0f}; }

// A ball lying on the plate at (400, 80) while it leans right, rolling down it.
CBallSight RollingRightOn400(const char* kind) { return {kind, 412.7f, 67.3f, 30.0f, 30.0f}; }

// resting lists places of bricks clicked a moment ago and is turned into indices before
// ChooseClick; click is the expected place, or nullopt for no click.
struct ClickCase {
  const char* name;
  std::vector<CBallSight> balls;
  std::vector<BrickChange> changes;
  std::set<std::pair<float, float>> resting;
  std::optional<std::pair<float, float>> click;
};

TEST(SteeringTest, ChoosesTheBrickThatSendsEachBallToItsBasket) {
  using Place = std::pair<float, float>;
  // With nothing changed every brick leans left. A red ball at x 400 then needs nothing, while
  // blue needs the 400,80 brick turned. In the last two cases the ball at y 45 is lower and
  // decides: red below gives no click, blue below gives 400,80.
  const std::vector<ClickCase> cases = {
      {"a brick on the way leans away from the ball's basket: it is clicked",
       {Falling("red", 400, 40)}, {{{400, 80}, false}}, {}, Place{400, 80}},
      {"every brick on the way already leans right: nothing is clicked",
       {Falling("red", 400, 40)}, {}, {}, std::nullopt},
      {"the plate above a low end leans against the ball and would close the gap: it is clicked",
       {Falling("red", 400, 40)}, {{{320, 80}, false}}, {}, Place{320, 80}},
      {"the plate under a rolling ball is never turned; the next one is set for the turn back",
       {RollingRightOn400("green")}, {{{400, 80}, false}, {{440, 120}, false}}, {}, Place{440, 120}},
      {"a lock box on the way of a colour ball: the ball is sent the other way",
       {Falling("green", 400, 40)}, {{{360, 120}, true, false, true}}, {}, Place{400, 80}},
      {"a coin takes any basket: where the bricks send it is good enough",
       {Falling("bonus", 480, 40)},
       {{{480, 80}, false}, {{480, 160}, false}}, {}, std::nullopt},
      {"a ball no basket takes is left alone",
       {Falling("ice", 400, 40)}, {{{400, 80}, false}}, {}, std::nullopt},
      {"a brick still turning is not clicked again",
       {Falling("red", 400, 40)}, {{{400, 80}, false, true}}, {}, std::nullopt},
      {"a brick clicked a moment ago is given time",
       {Falling("red", 400, 40)}, {{{400, 80}, false}}, {{400, 80}}, std::nullopt},
      {"two balls need one brick: the lower one has it (blue below)",
       {Falling("red", 400, 20), Falling("blue", 400, 45)}, {}, {}, Place{400, 80}},
      {"two balls need one brick: the lower one has it (red below)",
       {Falling("blue", 400, 20), Falling("red", 400, 45)}, {}, {}, std::nullopt},
  };
  for (const ClickCase& c : cases) {
    const CFieldSight field = MakeField(c.balls, c.changes);
    std::set<size_t> resting;
    for (size_t i = 0; i < field.bricks.size(); ++i) {
      if (c.resting.count({field.bricks[i].x, field.bricks[i].y}) != 0) resting.insert(i);
    }
    // Each case builds its own CSteering from one snapshot of the field; ChooseClick returns a
    // brick index or nothing.
    CSteering steering(field);
    EXPECT_EQ(PlaceOf(field, steering.ChooseClick(resting)), c.click) << c.name;
  }
}

// For each colour, a ball dropped at x 400 must get a route whose last rolled-on plate is in the
// bottom line.
TEST(SteeringTest, PlansAWayThatEndsInTheBasketOfTheBallsColour) {
  for (const auto& [colour, left, right] : std::vector<std::tuple<std::string, float, float>>{
           {"red", 280, 360}, {"green", 360, 440}, {"blue", 440, 520}}) {
    const CFieldSight field = MakeField({Falling(colour.c_str(), 400, 40)}, {});
    const std::vector<CRouteStep> route = CSteering(field).PlanRoute(field.balls.front());
    ASSERT_FALSE(route.empty()) << colour;
    // The last plate rolled on sends the ball off its low end into the basket below.
    const auto last = std::find_if(route.rbegin(), route.rend(), [](const CRouteStep& step) { return step.rolledOn; });
    ASSERT_NE(last, route.rend()) << colour;
    const CBrickSight& plate = field.bricks[last->brick];
    EXPECT_FLOAT_EQ(plate.y, 160.0f) << colour << ": the way goes down to the last line";
    // The low end is taken 25 units from the plate's centre, on the side it must lean; e.g. a
    // plate at 320 leaning left gives 295, inside red's 280..360.
    const float exitX = plate.x + (last->wantLeft ? -25.0f : 25.0f);
    EXPECT_TRUE(exitX > left && exitX < right) << colour << " leaves the last plate at " << exitX;
  }
}

}  // namespace
