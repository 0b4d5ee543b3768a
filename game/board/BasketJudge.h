#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/board/BallSet.h"
#include "game/board/BasketRow.h"
#include "game/board/BoardCounters.h"
#include "game/board/FloatingTexts.h"

// What the judge plays and shows.
struct CJudgeVoices {
  std::function<void(int32_t id)> playSound;
  std::function<void(const std::string& path)> playSoundFile;
  std::function<std::u16string(int32_t id)> text;
  std::function<void(const std::string& id, float x, float y)> startEffect;
};

// The rules of the board that change the judging.
struct CJudgeRules {
  // The tutorial level forgives every lost ball.
  bool forgivesLosses = false;
  // A survival board's requirement is fixed, so collected balls are not counted towards it.
  bool countsTowardNeed = true;
};

// What one round of judging changed for the lives, which the board's life meter animates.
struct CJudgeNews {
  int32_t livesEarned = 0;
  int32_t livesLost = 0;
  int32_t collected = 0;
  // The kinds of every ball judged, collected or lost, in the order they were judged.
  std::vector<std::string> judgedKinds;
};

// Judges every ball whose centre has sunk below the basket line: in its basket it is collected and
// scores, outside it is lost. Judged balls leave the field.
class CBasketJudge {
 public:
  static constexpr int32_t kCollectSound = 0;
  static constexpr int32_t kWrongBasketSound = 1;
  static constexpr int32_t kCoinCollectSound = 9;
  static constexpr int32_t kCoinLostTextId = 99;
  // The wrong-basket puff rises from inside the basket.
  static constexpr float kWrongBasketDepth = 80.0f;

  CBasketJudge(CBallSet& balls, CBasketRow& baskets, CBoardCounters& counters, CFloatingTexts& texts,
               CJudgeVoices voices, CJudgeRules rules);

  CJudgeNews JudgeAll();

 private:
  void Collect(const CBall& ball, int32_t column, CJudgeNews& news);
  void Lose(const CBall& ball, int32_t column, CJudgeNews& news);
  void Say(const std::u16string& text, Quor::Vec2 at);

  CBallSet& balls;
  CBasketRow& baskets;
  CBoardCounters& counters;
  CFloatingTexts& texts;
  CJudgeVoices voices;
  CJudgeRules rules;
};
