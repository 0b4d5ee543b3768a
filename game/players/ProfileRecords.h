#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

// One survival result. Tables are filled up with entries of score 0, which any positive score displaces.
struct CBestResult {
  int32_t score = 0;
  int32_t seconds = 0;
  std::u16string name = u"empty";

  bool operator==(const CBestResult&) const = default;
};

// One finished adventure in the hall of fame.
struct CHallOfFameEntry {
  int32_t scores = 0;  // the sum of the player's level scores
  std::u16string name = u"empty";
  int32_t gold = 0;  // levels won with each level medal
  int32_t silver = 0;
  int32_t bronze = 0;

  bool operator==(const CHallOfFameEntry&) const = default;
};

struct CPlayerProfile {
  int32_t difficulty = 1;  // 0..2, chosen in the main menu
  std::u16string name;
  int32_t timeToBoss = 0;
  int32_t level = 1;  // the first level not yet completed; every level up to it is open
  // Level key to the marks earned there ("level_complete_flag", level medals, award ids).
  std::map<std::string, std::set<std::string>> medals;
  // Level key to the score of the last won attempt.
  std::map<std::string, int32_t> levelScores;

  bool operator==(const CPlayerProfile&) const = default;
};

// The key of a level in the marks and scores: its number in decimal. "-1" holds marks of the whole player.
std::string LevelKey(int32_t level);
