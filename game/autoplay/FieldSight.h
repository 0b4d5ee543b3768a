#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGameBoard;

// What the automatic player sees of one ball: no more than a person watching the screen could tell.
struct CBallSight {
  std::string kind;
  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
};

// One brick of the grid as the player sees it.
struct CBrickSight {
  float x = 0.0f;
  float y = 0.0f;
  // Radians; the plate falls to the left while it is negative.
  float angle = 0.0f;
  // The side its plate falls to once the turn under way, if any, is over.
  bool leansLeft = false;
  bool turning = false;
  // Locked bricks, and bricks that are freezing over, do not turn when clicked.
  bool turnable = true;
  // Ice holds the brick: clicks crack it, and only once it breaks does a click turn the brick.
  bool iced = false;
  // A lock box stands in the brick's place: it takes a key ball and destroys any other.
  bool locked = false;
};

// A basket of the row and the x range it catches.
struct CBasketSight {
  std::string colour;
  float left = 0.0f;
  float right = 0.0f;
};

// The inner end of a bonus slot's lid: it reaches into the field between the wall and the outer bricks.
struct CLidEndSight {
  float x = 0.0f;
  float y = 0.0f;
};

// The whole field at one tick.
struct CFieldSight {
  std::vector<CBallSight> balls;
  std::vector<CBrickSight> bricks;
  std::vector<CBasketSight> baskets;
  std::vector<CLidEndSight> lidEnds;
};

// Reads the board the way the state dump shows it: balls still falling, bricks, baskets.
CFieldSight LookAt(const CGameBoard& board);
