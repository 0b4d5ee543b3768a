/*
 * Keeps the board's running numbers. CollectBall records a ball's count, scores it through
 * AddPoints and counts coins toward lives. LoseLife and LoseLastLife take lives in two stages.
 */
#include "game/board/BoardCounters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/entities/BallKind.h"

bool CBoardCounters::AddPoints(int32_t points) {
  // A boss level adds nothing and reports that the points did not count.
  if (isBossLevel) return false;
  // A score at its top stays there rather than turning negative.
  const int64_t sum = static_cast<int64_t>(score) + points;
  // The sum is clamped to 0..INT32_MAX, so negative points cannot push the score below 0.
  score =
      static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, 0), std::numeric_limits<int32_t>::max()));
  return true;
}

CCollectNews CBoardCounters::CollectBall(const std::string& kind, float multiplier, bool countTowardNeed) {
  const bool isCoin = kind == BallKind::kBonus;
  // Counting comes before scoring, so boss levels still count collected balls.
  if (countTowardNeed) ++collected[kind];
  CCollectNews news;
  // A multiplier that is no number scores as a plain ball.
  const double factor =
      std::isfinite(multiplier) ? std::clamp(static_cast<double>(multiplier), -1000.0, 1000.0) : 1.0;
  news.points = static_cast<int32_t>(std::lround((isCoin ? kCoinPoints : kColourBallPoints) * factor));
  news.scored = AddPoints(news.points);
  if (!news.scored) news.points = 0;
  if (isCoin) {
    ++coinsCollected;
    // Every third coin earns a life, boss levels included. The count then starts again at 0.
    if (++coinsTowardLife >= kCoinsPerLife) {
      coinsTowardLife = 0;
      news.earnedLife = true;
    }
  }
  return news;
}

bool CBoardCounters::MeetsAll(const std::map<std::string, int32_t>& needBalls) const {
  return std::all_of(needBalls.begin(), needBalls.end(), [this](const auto& entry) {
    const auto found = collected.find(entry.first);
    return (found != collected.end() ? found->second : 0) >= entry.second;
  });
}

void CBoardCounters::LoseLife() {
  ++lossesToShow;
  if (lives > 0) {
    --lives;
  } else if (lives == 0) {
    lastLifeAtStake = true;
  }
}

void CBoardCounters::LoseLastLife() {
  if (!lastLifeAtStake) return;
  lastLifeAtStake = false;
  // -1 makes IsLost true.
  lives = -1;
}
