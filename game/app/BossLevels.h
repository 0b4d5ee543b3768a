#pragma once

#include <cstdint>
#include <map>
#include <set>

// Adventure levels with a boss, and which boss each has: found by the loading work, filled in on the
// main thread once that work is done.
extern std::set<int32_t> gBossLevels;
extern std::map<int32_t, int32_t> gBossNumberByLevel;
