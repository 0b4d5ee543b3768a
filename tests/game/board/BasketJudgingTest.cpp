/*
 * Checks how a row of baskets judges a ball, how a single basket fills and glows, and how the
 * board counters score balls, count coins toward lives and test requirements. Judging uses the
 * basket row from MakeBoardGeometry and CBasketRow::Judge in window pixels. The counter tests
 * build a fresh CBoardCounters for each case. Labels name each case's inputs, so a failure points
 * at its row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/board/Basket.h"
#include "game/board/BasketRow.h"
#include "game/board/BoardCounters.h"
#include "game/board/BoardGeometry.h"

namespace {

// Left to right on the big board, as the cases below bear out.
const std::vector<std::string> kBigColours = {"red", "green", "blue", "yellow"};
// The smaller boards carry one basket per required colour, in map order.
const std::vector<std::string> kTwoColours = {"blue", "red"};

struct JudgeCase {
  BoardSize size;
  std::string kind;
  bool caught;
  // Window pixels.
  double x;
  double y;
  BallVerdict verdict;
  // The basket under the ball, or -1 outside the row.
  int32_t basket;
};

// Big row: 240..560, line 460. Medium row: 280..440, line 460. Small row: 280..440, line 420.
TEST(BasketJudgingTest, JudgesByTheBallsXAtEveryBasketEdge) {
  // Baskets are 80 pixels wide from the row's left edge: big red 240–320, green 320–400, blue
  // 400–480, yellow 480–560. A red ball at 320.5 lands in basket 1 and is Lost. X exactly 400
  // counts for the basket on its right. A ball is Falling until Y passes the judge line (461 past
  // 460). A NaN Y keeps it falling, while a NaN X is Lost outside the row. A caught ball over the
  // wrong basket is Passing.
  const std::vector<JudgeCase> cases = {
      {BoardSize::Big, "red", false, 239.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Big, "red", false, 240.5, 461, BallVerdict::Collected, 0},
      {BoardSize::Big, "red", false, 319.5, 461, BallVerdict::Collected, 0},
      {BoardSize::Big, "red", false, 320.5, 461, BallVerdict::Lost, 1},
      {BoardSize::Big, "green", false, 320.5, 461, BallVerdict::Collected, 1},
      {BoardSize::Big, "green", false, 400.5, 461, BallVerdict::Lost, 2},
      {BoardSize::Big, "blue", false, 479.5, 461, BallVerdict::Collected, 2},
      {BoardSize::Big, "yellow", false, 479.5, 461, BallVerdict::Lost, 2},
      {BoardSize::Big, "yellow", false, 480.5, 461, BallVerdict::Collected, 3},
      {BoardSize::Big, "yellow", false, 559.5, 461, BallVerdict::Collected, 3},
      {BoardSize::Big, "yellow", false, 560.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Big, "bonus", false, 239.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Big, "bonus", false, 240.5, 461, BallVerdict::Collected, 0},
      {BoardSize::Big, "bonus", false, 559.5, 461, BallVerdict::Collected, 3},
      {BoardSize::Big, "bonus", false, 560.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Big, "key", false, 400, 461, BallVerdict::Collected, 2},
      {BoardSize::Big, "ice", false, 280, 461, BallVerdict::Lost, 0},
      {BoardSize::Big, "fog", false, 400, 461, BallVerdict::Lost, 2},
      {BoardSize::Big, "health", false, 600, 461, BallVerdict::Lost, -1},
      // Boss levels send bombs and health balls, which no basket takes.
      {BoardSize::Big, "bomb", false, 300, 461, BallVerdict::Lost, 0},
      {BoardSize::Big, "bomb", true, 300, 461, BallVerdict::Passing, 0},
      {BoardSize::Big, "red", true, 400, 461, BallVerdict::Passing, 2},
      {BoardSize::Big, "red", true, 280, 461, BallVerdict::Collected, 0},
      {BoardSize::Big, "red", false, 280, 460, BallVerdict::Falling, -1},
      {BoardSize::Big, "red", false, 280, NAN, BallVerdict::Falling, -1},
      {BoardSize::Big, "red", false, NAN, 461, BallVerdict::Lost, -1},
      {BoardSize::Medium, "blue", false, 279.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Medium, "blue", false, 280.5, 461, BallVerdict::Collected, 0},
      {BoardSize::Medium, "blue", false, 359.5, 461, BallVerdict::Collected, 0},
      {BoardSize::Medium, "blue", false, 360.5, 461, BallVerdict::Lost, 1},
      {BoardSize::Medium, "red", false, 360.5, 461, BallVerdict::Collected, 1},
      {BoardSize::Medium, "red", false, 439.5, 461, BallVerdict::Collected, 1},
      {BoardSize::Medium, "red", false, 440.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Medium, "green", false, 300, 461, BallVerdict::Lost, 0},
      {BoardSize::Medium, "bonus", false, 439.5, 461, BallVerdict::Collected, 1},
      {BoardSize::Medium, "bonus", false, 440.5, 461, BallVerdict::Lost, -1},
      {BoardSize::Medium, "red", false, 400, 421, BallVerdict::Falling, -1},
      {BoardSize::Small, "blue", false, 279.5, 421, BallVerdict::Lost, -1},
      {BoardSize::Small, "blue", false, 280.5, 421, BallVerdict::Collected, 0},
      {BoardSize::Small, "red", false, 359.5, 421, BallVerdict::Lost, 0},
      {BoardSize::Small, "red", false, 439.5, 421, BallVerdict::Collected, 1},
      {BoardSize::Small, "red", false, 440.5, 421, BallVerdict::Lost, -1},
      {BoardSize::Small, "red", false, 400, 420, BallVerdict::Falling, -1},
  };
  for (const JudgeCase& test : cases) {
    const CBasketRowPlace place = MakeBoardGeometry(test.size, false).basketRow;
    // Only the colours and the place are given; the cases pass with the other two arguments empty.
    const CBasketRow row(test.size == BoardSize::Big ? kBigColours : kTwoColours, {}, place, {});
    const CBallJudgement judgement = row.Judge(test.kind, test.caught, test.x, test.y);
    const std::string label = std::to_string(static_cast<int>(test.size)) + " " + test.kind + " at " +
                              std::to_string(test.x) + "," + std::to_string(test.y);
    EXPECT_EQ(judgement.verdict, test.verdict) << label;
    // A falling ball has not been judged against a basket, so its basket is not checked.
    if (test.verdict != BallVerdict::Falling) {
      EXPECT_EQ(judgement.basket, test.basket) << label;
    }
  }
}

TEST(BasketJudgingTest, BasketFillsOnceAndOnlyForAPositiveNeed) {
  // Update takes the current count and returns true only on the update that first reaches the need
  // of 2.
  CBasket basket("red", 2, {});
  EXPECT_FALSE(basket.Update(1));
  EXPECT_TRUE(basket.Update(2));
  // A count past the need does not fill it again.
  EXPECT_FALSE(basket.Update(3));
  EXPECT_TRUE(basket.IsFull());
  EXPECT_GT(basket.GetGlow(), 0.0f);
  // The glow comes up over the hundred updates since the basket filled.
  for (int32_t update = 0; update < 97; ++update) basket.Update(3);
  EXPECT_LT(basket.GetGlow(), 1.0f);
  // Glow reaches 1 on the 99th update after the filling one and then stays there.
  basket.Update(3);
  EXPECT_EQ(basket.GetGlow(), 1.0f);
  for (int32_t update = 0; update < 200; ++update) basket.Update(3);
  EXPECT_EQ(basket.GetGlow(), 1.0f);

  // A need of 0 or less never fills, whatever the count.
  for (const int32_t need : {0, -3}) {
    CBasket unneeded("blue", need, {});
    EXPECT_FALSE(unneeded.Update(0));
    EXPECT_FALSE(unneeded.Update(5));
    EXPECT_FALSE(unneeded.IsFull());
  }
}

TEST(BasketJudgingTest, RowReportsTheColoursThatJustFilled) {
  // Green needs 0, so it is never reported; red needs 1 and blue 2.
  CBasketRow row(kBigColours, {{"red", 1}, {"green", 0}, {"blue", 2}},
                 MakeBoardGeometry(BoardSize::Big, false).basketRow, {});
  EXPECT_TRUE(row.Update({{"green", 4}}).empty());
  // Each colour is reported only on the update it fills, never again as its count grows.
  EXPECT_EQ(row.Update({{"red", 1}, {"blue", 1}}), std::vector<std::string>{"red"});
  EXPECT_EQ(row.Update({{"red", 1}, {"blue", 2}}), std::vector<std::string>{"blue"});
  EXPECT_TRUE(row.Update({{"red", 2}, {"blue", 3}}).empty());
}

struct ScoreCase {
  std::string kind;
  float multiplier;
  bool bossLevel;
  int32_t points;
};

TEST(BasketScoringTest, ScoresByKindAndMultiplierExceptInBossLevels) {
  // Colours score 100 times the multiplier and bonus 300 times it, so 0.5 gives 50 and 3 gives
  // 900. A NaN or infinite multiplier scores as 1. Boss levels score 0 and report scored false.
  const std::vector<ScoreCase> cases = {
      {"red", 1.0f, false, 100},     {"yellow", 2.0f, false, 200}, {"blue", 0.5f, false, 50},
      {"bonus", 1.0f, false, 300},   {"bonus", 3.0f, false, 900},  {"green", NAN, false, 100},
      {"red", INFINITY, false, 100}, {"red", 2.0f, true, 0},       {"bonus", 1.0f, true, 0},
  };
  for (const ScoreCase& test : cases) {
    CBoardCounters counters(test.bossLevel);
    const CCollectNews news = counters.CollectBall(test.kind, test.multiplier, true);
    EXPECT_EQ(news.points, test.points) << test.kind << " x" << test.multiplier;
    EXPECT_EQ(news.scored, !test.bossLevel) << test.kind;
    EXPECT_EQ(counters.GetScore(), test.points) << test.kind;
    // Boss levels count what they collect all the same.
    EXPECT_EQ(counters.GetCollected().at(test.kind), 1) << test.kind;
  }
}

TEST(BasketScoringTest, EveryThirdCoinEarnsALife) {
  CBoardCounters counters(false);
  const std::vector<bool> earned = {false, false, true, false, false, true, false};
  // The count toward the next life runs 1, 2, then back to 0 on the coin that earns it.
  const std::vector<int32_t> toward = {1, 2, 0, 1, 2, 0, 1};
  for (size_t coin = 0; coin < earned.size(); ++coin) {
    EXPECT_EQ(counters.CollectBall("bonus", 1.0f, true).earnedLife, earned[coin]) << "coin " << coin + 1;
    EXPECT_EQ(counters.GetCoinsTowardLife(), toward[coin]) << "coin " << coin + 1;
  }
  EXPECT_EQ(counters.GetCoinsCollected(), 7);
  // A non-bonus ball neither earns a life nor moves the count.
  EXPECT_FALSE(counters.CollectBall("red", 1.0f, true).earnedLife);
  EXPECT_EQ(counters.GetCoinsTowardLife(), 1);
}

TEST(BasketScoringTest, RequirementsAreMetByCollectedCounts) {
  CBoardCounters counters(false);
  EXPECT_TRUE(counters.MeetsAll({}));
  // Requirements of 0 or below are met without collecting anything.
  EXPECT_TRUE(counters.MeetsAll({{"red", 0}, {"blue", -2}}));
  EXPECT_FALSE(counters.MeetsAll({{"red", 1}}));
  counters.CollectBall("red", 1.0f, true);
  EXPECT_TRUE(counters.MeetsAll({{"red", 1}, {"green", 0}}));
  EXPECT_FALSE(counters.MeetsAll({{"red", 1}, {"green", 1}}));
  // A survival board does not count towards its fixed requirement.
  counters.CollectBall("green", 1.0f, false);
  EXPECT_FALSE(counters.MeetsAll({{"green", 1}}));
}

}  // namespace
