#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/Vec2d.h"
#include "game/data/BoardLayout.h"

// Board positions are given from this corner: X + a, Y + b is the window pixel (120 + a, -40 + b).
inline constexpr Quor::Vec2d kFieldOrigin = {120.0, -40.0};

// A brick's cell on the grid as level files address it, and its centre in window pixels.
struct CBrickPlace {
  int32_t column = 0;
  int32_t line = 0;
  Quor::Vec2d centre;
};

// The lid of a bonus slot: the segment that closes its niche, and where its spell icon is drawn.
struct CSlotLidPlace {
  // 1 .. n on the left wall from top to bottom, then the same on the right wall.
  int32_t number = 0;
  Quor::Vec2d a;
  Quor::Vec2d b;
  Quor::Vec2d icon;
};

// The basket row at the bottom: baskets 80 px wide from `left`; a ball is judged when its centre
// passes below `judgeLine`; the row takes clicks between `top` and `bottom`.
struct CBasketRowPlace {
  static constexpr double kBasketWidth = 80.0;
  double left = 0.0;
  double judgeLine = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};

// Everything fixed about a board of one size: walls, spawn points, the brick grid, the bonus-slot
// lids and the basket row, all in window pixels.
struct CBoardGeometry {
  // Each wall is a chain of straight segments: left wall, right wall, floor.
  std::vector<std::vector<Quor::Vec2d>> walls;
  std::vector<Quor::Vec2d> spawnPoints;
  // In creation order: the even lines first, then the odd lines, each line left to right.
  std::vector<CBrickPlace> bricks;
  std::vector<CSlotLidPlace> slotLids;
  CBasketRowPlace basketRow;
};

// The geometry of a board size. On the big board of the last level the two bottom lines of bricks
// are left out.
CBoardGeometry MakeBoardGeometry(BoardSize size, bool isFinalLevel);
