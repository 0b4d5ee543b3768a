#pragma once

#include <cstdint>

#include "game/players/Awards.h"

class CProfileManager;

// A won adventure level, as the current player's profile keeps it.
struct CWonLevel {
  int32_t levelNumber = 0;
  int32_t score = 0;
  bool bossLevel = false;
  CLevelAwards awards;
};

// Stores a win for the current player. The level's earlier marks go first, so a replay replaces the
// earlier result whether it was better or worse; then the level is flagged and completed, and gets its
// medal, its score and the achievements. A boss level's win keeps no score: boss levels score nothing.
// A level outside the adventure stores nothing.
void RecordWin(CProfileManager& profiles, const CWonLevel& won);
