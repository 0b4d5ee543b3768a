/*
 * Checks DecideAwards on a table of level statistics: each family of counts earns at most one
 * grade by thresholds shown in the cases, boss and survival levels earn nothing, and InOrder lists
 * the level medal first and then the achievements in a fixed family order. Further tests check
 * that every award earnable from the table maps to a picture path under images/hud/awards and a
 * text id of its own through GetAwardImage and GetAwardTextId, that some ids map to given text
 * numbers, and that ids which are not awards get an empty path and 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/players/Awards.h"

namespace {

using Ids = std::vector<std::string>;

// A label for failure messages, the statistics with unset fields left at their defaults, and the
// awards expected from InOrder in that order.
struct AwardCase {
  const char* label;
  CLevelStatistics statistics;
  Ids awards;
};

// Without a life left the level earns no medal, which keeps each case down to the family it is about.
const AwardCase kCases[] = {
    {"nothing counted", {}, {}},
    {"three lives", {.lives = 3}, {"award_level_gold"}},
    {"a life gained over three", {.lives = 5}, {"award_level_gold"}},
    {"two lives", {.lives = 2}, {"award_level_silver"}},
    {"one life", {.lives = 1}, {"award_level_bronze"}},

    {"15 ice hits", {.iceHits = 15}, {"award_ice_lord_gold"}},
    {"14 ice hits", {.iceHits = 14}, {"award_ice_lord_silver"}},
    {"10 ice hits", {.iceHits = 10}, {"award_ice_lord_silver"}},
    {"9 ice hits", {.iceHits = 9}, {"award_ice_lord_bronze"}},
    {"5 ice hits", {.iceHits = 5}, {"award_ice_lord_bronze"}},
    {"4 ice hits", {.iceHits = 4}, {}},

    {"10 bees", {.beesHit = 10}, {"award_bees_hunter_gold"}},
    {"9 bees", {.beesHit = 9}, {"award_bees_hunter_silver"}},
    {"7 bees", {.beesHit = 7}, {"award_bees_hunter_silver"}},
    {"6 bees", {.beesHit = 6}, {"award_bees_hunter_bronze"}},
    {"4 bees", {.beesHit = 4}, {"award_bees_hunter_bronze"}},
    {"3 bees", {.beesHit = 3}, {}},

    {"5 coins", {.coinsCollected = 5}, {"award_rich_man_gold"}},
    {"4 coins", {.coinsCollected = 4}, {"award_rich_man_silver"}},
    {"3 coins", {.coinsCollected = 3}, {"award_rich_man_silver"}},
    {"2 coins", {.coinsCollected = 2}, {"award_rich_man_bronze"}},
    {"1 coin", {.coinsCollected = 1}, {"award_rich_man_bronze"}},

    {"7 spells", {.spellsUsed = 7}, {"award_spell_master_gold"}},
    {"6 spells", {.spellsUsed = 6}, {"award_spell_master_silver"}},
    {"5 spells", {.spellsUsed = 5}, {"award_spell_master_silver"}},
    {"4 spells", {.spellsUsed = 4}, {"award_spell_master_bronze"}},
    {"3 spells", {.spellsUsed = 3}, {"award_spell_master_bronze"}},
    {"2 spells", {.spellsUsed = 2}, {}},

    {"4 locks, all opened", {.locksAtStart = 4, .locksStillLocked = 0}, {"award_unlocker_gold"}},
    {"4 locks, 1 left locked", {.locksAtStart = 4, .locksStillLocked = 1}, {"award_unlocker_silver"}},
    {"4 locks, 2 left locked", {.locksAtStart = 4, .locksStillLocked = 2}, {"award_unlocker_silver"}},
    {"4 locks, 3 left locked", {.locksAtStart = 4, .locksStillLocked = 3}, {"award_unlocker_bronze"}},
    {"4 locks, all left locked", {.locksAtStart = 4, .locksStillLocked = 4}, {}},
    {"3 locks, 2 left locked", {.locksAtStart = 3, .locksStillLocked = 2}, {"award_unlocker_bronze"}},
    {"1 lock, opened", {.locksAtStart = 1, .locksStillLocked = 0}, {"award_unlocker_gold"}},
    {"no locks", {.locksAtStart = 0, .locksStillLocked = 0}, {}},

    {"every family, in the order the win shows them",
     {.lives = 2,
      .iceHits = 5,
      .beesHit = 7,
      .coinsCollected = 5,
      .locksAtStart = 2,
      .locksStillLocked = 1,
      .spellsUsed = 3},
     {"award_level_silver", "award_ice_lord_bronze", "award_bees_hunter_silver", "award_rich_man_gold",
      "award_unlocker_silver", "award_spell_master_bronze"}},
    {"a boss level",
     {.lives = 3,
      .iceHits = 20,
      .beesHit = 20,
      .coinsCollected = 9,
      .locksAtStart = 2,
      .spellsUsed = 9,
      .bossLevel = true},
     {}},
    {"a survival run",
     {.lives = 3,
      .iceHits = 20,
      .beesHit = 20,
      .coinsCollected = 9,
      .locksAtStart = 2,
      .spellsUsed = 9,
      .survival = true},
     {}},
};

}  // namespace

TEST(AwardsTest, EachFamilyGivesItsHighestGradeReached) {
  for (const AwardCase& test : kCases) {
    // The table's thresholds: ice 5, 10 and 15 hits; bees 4, 7 and 10; coins 1, 3 and 5; spells 3,
    // 5 and 7; with 4 locks, 0 left locked is gold, 1 or 2 silver, 3 bronze.
    const CLevelAwards decided = DecideAwards(test.statistics);
    EXPECT_EQ(decided.InOrder(), test.awards) << test.label;
    // The medal and the achievements stay apart for the win, which stores the score between them.
    const bool medalled = !test.awards.empty() && test.awards.front().starts_with("award_level_");
    EXPECT_EQ(decided.levelMedal, medalled ? test.awards.front() : std::string()) << test.label;
  }
}

TEST(AwardsTest, EveryAwardThatCanBeEarnedHasAPictureAndADescription) {
  std::set<std::string> earnable;
  for (const AwardCase& test : kCases) {
    // Gathers every id any case in the table earns.
    for (const std::string& id : DecideAwards(test.statistics).InOrder()) earnable.insert(id);
  }
  // Six families of three grades give 18; award_life_keeper_gold is never earned by these cases
  // and so is not counted.
  ASSERT_EQ(earnable.size(), 18u) << "six families of three grades";
  std::set<int32_t> texts;
  for (const std::string& id : earnable) {
    EXPECT_EQ(GetAwardImage(id), "images/hud/awards/" + id);
    // Distinct text ids are collected so the count below proves no two earnable awards share a
    // description.
    texts.insert(GetAwardTextId(id));
  }
  EXPECT_EQ(texts.size(), earnable.size()) << "each award has its own description";

  // The one award never earned still has its picture.
  EXPECT_EQ(GetAwardImage("award_life_keeper_gold"), "images/hud/awards/award_life_keeper_gold");
}

TEST(AwardsTest, DescriptionsFollowTheGameTexts) {
  struct TextCase {
    const char* id;
    int32_t textId;
  };
  // The texts do not run in the families' order: silver and bronze of the medal are swapped, and the
  // unlocker's lower grades come after the ice lord's.
  const TextCase cases[] = {
      {"award_life_keeper_gold", 1030}, {"award_level_gold", 1031},      {"award_level_bronze", 1032},
      {"award_level_silver", 1033},     {"award_unlocker_gold", 1040},   {"award_ice_lord_bronze", 1046},
      {"award_unlocker_silver", 1047},  {"award_unlocker_bronze", 1048}, {"award_spell_master_gold", 1034},
      {"award_bees_hunter_gold", 1037}, {"award_rich_man_bronze", 1043},
  };
  // These numbers do not follow the families' order, so each is checked one by one.
  for (const TextCase& test : cases) EXPECT_EQ(GetAwardTextId(test.id), test.textId) << test.id;
}

TEST(AwardsTest, MarksThatAreNoAwardHaveNeitherPictureNorText) {
  for (const char* id :
       {"level_complete_flag", "dialog_on_hall_of_fame", "award_level", "", "AWARD_LEVEL_GOLD"}) {
    EXPECT_EQ(GetAwardImage(id), "") << id;
    EXPECT_EQ(GetAwardTextId(id), 0) << id;
  }
}
