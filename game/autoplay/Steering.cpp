#include "game/autoplay/Steering.h"

#include <algorithm>
#include <cmath>

#include "game/entities/BallKind.h"

namespace {

// A brick's plate is 54 px long; at its 45 degree lean it reaches this far to either side.
constexpr float kPlateHalfLength = 27.0f;
constexpr float kPlateHalfSpan = 19.0f;
// Half the plate's thickness and the ball's radius: a ball lying on a plate has its centre this far
// from the plate's middle line.
constexpr float kRestingDistance = 6.0f + 12.0f;
constexpr float kTouchSlack = 4.0f;
// A falling ball meets a brick whose centre lies this close to its path, sideways.
constexpr float kCatchReach = kPlateHalfSpan + 10.0f;
// A ball rolls off a plate a little past its low end.
constexpr float kRollOff = kPlateHalfSpan + 6.0f;
// Neighbouring lines of the grid lie half a cell apart, both ways.
constexpr float kHalfCell = 40.0f;
constexpr float kSamePlace = 4.0f;
// Where the low end of a plate closing a gap would be, seen from the plate below it; a lid's end
// this close to that point closes the gap for good.
constexpr float kGapCorner = 21.0f;
constexpr float kLidReach = 8.0f;
// Below this speed (pixels per second) a ball on a plate that is not turning has come to rest.
constexpr float kStuckSpeed = 3.0f;
// Grids have at most nine lines; a way longer than this would loop.
constexpr size_t kMostSteps = 12;

// What a way costs: a click, a turn of direction (the ball waits for a plate to swing over), a gap
// that stays closed, a plate another ball is rolling on, and a ball that misses its basket.
constexpr float kClickCost = 1.0f;
constexpr float kTurnCost = 3.0f;
// Ice takes several clicks before the brick under it turns.
constexpr float kIceCost = 4.0f;
constexpr float kBlockedCost = 40.0f;
constexpr float kCrowdCost = 5.0f;
constexpr float kMissCost = 1000.0f;
// A lock box destroys every ball but a key, and a colour ball costs a life with it.
constexpr float kLockCost = 2000.0f;

float ClickCost(const CBrickSight& brick) { return brick.iced ? kIceCost : kClickCost; }

float DistanceToPlate(const CBrickSight& brick, float px, float py) {
  const float ux = std::cos(brick.angle);
  const float uy = std::sin(brick.angle);
  const float along = std::clamp((px - brick.x) * ux + (py - brick.y) * uy, -kPlateHalfLength, kPlateHalfLength);
  return std::hypot(px - (brick.x + along * ux), py - (brick.y + along * uy));
}

}  // namespace

bool BasketTakes(const CBasketSight& basket, const CBallSight& ball) {
  return ball.kind == BallKind::kBonus || ball.kind == BallKind::kKey || basket.colour == ball.kind;
}

CSteering::CSteering(const CFieldSight& fieldSight) : field(fieldSight) {
  // Where a ball goes from each plate is fixed for the tick; every way planned reads it from here.
  exits.reserve(field.bricks.size());
  for (const CBrickSight& plate : field.bricks) {
    std::array<CExit, 2> both;
    for (const bool left : {true, false}) {
      const float side = left ? -1.0f : 1.0f;
      CExit& exit = both[left ? 0 : 1];
      exit.next = BrickBelow(plate.x + side * kRollOff, plate.y);
      exit.gate = BrickAt(plate.x + side * kHalfCell, plate.y - kHalfCell);
      exit.closedByLid = IsClosedByLid(plate.x + side * kGapCorner, plate.y - kGapCorner);
    }
    exits.push_back(both);
  }
  for (const CBallSight& ball : field.balls) {
    if (const std::optional<size_t> brick = BrickTouching(ball)) occupied.insert(*brick);
  }
}

std::optional<size_t> CSteering::BrickTouching(const CBallSight& ball) const {
  // Between two plates the ball is on its way to the lower one.
  std::optional<size_t> lowest;
  for (size_t i = 0; i < field.bricks.size(); ++i) {
    if (DistanceToPlate(field.bricks[i], ball.x, ball.y) >= kRestingDistance + kTouchSlack) continue;
    if (!lowest || field.bricks[i].y > field.bricks[*lowest].y) lowest = i;
  }
  return lowest;
}

std::optional<size_t> CSteering::BrickBelow(float x, float y) const {
  std::optional<size_t> first;
  for (size_t i = 0; i < field.bricks.size(); ++i) {
    const CBrickSight& brick = field.bricks[i];
    if (!(brick.y > y) || !(std::fabs(brick.x - x) < kCatchReach)) continue;
    if (!first || brick.y < field.bricks[*first].y) first = i;
  }
  return first;
}

std::optional<size_t> CSteering::BrickAt(float x, float y) const {
  for (size_t i = 0; i < field.bricks.size(); ++i) {
    if (std::fabs(field.bricks[i].x - x) < kSamePlace && std::fabs(field.bricks[i].y - y) < kSamePlace) return i;
  }
  return std::nullopt;
}

bool CSteering::IsClosedByLid(float x, float y) const {
  return std::any_of(field.lidEnds.begin(), field.lidEnds.end(), [x, y](const CLidEndSight& end) {
    return std::hypot(end.x - x, end.y - y) < kLidReach;
  });
}

std::optional<bool> CSteering::FixedLean(size_t brick, const std::optional<size_t>& ballOn) const {
  const CBrickSight& sight = field.bricks[brick];
  if (const auto claim = claims.find(brick); claim != claims.end()) return claim->second;
  if (!sight.turnable || sight.turning || ballOn == brick) return sight.leansLeft;
  return std::nullopt;
}

