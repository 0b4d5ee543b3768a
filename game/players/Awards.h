#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a won level counted, as far as the awards care.
struct CLevelStatistics {
  int32_t lives = 0;  // left when the level was won
  int32_t iceHits = 0;
  int32_t beesHit = 0;
  int32_t coinsCollected = 0;
  int32_t locksAtStart = 0;
  int32_t locksStillLocked = 0;  // at the end of the level
  int32_t spellsUsed = 0;
  bool bossLevel = false;
  bool survival = false;
};

// The awards a won level earned. Each family gives at most its highest grade.
struct CLevelAwards {
  // Gold, silver or bronze by the lives left; empty when none was left.
  std::string levelMedal;
  // In the order the win shows them: ice lord, bees hunter, rich man, unlocker, spell master.
  std::vector<std::string> achievements;

  // The level medal first, then the achievements: the order of the icons in the win dialog.
  std::vector<std::string> InOrder() const;
};

// Boss levels and survival runs earn nothing; the unlocker is only for levels that had a lock.
CLevelAwards DecideAwards(const CLevelStatistics& statistics);

// The picture of an award: "images/hud/awards/" followed by its id; empty for an id that names none.
std::string GetAwardImage(std::string_view id);
// The game text that describes an award; 0 for an id that names none.
int32_t GetAwardTextId(std::string_view id);
