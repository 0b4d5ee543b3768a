/*
 * Gives the brick grid and the spawn and bonus slot counts for each board size. In the grid, even
 * lines hold evenLineColumns bricks and odd lines one fewer.
 */
#include "game/data/BoardLayout.h"

namespace {

struct Grid {
  int lines;
  int evenLineColumns;
};

Grid GridOf(BoardSize size) {
  switch (size) {
    case BoardSize::Big:
      return {9, 5};
    case BoardSize::Medium:
      return {9, 4};
    case BoardSize::Small:
      return {7, 4};
  }
  // A value outside the listed sizes gets an empty grid, so no line has bricks.
  return {0, 0};
}

}  // namespace

int BrickColumns(BoardSize size, int line, bool isFinalLevel) {
  const Grid grid = GridOf(size);
  const int lines = (size == BoardSize::Big && isFinalLevel) ? grid.lines - 2 : grid.lines;
  if (line < 0 || line >= lines) return 0;
  return line % 2 == 0 ? grid.evenLineColumns : grid.evenLineColumns - 1;
}

bool HasBrick(BoardSize size, int column, int line, bool isFinalLevel) {
  return column >= 0 && column < BrickColumns(size, line, isFinalLevel);
}

int SpawnPointCount(BoardSize size) { return size == BoardSize::Big ? 5 : 4; }

int BonusSlotCount(BoardSize size) { return size == BoardSize::Small ? 6 : 8; }

const char* BoardSizeName(BoardSize size) {
  switch (size) {
    case BoardSize::Small:
      return "small";
    case BoardSize::Medium:
      return "medium";
    case BoardSize::Big:
      break;
  }
  // Big, and any value outside the listed sizes, gives "big".
  return "big";
}
