#include "game/board/BoardGeometry.h"

#include <array>

namespace {

constexpr double kCell = 80.0;

Quor::Vec2d At(double a, double b) { return Quor::Vec2d{kFieldOrigin.x + a, kFieldOrigin.y + b}; }

// The walls' x values: the straight part and the bulge of the left wall, and the same of the right.
struct WallXs {
  double left;
  double leftBulge;
  double right;
  double rightBulge;
};

// The walls' y values from the top: the straight top part ends at top + 40, the bulge runs from
// top + 59 to bottom - 99, the wall meets the floor at `bottom`.
struct WallYs {
  double top;
  double bottom;
};

std::vector<Quor::Vec2d> WallChain(double x, double bulge, const WallYs& ys) {
  return {At(x, ys.top),           At(x, ys.top + 40.0),    At(bulge, ys.top + 59.0),
          At(bulge, ys.bottom - 99.0), At(x, ys.bottom - 81.0), At(x, ys.bottom)};
}

// The grid of one board size: where the first brick of the even and the odd lines sits.
struct GridOrigin {
  double evenX;
  double evenY;
  double oddX;
  double oddY;
};

struct SizeTable {
  WallXs xs;
  WallYs ys;
  double firstSpawnX;
  GridOrigin grid;
  // Bonus-slot icons and lids: x of the left icon, left lid's outer and inner end; the right
  // wall's likewise.
  double leftIconX;
  double leftLidOuter;
  double leftLidInner;
  double rightIconX;
  double rightLidOuter;
  double rightLidInner;
  double basketLeft;
};

const SizeTable& TableOf(BoardSize size) {
  static const SizeTable kBig = {{80, 61, 480, 499}, {39, 560}, 120, {120, 120, 160, 160}, 56, 60, 98, 457, 499, 461, 120};
  static const SizeTable kMedium = {{120, 101, 440, 459}, {39, 560}, 160, {160, 120, 200, 160},
                                    96, 100, 138, 417, 459, 421, 160};
  static const SizeTable kSmall = {{120, 101, 440, 459}, {79, 520}, 160, {160, 160, 200, 200},
                                   96, 100, 138, 417, 459, 421, 160};
  switch (size) {
    case BoardSize::Medium: return kMedium;
    case BoardSize::Small: return kSmall;
    case BoardSize::Big: break;
  }
  return kBig;
}

// One slot per wall niche: the icon's y and the lid's two y values, from the top.
struct SlotYs {
  double icon;
  double lidTop;
  double lidBottom;
};

constexpr std::array<SlotYs, 4> kBigSlotYs = {{{141, 143, 181}, {221, 224, 259}, {301, 305, 339}, {380, 385, 419}}};
constexpr std::array<SlotYs, 3> kSmallSlotYs = {{{181, 183, 221}, {261, 264, 299}, {341, 345, 379}}};

std::vector<CSlotLidPlace> SlotLids(BoardSize size, const SizeTable& table) {
  std::vector<SlotYs> ys;
  if (size == BoardSize::Small) {
    ys.assign(kSmallSlotYs.begin(), kSmallSlotYs.end());
  } else {
    ys.assign(kBigSlotYs.begin(), kBigSlotYs.end());
  }
  std::vector<CSlotLidPlace> lids;
  int32_t number = 1;
  for (const SlotYs& slot : ys) {
    lids.push_back({number++, At(table.leftLidOuter, slot.lidTop), At(table.leftLidInner, slot.lidBottom),
                    At(table.leftIconX, slot.icon)});
  }
  for (const SlotYs& slot : ys) {
    lids.push_back({number++, At(table.rightLidOuter, slot.lidTop), At(table.rightLidInner, slot.lidBottom),
                    At(table.rightIconX, slot.icon)});
  }
  return lids;
}

}  // namespace

CBoardGeometry MakeBoardGeometry(BoardSize size, bool isFinalLevel) {
  const SizeTable& table = TableOf(size);
  CBoardGeometry geometry;
  geometry.walls.push_back(WallChain(table.xs.left, table.xs.leftBulge, table.ys));
  geometry.walls.push_back(WallChain(table.xs.right, table.xs.rightBulge, table.ys));
  geometry.walls.push_back({At(table.xs.right, table.ys.bottom), At(table.xs.left, table.ys.bottom)});

  for (int32_t point = 0; point < SpawnPointCount(size); ++point) {
    geometry.spawnPoints.push_back(At(table.firstSpawnX + kCell * point, 40.0));
  }

  // Lines are counted down the field; even lines hold one brick more than odd lines and sit half a
  // cell further left and up.
  constexpr int32_t kMostLines = 9;
  for (const bool even : {true, false}) {
    for (int32_t line = even ? 0 : 1; line < kMostLines; line += 2) {
      const int32_t row = line / 2;
      const double x0 = even ? table.grid.evenX : table.grid.oddX;
      const double y0 = even ? table.grid.evenY : table.grid.oddY;
      for (int32_t column = 0; column < BrickColumns(size, line, isFinalLevel); ++column) {
        geometry.bricks.push_back({column, line, At(x0 + kCell * column, y0 + kCell * row)});
      }
    }
  }

  geometry.slotLids = SlotLids(size, table);

  const bool small = size == BoardSize::Small;
  geometry.basketRow.left = kFieldOrigin.x + table.basketLeft;
  geometry.basketRow.judgeLine = kFieldOrigin.y + (small ? 460.0 : 500.0);
  geometry.basketRow.top = kFieldOrigin.y + (small ? 439.0 : 479.0);
  geometry.basketRow.bottom = kFieldOrigin.y + (small ? 520.0 : 560.0);
  return geometry;
}
