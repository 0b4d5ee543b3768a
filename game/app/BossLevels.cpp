/*
 * Holds the boss levels and their boss numbers, filled after loading.
 */
#include "game/app/BossLevels.h"

std::set<int32_t> gBossLevels;
std::map<int32_t, int32_t> gBossNumberByLevel;
