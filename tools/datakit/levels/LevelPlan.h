#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Datakit {

enum class BoardSize { Big, Medium, Small };

struct BossPlan {
  int number = 2;
  double hp = 10;
  int balls = 30;
  int posY = 441;
  double timeBetweenSpells = 25;
};

// One adventure level as designed; the three difficulty files are derived from it.
struct LevelPlan {
  int number = 0;
  BoardSize size = BoardSize::Big;
  std::string background = "background_01";
  std::string music = "music/play_01.ogg";
  // Balls wanted per colour: red, green, blue, yellow (at most three colours off the big board).
  std::array<int, 4> need = {0, 0, 0, 0};
  double timeBetweenBalls = 3.0;
  double speed = 1.0;
  int coins = 6;
  int snow = 0;
  int snowAtOnce = 1;
  int fog = 0;
  int keys = 0;
  int magnetEvery = -1;
  double beeSpawnTime = -1;
  int beesAtOnce = 1;
  // Locked bricks as (column within the line, line).
  std::vector<std::pair<int, int>> locked;
  std::vector<int> frozenLines;
  // Spell ids of the bonus slots, left wall top to bottom, then right; "empty" for none.
  std::vector<std::string> slots;
  std::string spellAfterKey;
  std::optional<BossPlan> boss;
  // Pages of the dialog shown when the level opens; none for no dialog.
  std::vector<std::string> introPages;
};

// Levels 1..35, in order.
const std::vector<LevelPlan>& AdventurePlans();

int SlotCount(BoardSize size);
// Whether the board has a brick at (column, line); level 35 loses lines 7 and 8 of the big board.
bool BrickExists(BoardSize size, int levelNumber, int column, int line);

}  // namespace Datakit
