#pragma once

#include <cstdint>

// The three board sizes; the level file's "board_size" picks one.
enum class BoardSize { Big = 0, Medium = 1, Small = 2 };

// The grid of bricks, spawn points and bonus slots each board size has, as far as level files
// address it. Bricks sit in lines: even lines hold one brick more than odd ones. On the big board of
// the last level the two bottom lines are left out to make room for the finale.
int BrickColumns(BoardSize size, int line, bool isFinalLevel);
bool HasBrick(BoardSize size, int column, int line, bool isFinalLevel);
int SpawnPointCount(BoardSize size);
int BonusSlotCount(BoardSize size);
// "small", "medium" or "big", as level files and the survival tables name them.
const char* BoardSizeName(BoardSize size);

// The number of the last adventure level.
inline constexpr int32_t kFinalLevelNumber = 35;