float CSteering::MissBy(const CBallSight& ball, float x) const {
  float nearest = -1.0f;
  for (const CBasketSight& basket : field.baskets) {
    if (!BasketTakes(basket, ball)) continue;
    const float outside = std::max({basket.left - x, x - basket.right, 0.0f});
    if (nearest < 0.0f || outside < nearest) nearest = outside;
  }
  return nearest / (2.0f * kHalfCell);
}

CSteering::CCandidate CSteering::Follow(const CBallSight& ball, size_t start, bool startLeft, size_t turnAfter,
                                        const std::optional<size_t>& ballOn) const {
  CCandidate way;
  std::optional<size_t> brick = start;
  std::optional<bool> previousLean;
  float exitX = ball.x;
  for (size_t index = 0; brick && index < kMostSteps; ++index) {
    const CBrickSight& plate = field.bricks[*brick];
    if (plate.locked) return EndAtLock(ball, std::move(way));
    const bool wanted = index < turnAfter ? startLeft : !startLeft;
    const std::optional<bool> fixed = FixedLean(*brick, ballOn);
    const bool lean = fixed.value_or(wanted);
    if (!fixed && lean != plate.leansLeft) way.cost += ClickCost(plate);
    if (previousLean && lean != *previousLean) way.cost += kTurnCost;
    if (*brick != ballOn && occupied.count(*brick) != 0) way.cost += kCrowdCost;
    way.steps.push_back({*brick, lean, true});

    const CExit& exit = exits[*brick][lean ? 0 : 1];
    if (exit.closedByLid) way.cost += kBlockedCost;
    if (exit.gate) {
      // A lock box closes the gap the way a plate leaning against the ball does, and the ball
      // touches it there.
      if (field.bricks[*exit.gate].locked) return EndAtLock(ball, std::move(way));
      const std::optional<bool> gateFixed = FixedLean(*exit.gate, std::nullopt);
      if (gateFixed && *gateFixed != lean) {
        way.cost += kBlockedCost;
      } else if (!gateFixed && field.bricks[*exit.gate].leansLeft != lean) {
        way.cost += ClickCost(field.bricks[*exit.gate]);
      }
      way.steps.push_back({*exit.gate, lean, false});
    }
    previousLean = lean;
    exitX = plate.x + (lean ? -kRollOff : kRollOff);
    brick = exit.next;
  }
  way.cost += kMissCost * MissBy(ball, exitX);
  return way;
}

CSteering::CCandidate CSteering::EndAtLock(const CBallSight& ball, CCandidate way) {
  if (ball.kind != BallKind::kKey) way.cost += kLockCost;
  return way;
}

std::vector<CRouteStep> CSteering::PlanRoute(const CBallSight& ball) const {
  if (std::none_of(field.baskets.begin(), field.baskets.end(),
                   [&ball](const CBasketSight& basket) { return BasketTakes(basket, ball); })) {
    return {};
  }
  const std::optional<size_t> ballOn = BrickTouching(ball);
  const std::optional<size_t> start = ballOn ? ballOn : BrickBelow(ball.x, ball.y);
  if (!start) return {};
  std::optional<CCandidate> best;
  for (const bool startLeft : {true, false}) {
    for (size_t turnAfter = 0; turnAfter <= kMostSteps; ++turnAfter) {
      CCandidate way = Follow(ball, *start, startLeft, turnAfter, ballOn);
      if (!best || way.cost < best->cost) best = std::move(way);
    }
  }
  return best->steps;
}

bool CSteering::CanClick(size_t brick, const std::set<size_t>& resting) const {
  const CBrickSight& sight = field.bricks[brick];
  return sight.turnable && !sight.turning && resting.count(brick) == 0 && occupied.count(brick) == 0;
}

std::optional<size_t> CSteering::ClickFor(const CBallSight& ball, const std::set<size_t>& resting) {
  std::optional<size_t> click;
  for (const CRouteStep& step : PlanRoute(ball)) {
    const bool claimed = claims.count(step.brick) != 0;
    if (!click && !claimed && step.wantLeft != field.bricks[step.brick].leansLeft && CanClick(step.brick, resting)) {
      click = step.brick;
    }
    claims.emplace(step.brick, step.wantLeft);
  }
  if (!click) click = FreeStuckBall(ball, resting);
  return click;
}

std::optional<size_t> CSteering::FreeStuckBall(const CBallSight& ball, const std::set<size_t>& resting) const {
  if (std::hypot(ball.vx, ball.vy) >= kStuckSpeed) return std::nullopt;
  const std::optional<size_t> ballOn = BrickTouching(ball);
  if (!ballOn) return std::nullopt;
  // A plate on its way over holds a ball only while it passes the level: that is no trap.
  for (size_t i = 0; i < field.bricks.size(); ++i) {
    if (field.bricks[i].turning && DistanceToPlate(field.bricks[i], ball.x, ball.y) < kRestingDistance + kTouchSlack) {
      return std::nullopt;
    }
  }
  const CBrickSight& plate = field.bricks[*ballOn];
  if (!plate.turnable || resting.count(*ballOn) != 0) return std::nullopt;
  return ballOn;
}

std::optional<size_t> CSteering::ChooseClick(const std::set<size_t>& resting) {
  std::vector<const CBallSight*> lowestFirst;
  for (const CBallSight& ball : field.balls) lowestFirst.push_back(&ball);
  std::stable_sort(lowestFirst.begin(), lowestFirst.end(),
                   [](const CBallSight* a, const CBallSight* b) { return a->y > b->y; });
  std::optional<size_t> click;
  for (const CBallSight* ball : lowestFirst) {
    const std::optional<size_t> wanted = ClickFor(*ball, resting);
    if (!click) click = wanted;
  }
  return click;
}
