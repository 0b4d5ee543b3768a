#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "game/autoplay/FieldSight.h"

// A brick a ball's way depends on and the side it has to lean to: a plate the ball rolls down, or
// the plate above it that would close the gap the ball rolls out through.
struct CRouteStep {
  size_t brick = 0;
  bool wantLeft = false;
  // True for a plate the ball rolls on, false for one that only has to leave the way open.
  bool rolledOn = true;
};

// The automatic player's judgement of one tick: which way each ball should take to its basket and
// which brick to click for it. Bricks swing slowly, so the whole way down is planned and the bricks
// ahead are set while the ball is still falling.
//
// A ball rolls from plate to plate, one line down and half a cell sideways each time, and leaves a
// plate through the gap under the plate diagonally above its low end; a plate leaning the other way
// closes that gap, so every turn of direction waits for the plate the ball came from to swing over.
// Ways with few turns and few clicks are preferred. Balls lower on the field plan first and claim
// the bricks of their way; a ball planned later never undoes what an earlier one needs.
class CSteering {
 public:
  explicit CSteering(const CFieldSight& field);

  // The way the ball takes from here down, in the order it meets the bricks; empty for a ball that
  // no basket takes or that lies on no brick's way.
  std::vector<CRouteStep> PlanRoute(const CBallSight& ball) const;

  // The one brick to click now, the most urgent over all balls, or none. Bricks in `resting` are left
  // alone (just clicked, still to show what the click did).
  std::optional<size_t> ChooseClick(const std::set<size_t>& resting);

 private:
  // What lies beyond one side of a plate: the plate the ball drops onto, the plate whose low end
  // could close the gap it rolls out through, and whether a slot lid closes that gap for good.
  struct CExit {
    std::optional<size_t> next;
    std::optional<size_t> gate;
    bool closedByLid = false;
  };

  struct CCandidate {
    std::vector<CRouteStep> steps;
    float cost = 0.0f;
  };

  // The brick the ball lies on, the nearest one when it touches two.
  std::optional<size_t> BrickTouching(const CBallSight& ball) const;
  // The first brick a ball dropping from (x, y) meets.
  std::optional<size_t> BrickBelow(float x, float y) const;
  std::optional<size_t> BrickAt(float x, float y) const;
  // Whether a slot lid's end closes the gap whose corner is at (x, y).
  bool IsClosedByLid(float x, float y) const;
  // The lean a brick keeps whatever the route wants, if it cannot be changed now.
  std::optional<bool> FixedLean(size_t brick, const std::optional<size_t>& ballOn) const;
  // Follows the way that leans left on the first `turnAfter` plates when `startLeft`, and the
  // other way after that, as far as the bricks let it.
  CCandidate Follow(const CBallSight& ball, size_t start, bool startLeft, size_t turnAfter,
                    const std::optional<size_t>& ballOn) const;
  // A way that meets a lock box ends there: a key opens it, every other ball is lost on it.
  static CCandidate EndAtLock(const CBallSight& ball, CCandidate way);
  // How far x is from the nearest basket that takes the ball, in baskets; 0 inside one.
  float MissBy(const CBallSight& ball, float x) const;
  std::optional<size_t> ClickFor(const CBallSight& ball, const std::set<size_t>& resting);
  bool CanClick(size_t brick, const std::set<size_t>& resting) const;
  // A ball at rest in a gap no click of its way can open goes back the way it came: its own plate
  // swings over under it.
  std::optional<size_t> FreeStuckBall(const CBallSight& ball, const std::set<size_t>& resting) const;

  const CFieldSight& field;
  // Per brick, the left side's exit and the right side's.
  std::vector<std::array<CExit, 2>> exits;
  // The plates balls are rolling on: turning one under a ball would throw it about.
  std::set<size_t> occupied;
  // Bricks on the ways of the balls already planned, with the lean each asked for.
  std::map<size_t, bool> claims;
};

// True when a basket of the row takes this kind of ball: its own colour, or any basket for coins
// and keys.
bool BasketTakes(const CBasketSight& basket, const CBallSight& ball);
