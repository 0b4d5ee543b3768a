/*
 * Turns what a won level counted into award ids, and maps award ids to their pictures and game
 * texts. Counted awards share one threshold rule through CCountedFamily and GradeOf, while the
 * unlocker is judged by the share of locks still locked. DecideAwards gathers the grades into
 * CLevelAwards in a fixed order. GetAwardImage and GetAwardTextId both search kAwardTexts, so only
 * the ids listed there get a picture or a text.
 */
#include "game/players/Awards.h"

#include <algorithm>
#include <array>

namespace {

// A family of awards earned by counting something during the level; at least `from` earns the grade.
struct CCountedFamily {
  const char* gold;
  const char* silver;
  const char* bronze;
  // GradeOf checks gold first, then silver, then bronze, so a count that passes several thresholds
  // earns only the highest grade.
  int32_t goldFrom;
  int32_t silverFrom;
  int32_t bronzeFrom;
};

// With 12 ice hits, 12 is below 15 but at least 10, so the grade is silver; with 4 hits the grade
// is none.
constexpr CCountedFamily kIceLord{
    "award_ice_lord_gold", "award_ice_lord_silver", "award_ice_lord_bronze", 15, 10, 5};
constexpr CCountedFamily kBeesHunter{
    "award_bees_hunter_gold", "award_bees_hunter_silver", "award_bees_hunter_bronze", 10, 7, 4};
constexpr CCountedFamily kRichMan{
    "award_rich_man_gold", "award_rich_man_silver", "award_rich_man_bronze", 5, 3, 1};
constexpr CCountedFamily kSpellMaster{
    "award_spell_master_gold", "award_spell_master_silver", "award_spell_master_bronze", 7, 5, 3};
// The level medal counts the lives left.
constexpr CCountedFamily kLevelMedal{"award_level_gold", "award_level_silver", "award_level_bronze", 3, 2, 1};

// One row of the lookup that both GetAwardImage and GetAwardTextId depend on; an id missing here
// has neither a picture nor a text.
struct CAwardText {
  std::string_view id;
  int32_t textId;
};

// Every award that has a picture and a description; the life keeper's is never earned.
constexpr std::array<CAwardText, 19> kAwardTexts{{
    {"award_life_keeper_gold", 1030},    {"award_level_gold", 1031},
    {"award_level_bronze", 1032},        {"award_level_silver", 1033},
    {"award_spell_master_gold", 1034},   {"award_spell_master_silver", 1035},
    {"award_spell_master_bronze", 1036}, {"award_bees_hunter_gold", 1037},
    {"award_bees_hunter_silver", 1038},  {"award_bees_hunter_bronze", 1039},
    {"award_unlocker_gold", 1040},       {"award_rich_man_gold", 1041},
    {"award_rich_man_silver", 1042},     {"award_rich_man_bronze", 1043},
    {"award_ice_lord_gold", 1044},       {"award_ice_lord_silver", 1045},
    {"award_ice_lord_bronze", 1046},     {"award_unlocker_silver", 1047},
    {"award_unlocker_bronze", 1048},
}};

// The id is appended directly, so the folder keeps its trailing slash.
constexpr const char* kAwardImageFolder = "images/hud/awards/";

// Returns null below bronzeFrom, and DecideAwards skips null grades. For rich man, 2 coins is
// below 3 but at least 1, so the grade is bronze.
const char* GradeOf(const CCountedFamily& family, int32_t count) {
  if (count >= family.goldFrom) return family.gold;
  if (count >= family.silverFrom) return family.silver;
  if (count >= family.bronzeFrom) return family.bronze;
  return nullptr;
}

// Judged by the share of the level's locks still locked: none, at most half, or not all of them.
const char* UnlockerGrade(int32_t locksAtStart, int32_t stillLocked) {
  // A level without locks gets no unlocker grade at all, not even gold.
  if (locksAtStart <= 0) return nullptr;
  if (stillLocked <= 0) return "award_unlocker_gold";
  // With 5 locks at the start: 0 still locked gives gold, 2 gives silver (4 ≤ 5), 3 gives bronze
  // (6 > 5 but 3 < 5), and 5 gives none. The 64-bit product cannot overflow for any int32 count.
  if (2 * static_cast<int64_t>(stillLocked) <= locksAtStart) return "award_unlocker_silver";
  if (stillLocked < locksAtStart) return "award_unlocker_bronze";
  return nullptr;
}

// A linear search over the 19 rows; the pointer refers to the static table, so it stays valid for
// the whole run.
const CAwardText* FindAward(std::string_view id) {
  const auto found = std::find_if(kAwardTexts.begin(), kAwardTexts.end(),
                                  [id](const CAwardText& award) { return award.id == id; });
  return found != kAwardTexts.end() ? &*found : nullptr;
}

}  // namespace

// An empty level medal is left out, so the list only ever holds real ids.
std::vector<std::string> CLevelAwards::InOrder() const {
  std::vector<std::string> all;
  if (!levelMedal.empty()) all.push_back(levelMedal);
  all.insert(all.end(), achievements.begin(), achievements.end());
  return all;
}

CLevelAwards DecideAwards(const CLevelStatistics& statistics) {
  CLevelAwards awards;
  // Returns empty awards: no level medal and no achievements.
  if (statistics.bossLevel || statistics.survival) return awards;
  if (const char* medal = GradeOf(kLevelMedal, statistics.lives)) awards.levelMedal = medal;
  // The order of this array sets the order of the achievements, which the header promises to the
  // win display.
  const std::array<const char*, 5> grades{
      GradeOf(kIceLord, statistics.iceHits),
      GradeOf(kBeesHunter, statistics.beesHit),
      GradeOf(kRichMan, statistics.coinsCollected),
      UnlockerGrade(statistics.locksAtStart, statistics.locksStillLocked),
      GradeOf(kSpellMaster, statistics.spellsUsed),
  };
  for (const char* grade : grades) {
    if (grade != nullptr) awards.achievements.emplace_back(grade);
  }
  return awards;
}

std::string GetAwardImage(std::string_view id) {
  // An unknown id gives an empty string rather than a path to a picture that does not exist.
  if (FindAward(id) == nullptr) return {};
  return kAwardImageFolder + std::string(id);
}

int32_t GetAwardTextId(std::string_view id) {
  const CAwardText* award = FindAward(id);
  return award != nullptr ? award->textId : 0;
}
