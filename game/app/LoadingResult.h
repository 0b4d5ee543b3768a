#pragma once

#include <cstdint>
#include <map>

// What the start-up loading work finds out for the rest of the run. The loading thread fills it
// alone; the main thread takes it over once the work is done, so neither reads what the other is
// still writing. The pictures themselves go to the image cache, which is made to be shared.
struct CLoadingResult {
  // Adventure levels with a boss, and which boss each has.
  std::map<int32_t, int32_t> bossNumberByLevel;
};
