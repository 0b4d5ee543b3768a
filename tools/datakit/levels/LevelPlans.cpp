#include "tools/datakit/levels/LevelPlan.h"

namespace Datakit {

namespace {

using Slots = std::vector<std::string>;

LevelPlan Plan(int number, BoardSize size, std::array<int, 4> need, double interval, double speed) {
  LevelPlan plan;
  plan.number = number;
  plan.size = size;
  plan.need = need;
  plan.timeBetweenBalls = interval;
  plan.speed = speed;
  plan.slots.assign(static_cast<size_t>(SlotCount(size)), "empty");
  plan.background = number <= 12 ? "background_01" : number <= 24 ? "background_02" : "background_03";
  plan.music = number <= 12 ? "music/play_01.ogg" : number <= 24 ? "music/play_02.ogg" : "music/play_03.ogg";
  return plan;
}

LevelPlan BossLevel(int number, BoardSize size, BossPlan boss) {
  LevelPlan plan = Plan(number, size, {0, 0, 0, 0}, 2.6, 1.0);
  plan.boss = boss;
  plan.music = "music/boss.ogg";
  plan.coins = 4;
  return plan;
}

void SetSlots(LevelPlan& plan, const Slots& spells) {
  for (size_t i = 0; i < spells.size() && i < plan.slots.size(); ++i) plan.slots[i] = spells[i];
}

// The adventure teaches one thing at a time, then combines them, with a guardian every fifth level:
// 1-4 bricks, coins and spells on all three boards; 6 locks and keys; 7-9 snow and frozen lines;
// 11 fog; 12 bees; 13 magnets; from 14 on the features mix while the pace rises.
std::vector<LevelPlan> BuildPlans() {
  std::vector<LevelPlan> plans;
  const auto add = [&plans](LevelPlan plan) { plans.push_back(std::move(plan)); };

  LevelPlan level = Plan(1, BoardSize::Small, {4, 4, 4, 0}, 4.0, 0.85);
  level.coins = 4;
  add(level);

  level = Plan(2, BoardSize::Small, {5, 5, 5, 0}, 3.6, 0.9);
  SetSlots(level, {"slowmo", "empty", "empty", "empty", "collect_red", "empty"});
  add(level);

  level = Plan(3, BoardSize::Medium, {6, 6, 6, 0}, 3.4, 0.9);
  SetSlots(level, {"collect_blue", "empty", "slowmo", "empty", "empty", "collect_green", "empty", "empty"});
  level.introPages = {"A wider field today! There are still three baskets, so look closely at which colours "
                      "they want."};
  add(level);

  level = Plan(4, BoardSize::Big, {5, 5, 5, 5}, 3.2, 0.95);
  SetSlots(level, {"change_basket", "empty", "collect_yellow", "empty", "empty", "slowmo", "empty", "empty"});
  level.introPages = {"The great field has four baskets: red, green, blue and yellow.",
                      "The basket swap spell trades two baskets' places. Use it when a colour keeps "
                      "landing on the wrong side."};
  add(level);

  add(BossLevel(5, BoardSize::Big, {.number = 2, .hp = 10, .balls = 32}));
  plans.back().introPages = {"A guardian blocks the path! Drop the bombs on it until its strength runs out.",
                             "Mind the bombs you miss: when they are gone, the guardian wins."};
  SetSlots(plans.back(), {"freeze", "empty", "slowmoboss", "empty", "empty", "empty", "empty", "empty"});

  level = Plan(6, BoardSize::Big, {6, 6, 6, 6}, 3.1, 1.0);
  // Locks sit at the walls of the low lines: higher up, every tube's balls run into them before a
  // click can steer them past, and each lock box takes a life with every colour ball it meets.
  level.locked = {{0, 6}, {4, 8}};
  level.keys = 2;
  level.spellAfterKey = "hammer";
  SetSlots(level, {"key", "empty", "empty", "empty", "empty", "empty", "slowmo", "empty"});
  level.introPages = {"Some bricks are locked and will not turn.",
                      "Steer a key ball into a lock to open it, or catch the magic key spell and click a "
                      "locked brick."};
  add(level);

  level = Plan(7, BoardSize::Medium, {0, 7, 7, 7}, 3.0, 1.0);
  level.snow = 3;
  level.introPages = {"Snowballs! When their count runs out they burst and freeze the bricks around them.",
                      "Frozen bricks cannot turn until the ice cracks. Keep snowballs away from busy "
                      "paths."};
  add(level);

  level = Plan(8, BoardSize::Big, {6, 6, 6, 6}, 3.0, 1.0);
  level.snow = 4;
  SetSlots(level, {"empty", "hammer", "empty", "empty", "empty", "empty", "collect_green", "empty"});
  level.introPages = {"The ice hammer smashes ice and shakes the field. Click the spell, then the spot to "
                      "strike."};
  add(level);

  level = Plan(9, BoardSize::Small, {7, 0, 7, 7}, 3.0, 1.0);
  // One cold line: with two, too few bricks were free to turn for the balls crossing them.
  level.frozenLines = {4};
  SetSlots(level, {"hammer", "empty", "empty", "empty", "slowmo", "empty"});
  level.introPages = {"Cold wind blows across this field: whole lines of bricks freeze over and over."};
  add(level);

  add(BossLevel(10, BoardSize::Big, {.number = 1, .hp = 14, .balls = 40}));
  plans.back().introPages = {"The bee keeper rolls in with a hive on a cart. Its bees will try to steal your "
                             "balls: click them to shoo them away."};
  SetSlots(plans.back(), {"slowmoboss", "empty", "hammer", "empty", "empty", "freeze", "empty", "empty"});

  level = Plan(11, BoardSize::Medium, {8, 8, 0, 8}, 2.9, 1.0);
  level.fog = 3;
  SetSlots(level, {"empty", "collect_red", "empty", "empty", "empty", "empty", "revert_time", "empty"});
  level.introPages = {"Fog balls burst into a cloud that hides the field for a while, and it shuffles the "
                      "spells in the slots."};
  add(level);

  level = Plan(12, BoardSize::Big, {7, 7, 7, 7}, 2.9, 1.0);
  level.beeSpawnTime = 14;
  level.introPages = {"Bees! They grab a ball and fly off with it. Click a bee to make it drop its catch."};
  add(level);

  level = Plan(13, BoardSize::Small, {8, 8, 8, 0}, 2.8, 1.05);
  level.magnetEvery = 5;
  SetSlots(level, {"slowmo", "empty", "collect_blue", "empty", "empty", "empty"});
  level.introPages = {"Balls marked with a magnet sign pull the bricks they touch. Watch where they lean!"};
  add(level);

  level = Plan(14, BoardSize::Big, {8, 8, 8, 8}, 2.8, 1.05);
  level.locked = {{0, 6}, {4, 6}, {4, 8}};
  level.keys = 3;
  level.snow = 3;
  level.spellAfterKey = "collect_yellow";
  SetSlots(level, {"empty", "key", "empty", "empty", "empty", "hammer", "empty", "empty"});
  add(level);

  add(BossLevel(15, BoardSize::Big, {.number = 3, .hp = 16, .balls = 44}));
  plans.back().introPages = {"The great fish lives under this field. A strong current lifts the balls near "
                             "the bottom: time your drops."};
  SetSlots(plans.back(), {"slowmoboss", "empty", "freeze", "empty", "empty", "hammer", "empty", "empty"});

  level = Plan(16, BoardSize::Medium, {9, 9, 9, 0}, 2.7, 1.05);
  level.snow = 3;
  level.fog = 2;
  SetSlots(level, {"revert_time", "empty", "empty", "empty", "empty", "collect_green", "empty", "empty"});
  level.introPages = {"Rewind turns the clock back a little: the field returns to how it was moments ago."};
  add(level);

  // Level 12's pace and bees, with more balls to catch.
  level = Plan(17, BoardSize::Big, {8, 8, 8, 8}, 2.9, 1.05);
  level.background = "background_03";
  level.beeSpawnTime = 14;
  level.coins = 8;
  SetSlots(level, {"collect_red", "empty", "slowmo", "empty", "empty", "collect_blue", "empty", "empty"});
  add(level);

  level = Plan(18, BoardSize::Medium, {0, 9, 9, 9}, 2.6, 1.1);
  level.frozenLines = {5};
  level.snow = 3;
  SetSlots(level, {"hammer", "empty", "empty", "empty", "empty", "empty", "hammer", "empty"});
  add(level);

  level = Plan(19, BoardSize::Big, {9, 9, 9, 9}, 2.6, 1.1);
  // Every brick of the upper lines has a tube's balls running into it before they can be steered,
  // so the locks wait at the walls of the low lines.
  level.locked = {{0, 6}, {4, 8}};
  level.keys = 2;
  level.fog = 2;
  level.spellAfterKey = "slowmo";
  SetSlots(level, {"key", "empty", "empty", "empty", "empty", "empty", "key", "empty"});
  add(level);

  add(BossLevel(20, BoardSize::Medium, {.number = 5, .hp = 18, .balls = 50}));
  plans.back().introPages = {"The skeleton knight raises its shield now and then. Bombs bounce off it: wait "
                             "for the shield to drop."};
  SetSlots(plans.back(), {"slowmoboss", "empty", "freeze", "empty", "empty", "hammer", "empty", "empty"});

  level = Plan(21, BoardSize::Small, {9, 9, 0, 9}, 2.5, 1.1);
  level.magnetEvery = 4;
  level.snow = 4;
  level.snowAtOnce = 2;
  SetSlots(level, {"hammer", "empty", "empty", "collect_yellow", "empty", "empty"});
  add(level);

  level = Plan(22, BoardSize::Big, {9, 9, 9, 9}, 2.5, 1.1);
  level.beeSpawnTime = 11;
  level.beesAtOnce = 2;
  SetSlots(level, {"slowmo", "empty", "empty", "empty", "empty", "change_basket", "empty", "empty"});
  add(level);

  level = Plan(23, BoardSize::Medium, {10, 10, 10, 0}, 2.4, 1.1);
  level.fog = 4;
  SetSlots(level, {"revert_time", "empty", "collect_red", "empty", "empty", "empty", "empty", "slowmo"});
  add(level);

  level = Plan(24, BoardSize::Big, {9, 9, 9, 9}, 2.6, 1.15);
  level.locked = {{0, 6}, {4, 8}};
  // Snow, fog, bees and locks at once: a few more coins buy back the lives they cost.
  level.coins = 8;
  level.keys = 2;
  level.snow = 3;
  level.fog = 2;
  level.beeSpawnTime = 14;
  level.spellAfterKey = "collect_green";
  SetSlots(level, {"key", "empty", "hammer", "empty", "empty", "slowmo", "empty", "empty"});
  add(level);

  add(BossLevel(25, BoardSize::Small, {.number = 6, .hp = 18, .balls = 50, .posY = 401}));
  plans.back().introPages = {"The snowman shakes the whole field and rains snowballs from every tube. Keep "
                             "the hammer ready!"};
  SetSlots(plans.back(), {"hammer", "empty", "slowmoboss", "freeze", "empty", "hammer"});

  // Magnets lean the bricks on their own; a frozen line as well left no brick free to steer with.
  level = Plan(26, BoardSize::Big, {9, 9, 9, 9}, 2.5, 1.1);
  level.magnetEvery = 5;
  level.coins = 8;
  SetSlots(level, {"hammer", "empty", "empty", "collect_all", "empty", "empty", "slowmo", "empty"});
  add(level);

  level = Plan(27, BoardSize::Medium, {10, 0, 10, 10}, 2.5, 1.1);
  level.beeSpawnTime = 12;
  level.fog = 3;
  level.locked = {{0, 6}, {3, 8}};
  level.keys = 2;
  level.spellAfterKey = "revert_time";
  SetSlots(level, {"key", "empty", "empty", "empty", "empty", "collect_blue", "empty", "empty"});
  add(level);

  level = Plan(28, BoardSize::Small, {10, 10, 10, 0}, 2.2, 1.15);
  level.snow = 4;
  level.fog = 3;
  level.magnetEvery = 6;
  level.beeSpawnTime = 15;
  SetSlots(level, {"slowmo", "empty", "hammer", "revert_time", "empty", "empty"});
  add(level);

  // Two snowballs and two bees at a time need room between the balls.
  level = Plan(29, BoardSize::Big, {11, 11, 11, 11}, 2.6, 1.2);
  level.snow = 4;
  level.snowAtOnce = 2;
  level.fog = 3;
  level.beeSpawnTime = 12;
  level.beesAtOnce = 2;
  SetSlots(level, {"collect_red", "empty", "hammer", "empty", "empty", "change_basket", "empty", "slowmo"});
  add(level);

  add(BossLevel(30, BoardSize::Big, {.number = 4, .hp = 20, .balls = 56, .timeBetweenSpells = 22}));
  plans.back().introPages = {"The sorcerer vanishes and reappears, and steals the magic key from slot to "
                             "slot. Its fog hides the bottom of the field."};
  SetSlots(plans.back(), {"key", "empty", "slowmoboss", "empty", "empty", "freeze", "empty", "hammer"});

  // The medium board crowds quickly: locks low at the walls, no frozen line beside them.
  level = Plan(31, BoardSize::Medium, {9, 9, 9, 0}, 2.5, 1.1);
  level.locked = {{0, 6}, {3, 8}};
  level.keys = 2;
  level.coins = 8;
  level.spellAfterKey = "hammer";
  SetSlots(level, {"key", "empty", "empty", "slowmo", "empty", "empty", "collect_red", "empty"});
  add(level);

  level = Plan(32, BoardSize::Big, {11, 11, 11, 11}, 2.5, 1.2);
  level.fog = 4;
  level.magnetEvery = 5;
  level.beeSpawnTime = 11;
  SetSlots(level, {"revert_time", "empty", "collect_all", "empty", "empty", "slowmo", "empty", "empty"});
  add(level);

  level = Plan(33, BoardSize::Small, {12, 0, 12, 12}, 2.4, 1.25);
  level.snow = 5;
  level.snowAtOnce = 2;
  level.locked = {{0, 6}, {3, 6}};
  level.keys = 2;
  level.spellAfterKey = "collect_all";
  SetSlots(level, {"key", "hammer", "empty", "empty", "slowmo", "empty"});
  add(level);

  // Every trouble at once, so each comes a little less often: one bee at a time, a magnet every tenth
  // ball, no frozen line, and coins enough to win back what they cost.
  level = Plan(34, BoardSize::Big, {10, 10, 10, 10}, 2.6, 1.15);
  level.snow = 4;
  level.fog = 4;
  level.magnetEvery = 10;
  level.beeSpawnTime = 10;
  level.coins = 9;
  SetSlots(level, {"hammer", "empty", "slowmo", "empty", "empty", "revert_time", "empty", "collect_all"});
  add(level);

  // Boss 7 heals: every other ball of its supply is a health ball, so it gets a generous supply.
  add(BossLevel(35, BoardSize::Big, {.number = 7, .hp = 24, .balls = 72, .posY = 400}));
  SetSlots(plans.back(), {"slowmoboss", "empty", "freeze", "empty", "empty", "hammer", "empty", "slowmoboss"});
  return plans;
}

}  // namespace

const std::vector<LevelPlan>& AdventurePlans() {
  static const std::vector<LevelPlan> plans = BuildPlans();
  return plans;
}

int SlotCount(BoardSize size) { return size == BoardSize::Small ? 6 : 8; }

bool BrickExists(BoardSize size, int levelNumber, int column, int line) {
  if (column < 0 || line < 0) return false;
  const bool odd = line % 2 == 1;
  switch (size) {
    case BoardSize::Big:
      if (levelNumber == 35 && line >= 7) return false;
      return line <= 8 && column < (odd ? 4 : 5);
    case BoardSize::Medium: return line <= 8 && column < (odd ? 3 : 4);
    case BoardSize::Small: return line <= 6 && column < (odd ? 3 : 4);
  }
  return false;
}

}  // namespace Datakit
