/*
 * Writes the adventure and survival level XML. AddLevels runs each plan from AdventurePlans
 * through CheckPlan's design rules, writes it three times through LevelFile with the easy, normal
 * and hard Difficulty factors, and writes its intro dialog with the page texts registered in
 * GameTexts; AddSurvival then writes one stepped survival file per board size. Rule breaks are
 * reported through kit.Fail while writing goes on, and each file names the pictures and music it
 * uses through kit.Require.
 */
#include "tools/datakit/levels/LevelFiles.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/core/XmlWriter.h"
#include "tools/datakit/levels/LevelPlan.h"

namespace Datakit {

namespace {

// How a difficulty bends a level: more or fewer balls, a faster or slower pace, shorter or longer fuses.
struct Difficulty {
  // Appended to the file name; normal's is empty, so its file is the plain level_N.xml that
  // CheckPlan reports against.
  const char* suffix;
  // From balls to beeInterval, each value multiplies the plan's own value, e.g. balls 0.75 turns a
  // need of 8 into 6 on easy.
  double balls;
  double interval;
  double speed;
  double bossHp;
  double hazards;
  double beeInterval;
  // Fuses, fogTime, the freeze times and uleySpawn are absolute values written as they stand, not
  // factors of the plan.
  double fuseMin, fuseMax;
  double fogTime;
  double freezeMin, freezeMax;
  double uleySpawn;
};

// Positional initialisers follow the field order, so reordering the struct silently shifts every
// value.
constexpr Difficulty kEasy{"_easy", 0.75, 1.2, 0.9, 0.8, 0.67, 1.4, 3.0, 4.0, 3.5, 6, 10, 26};
constexpr Difficulty kNormal{"", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 2.0, 3.0, 4.5, 4, 8, 22};
constexpr Difficulty kHard{"_hard", 1.25, 0.85, 1.1, 1.2, 1.34, 0.8, 1.5, 2.5, 5.5, 3, 6, 18};

const char* BoardName(BoardSize size) {
  switch (size) {
    case BoardSize::Big: return "big";
    case BoardSize::Medium: return "medium";
    case BoardSize::Small: return "small";
  }
  return "big";
}

// Counts of 0 or below pass through unchanged, so "none" stays none; others round and keep at
// least `minimum`, e.g. snow 3 × 0.67 = 2.01 gives 2 on easy, 3 × 1.34 = 4.02 gives 4 on hard.
int Scaled(int count, double factor, int minimum) {
  if (count <= 0) return count;
  return std::max(minimum, static_cast<int>(std::lround(count * factor)));
}

// The carried keys a survival step reads as well: fuses of ice and fog balls, the fog's duration.
void SetFuseKeys(XmlElement& element, const Difficulty& d) {
  element.Set("snow_ball_time_min", d.fuseMin).Set("snow_ball_time_max", d.fuseMax);
  element.Set("fog_ball_time_min", d.fuseMin).Set("fog_ball_time_max", d.fuseMax);
  element.Set("fog_time", d.fogTime);
}

// Keys the game keeps from whatever level was read last: every adventure file states them all.
void SetProcessWideKeys(XmlElement& element, const Difficulty& d) {
  SetFuseKeys(element, d);
  element.Set("fog_change_spells_count", 8);
  element.Set("auto_freeze_time_min", d.freezeMin).Set("auto_freeze_time_max", d.freezeMax);
}

void AddSlots(XmlElement& root, const std::vector<std::string>& slots) {
  XmlElement& list = root.AddChild("BonusSlots");
  for (const std::string& spell : slots) list.AddChild("s").Set("name", spell);
}

void AddLocks(XmlElement& root, const std::vector<std::pair<int, int>>& locked) {
  if (locked.empty()) return;
  XmlElement& list = root.AddChild("LockedBricks");
  for (const auto& [column, line] : locked) list.AddChild("l").Set("x", column).Set("y", line);
}

void AddFrozenLines(XmlElement& root, const std::vector<int>& lines) {
  if (lines.empty()) return;
  XmlElement& element = root.AddChild("frozen_lines");
  // Keys l1, l2, … follow the list order, e.g. lines {4} give l1 = 4.
  for (size_t i = 0; i < lines.size(); ++i) element.Set("l" + std::to_string(i + 1), lines[i]);
}

std::string IntroDialogPath(int number) { return "data/dialogs/dialog_level_" + std::to_string(number) + ".xml"; }

std::string LevelFile(Kit& kit, const LevelPlan& plan, const Difficulty& d) {
  const std::string file = "data/levels/level_" + std::to_string(plan.number) + d.suffix + ".xml";
  XmlElement root("level");
  root.Set("board_size", BoardName(plan.size)).Set("survive", 0);
  root.Set("background", plan.background).Set("music", plan.music);
  kit.Require("images/mainmenu/menuparts/" + plan.background + ".png", file);
  kit.Require(plan.music, file);
  // A plan interval of 3.0 becomes 3.6 on easy, 3.0 on normal and 2.55 on hard.
  root.Set("time_between_balls", plan.timeBetweenBalls * d.interval);
  root.Set("speed_multipler", plan.speed * d.speed);
  if (plan.number == 1) {
    // The tutorial's last stage, collecting coins for a life, runs a little quicker.
    root.Set("time_between_balls_then_collect_coins", 2.0 * d.interval);
    root.Set("speed_multipler_then_collect_coins", 1.0 * d.speed);
  }
  root.Set("bonus_count", plan.coins);
  root.Set("snow_balls_count", Scaled(plan.snow, d.hazards, 1)).Set("snow_ball_count_one_time", plan.snowAtOnce);
  root.Set("fog_balls_count", Scaled(plan.fog, d.hazards, 1));
  root.Set("key_count", plan.keys);
  root.Set("magnete_ball_every_n_balls", plan.magnetEvery);
  // A plan without bees keeps -1 in every difficulty rather than being scaled into another
  // negative value.
  root.Set("fly_bee_spawn_time", plan.beeSpawnTime > 0 ? plan.beeSpawnTime * d.beeInterval : -1.0);
  root.Set("fly_bee_count_one_time", plan.beesAtOnce).Set("fly_bee_count_one_time_prob", 50.0);
  SetProcessWideKeys(root, d);
  if (!plan.spellAfterKey.empty()) root.Set("spell_name_after_key", plan.spellAfterKey);
  if (!plan.introPages.empty()) root.Set("start_dialog", IntroDialogPath(plan.number));
  if (plan.boss) {
    const BossPlan& boss = *plan.boss;
    // Boss 7 takes 175, boss 1 160, the others 90; the right corner subtracts that width, e.g.
    // boss 2 on the big board gives 600 - 90 = 510.
    const int width = boss.number == 7 ? 175 : boss.number == 1 ? 160 : 90;
    const int left = plan.size == BoardSize::Big ? 200 : 240;
    const int right = (plan.size == BoardSize::Big ? 600 : 560) - width;
    root.Set("boss_level", 1).Set("boss_number", boss.number);
    // Rounded to a whole number: 10 × 0.8 = 8 on easy, 14 × 1.2 = 16.8 gives 17 on hard.
    root.Set("boss_hp", std::round(boss.hp * d.bossHp));
    // A tougher guardian gets a supply that grows with it.
    root.Set("balls_in_boss_level", static_cast<int>(std::lround(boss.balls * std::max(1.0, d.bossHp))));
    root.Set("bomb_ball_count_one_time", 1);
    root.Set("boss_pos_y", boss.posY).Set("boss_speed_mult", 1.0).Set("boss_move_speed_mult", d.speed);
    root.Set("boss_left_corner", left).Set("boss_right_corner", right);
    // Divided by the speed factor, so a faster difficulty casts sooner: 25 / 1.1 ≈ 22.7 on hard.
    root.Set("boss_time_between_spells", boss.timeBetweenSpells / d.speed);
    // Carried like the keys above, but read only where the bee keeper is the guardian.
    if (boss.number == 1) root.Set("boss_uley_spawn_time", d.uleySpawn);
  } else {
    XmlElement& need = root.AddChild("NeedBalls");
    static constexpr const char* kColours[] = {"red", "green", "blue", "yellow"};
    for (size_t c = 0; c < 4; ++c) {
      // Each wanted count scales with the difficulty but never drops below 2; colours at 0 get no
      // entry at all.
      if (plan.need[c] > 0) need.AddChild("b").Set("color", kColours[c]).Set("count", Scaled(plan.need[c], d.balls, 2));
    }
  }
  AddLocks(root, plan.locked);
  AddSlots(root, plan.slots);
  AddFrozenLines(root, plan.frozenLines);
  return root.Document();
}

// The design rules a level must keep for the game to be winnable and to look right.
void CheckPlan(Kit& kit, const LevelPlan& plan) {
  const std::string file = "data/levels/level_" + std::to_string(plan.number) + ".xml";
  const int colours = static_cast<int>(std::count_if(plan.need.begin(), plan.need.end(), [](int n) { return n > 0; }));
  if (!plan.boss && colours == 0) kit.Fail(file, "a level without wanted balls can never be won");
  if (plan.size != BoardSize::Big && colours > 3) kit.Fail(file, "only three baskets fit this board");
  if (plan.number == 1 && plan.size == BoardSize::Medium) kit.Fail(file, "the first tip's brick is missing on a medium board");
  // Every slot must be named, "empty" included, so the list's length must match the board's count.
  if (static_cast<int>(plan.slots.size()) != SlotCount(plan.size)) kit.Fail(file, "wrong number of bonus slots");
  for (const auto& [column, line] : plan.locked) {
    if (!BrickExists(plan.size, plan.number, column, line)) {
      kit.Fail(file, "locks a brick that does not exist: " + std::to_string(column) + "," + std::to_string(line));
    }
  }
  // Locks count as openable when the level has key balls or some slot holds the key spell; either
  // is enough.
  if (!plan.locked.empty() && plan.keys <= 0 &&
      std::find(plan.slots.begin(), plan.slots.end(), "key") == plan.slots.end()) {
    kit.Fail(file, "has locks but no way to open them");
  }
  for (const int line : plan.frozenLines) {
    // Column 0 exists on any line that exists, so probing it tests the line itself.
    if (!BrickExists(plan.size, plan.number, 0, line)) kit.Fail(file, "freezes a line that does not exist");
  }
  // At least two bombs per point of strength, judged on the plan's own values before any
  // difficulty factor: hp 10 needs 20 balls.
  if (plan.boss && plan.boss->balls < 2 * plan.boss->hp) kit.Fail(file, "too few bombs for the guardian's strength");
  if (plan.boss && plan.boss->number == 4 && std::find(plan.slots.begin(), plan.slots.end(), "key") == plan.slots.end()) {
    kit.Fail(file, "the sorcerer needs a key spell to move");
  }
}

XmlElement SurvivalStep(int step, int points, double interval, double speed, int coinRate, int snowRate, int fogRate,
                        double beeTime) {
  // Zero-padded to two digits: step_01 to step_12.
  XmlElement element("step_" + std::string(step < 10 ? "0" : "") + std::to_string(step));
  element.Set("points", points);
  if (step == 1) element.Set("music", "music/play_01.ogg");
  if (step == 6) element.Set("music", "music/play_03.ogg");
  element.Set("speed_multipler", speed).Set("time_between_balls", interval);
  element.Set("need_fog_ball", 0);
  element.Set("bonus_balls_rate", coinRate).Set("snow_balls_rate", snowRate).Set("fog_balls_rate", fogRate);
  element.Set("snow_ball_count_one_time", step >= 8 ? 2 : 1);
  element.Set("fly_bee_spawn_time", beeTime).Set("fly_bee_count_one_time", 2).Set("fly_bee_count_one_time_prob", 30.0);
  // The survival reader takes no other carried key, neither here nor on the root.
  SetFuseKeys(element, kNormal);
  return element;
}

void AddSurvival(Kit& kit, BoardSize size) {
  XmlElement root("survival");
  root.Set("survive", 1).Set("board_size", BoardName(size));
  const std::string file = std::string("data/levels/survival_") + BoardName(size) + ".xml";
  const char* background = size == BoardSize::Small    ? "background_01"
                           : size == BoardSize::Medium ? "background_02"
                                                       : "background_03";
  root.Set("background", background);
  kit.Require(std::string("images/mainmenu/menuparts/") + background + ".png", file);
  // Slots start empty and four get fixed spells: the first two and the two from the middle, e.g. 8
  // slots fill 0, 1, 4 and 5; 6 slots fill 0, 1, 3 and 4.
  std::vector<std::string> slots(static_cast<size_t>(SlotCount(size)), "empty");
  slots[0] = "slowmo";
  slots[1] = "hammer";
  slots[slots.size() / 2] = "revert_time";
  slots[slots.size() / 2 + 1] = "change_basket";
  AddSlots(root, slots);
  // Each step raises the pace a little and lets in one more kind of trouble.
  const int stepCount = 12;
  for (int step = 1; step <= stepCount; ++step) {
    // Points are 150 times the step's triangular number: 150, 450, 900, up to 11700 at step 12.
    const int points = 150 * step * (step + 1) / 2;
    // Interval falls 0.16 per step and speed rises 0.035 per step: step 12 gets 1.44 and 1.335, so
    // neither bound is reached by the twelve steps.
    const double interval = std::max(1.4, 3.2 - 0.16 * (step - 1));
    const double speed = std::min(1.35, 0.95 + 0.035 * (step - 1));
    // Snow starts at step 3 with rate 21, down to 12 at step 12; fog starts at step 5 with 25,
    // down to 18; bees at step 7 with 13, down to 9. Before its step each uses 1000, 10000 or -1.
    const int snowRate = step >= 3 ? std::max(8, 24 - step) : 1000;
    const int fogRate = step >= 5 ? std::max(10, 30 - step) : 10000;
    const double beeTime = step >= 7 ? std::max(9.0, 20.0 - step) : -1.0;
    // The coin rate is 12 on every step.
    root.Add(SurvivalStep(step, points, interval, speed, 12, snowRate, fogRate, beeTime));
  }
  kit.AddText(file, root.Document());
}

}  // namespace

void AddLevels(Kit& kit, GameTexts& texts) {
  for (const LevelPlan& plan : AdventurePlans()) {
    CheckPlan(kit, plan);
    const std::string base = "data/levels/level_" + std::to_string(plan.number);
    // The plan has already been checked, but a failed rule does not stop its three files from
    // being written.
    for (const Difficulty* d : {&kEasy, &kNormal, &kHard}) kit.AddText(base + d->suffix + ".xml", LevelFile(kit, plan, *d));
    if (plan.introPages.empty()) continue;
    XmlElement dialog("dialog");
    dialog.Set("big_dialog", 1);
    // The dialog stores what AddDataText returns for each page, not the page text itself.
    for (const std::string& page : plan.introPages) dialog.AddChild("p").Set("text", texts.AddDataText(page));
    kit.AddText(IntroDialogPath(plan.number), dialog.Document());
  }
  // Checked after the loop, so the levels that exist are still written when the count is wrong.
  if (AdventurePlans().size() != 35) kit.Fail("data/levels", "the adventure must have 35 levels");
  for (const BoardSize size : {BoardSize::Small, BoardSize::Medium, BoardSize::Big}) AddSurvival(kit, size);
}

}  // namespace Datakit
