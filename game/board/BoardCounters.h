#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// What a collected ball brought.
struct CCollectNews {
  // The signed points the ball was worth; 0 in a boss level, where nothing scores.
  int32_t points = 0;
  bool scored = false;
  // The third coin since the last one earns a life.
  bool earnedLife = false;
};

// The board's running numbers: lives, score and what the level counts for its statistics.
class CBoardCounters {
 public:
  static constexpr int32_t kStartLives = 3;
  static constexpr int32_t kColourBallPoints = 100;
  static constexpr int32_t kCoinPoints = 300;
  static constexpr int32_t kCoinsPerLife = 3;

  explicit CBoardCounters(bool bossLevel) : isBossLevel(bossLevel) {}

  // A life goes at once while one is left. The last one is only put at stake: the life meter clears
  // the field first and then takes it (LoseLastLife), which loses the level.
  void LoseLife();
  void LoseLastLife();
  // The losses since the last call, for the life meter to show.
  int32_t TakeLossesToShow() { return std::exchange(lossesToShow, 0); }
  bool IsLastLifeAtStake() const { return lastLifeAtStake; }
  // Boss levels score nothing. Returns whether the points counted.
  bool AddPoints(int32_t points);
  void GainLife() { ++lives; }
  // A ball in its basket: it counts towards its colour (not on a survival board, whose requirement
  // is fixed), scores by its multiplier and, for a coin, goes towards the next life.
  CCollectNews CollectBall(const std::string& kind, float multiplier, bool countTowardNeed);
  // Every requirement met; an empty list of requirements is met from the start.
  bool MeetsAll(const std::map<std::string, int32_t>& needBalls) const;
  void CountLostBall() { ++ballsLost; }
  void CountOpenedLock() { ++locksOpened; }
  void CountIceHit() { ++iceHits; }

  bool IsLost() const { return lives < 0; }
  int32_t GetLives() const { return lives; }
  int32_t GetScore() const { return score; }
  int32_t GetBallsLost() const { return ballsLost; }
  int32_t GetLocksOpened() const { return locksOpened; }
  int32_t GetIceHits() const { return iceHits; }
  int32_t GetCoinsTowardLife() const { return coinsTowardLife; }
  int32_t GetCoinsCollected() const { return coinsCollected; }
  int32_t GetBeesHit() const { return beesHit; }
  int32_t GetSpellsUsed() const { return spellsUsed; }
  const std::map<std::string, int32_t>& GetCollected() const { return collected; }

 private:
  const bool isBossLevel;
  int32_t lives = kStartLives;
  int32_t lossesToShow = 0;
  bool lastLifeAtStake = false;
  int32_t score = 0;
  int32_t ballsLost = 0;
  int32_t locksOpened = 0;
  int32_t iceHits = 0;
  int32_t coinsTowardLife = 0;
  int32_t coinsCollected = 0;
  // No bee flies and no spell is cast on the board yet: until they are, a level hits and casts none.
  int32_t beesHit = 0;
  int32_t spellsUsed = 0;
  std::map<std::string, int32_t> collected;
};
