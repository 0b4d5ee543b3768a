#include "game/board/BoardCounters.h"

#include <algorithm>
#include <limits>

bool CBoardCounters::AddPoints(int32_t points) {
  if (isBossLevel) return false;
  // A score at its top stays there rather than turning negative.
  const int64_t sum = static_cast<int64_t>(score) + points;
  score = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, 0), std::numeric_limits<int32_t>::max()));
  return true;
}
