/*
 * Settles the balls that reach the basket line. JudgeAll asks the basket row for a verdict on each
 * ball. Collected balls go to Collect, which scores through the counters, shows text, plays sounds
 * and starts the basket effect. Lost balls go to Lose, which charges a lost ball unless the rules
 * forgive it. Judged balls are removed only after the walk, and then the row is updated with the
 * collected counts. Every voice callback may be empty and is checked before each call.
 */
#include "game/board/BasketJudge.h"

#include <vector>

#include "game/app/TextFormats.h"
#include "game/data/DataKitNames.h"
#include "game/entities/BallKind.h"

namespace {

constexpr const char* kBasketFullSound = "sounds/interface/033_basket_full";
constexpr const char* kLifeEarnedSound = "sounds/interface/034_inc_life";
constexpr const char* kCoinLostSound = "sounds/interface/038_coin_death";
constexpr const char* kBallLostSound = "sounds/interface/037_ball_death";

// A positive number gets a leading "+", so 100 becomes "+100". Zero and negative numbers are shown
// as FormatNumber writes them.
std::u16string Signed(int32_t points) {
  return points > 0 ? u"+" + FormatNumber(points) : FormatNumber(points);
}

}  // namespace

CBasketJudge::CBasketJudge(CBallSet& ballSet, CBasketRow& row, CBoardCounters& boardCounters,
                           CFloatingTexts& floatingTexts, CJudgeVoices judgeVoices, CJudgeRules judgeRules)
    : balls(ballSet),
      baskets(row),
      counters(boardCounters),
      texts(floatingTexts),
      voices(std::move(judgeVoices)),
      rules(judgeRules) {}

CJudgeNews CBasketJudge::JudgeAll() {
  CJudgeNews news;
  // Removal waits until after the loop, so the container from balls.All() is not changed while it
  // is being walked.
  std::vector<const CBall*> judged;
  for (const std::unique_ptr<CBall>& ball : balls.All()) {
    const Quor::Vec2 at = ball->GetPosition();
    const CBallJudgement judgement = baskets.Judge(ball->GetKind(), ball->IsCaught(), at.x, at.y);
    if (judgement.verdict == BallVerdict::Collected) {
      Collect(*ball, judgement.basket, news);
    } else if (judgement.verdict == BallVerdict::Lost) {
      Lose(*ball, judgement.basket, news);
    } else {
      // Falling and passing balls stay on the field and are not reported in the news.
      continue;
    }
    judged.push_back(ball.get());
    news.judgedKinds.push_back(ball->GetKind());
  }
  for (const CBall* ball : judged) balls.Remove(*ball);
  // The full sound belongs to the update in which the count reached the need.
  for (size_t filled = baskets.Update(counters.GetCollected()).size(); filled > 0; --filled) {
    if (voices.playSoundFile) voices.playSoundFile(kBasketFullSound);
  }
  return news;
}

void CBasketJudge::Collect(const CBall& ball, int32_t column, CJudgeNews& news) {
  ++news.collected;
  const bool isCoin = ball.GetKind() == BallKind::kBonus;
  if (voices.playSound) voices.playSound(isCoin ? kCoinCollectSound : kCollectSound);
  // Only a ball that a spell sent here carries its own multiplier.
  const float multiplier = ball.IsCaught() ? ball.GetScoreMultiplier() : 1.0f;
  // With countsTowardNeed off, the colour's count does not grow, but the ball still scores.
  const CCollectNews collected = counters.CollectBall(ball.GetKind(), multiplier, rules.countsTowardNeed);
  // In a boss level scored is false, so no points text appears.
  if (collected.scored) Say(Signed(collected.points), ball.GetPosition());
  if (ball.IsCaught()) {
    if (!ball.GetAwardText().empty()) Say(ball.GetAwardText(), ball.GetPosition());
    if (!ball.GetAwardSound().empty() && voices.playSoundFile) voices.playSoundFile(ball.GetAwardSound());
  }
  // Only the news reports the earned life. The counters' lives are not changed here.
  if (collected.earnedLife) {
    if (voices.playSoundFile) voices.playSoundFile(kLifeEarnedSound);
    ++news.livesEarned;
  }
  baskets.StartCollect(column);
  // A colour ball names its own colour. A coin or key takes the colour of the basket it fell into,
  // for example "collect_in_red_basket".
  const std::string colour = IsColourKind(ball.GetKind())
                                 ? ball.GetKind()
                                 : baskets.GetBaskets()[static_cast<size_t>(column)].GetColour();
  const Quor::Vec2 basketTop = baskets.TopCentreOf(column);
  if (voices.startEffect) voices.startEffect("collect_in_" + colour + "_basket", basketTop.x, basketTop.y);
}

void CBasketJudge::Lose(const CBall& ball, int32_t column, CJudgeNews& news) {
  // A lost coin costs nothing: no life and no lost-ball count. It only shows its text and plays
  // its sound.
  if (ball.GetKind() == BallKind::kBonus) {
    if (voices.text) Say(voices.text(kCoinLostTextId), ball.GetPosition());
    if (voices.playSoundFile) voices.playSoundFile(kCoinLostSound);
    return;
  }
  Quor::Vec2 sayAt = ball.GetPosition();
  // A column of 0 or more means the ball landed in a basket of the wrong colour. The text then
  // moves to that basket's top, and the puff starts kWrongBasketDepth below it. A column of -1
  // means the ball fell outside the row.
  if (column >= 0) {
    sayAt = baskets.TopCentreOf(column);
    if (voices.playSound) voices.playSound(kWrongBasketSound);
    if (voices.startEffect)
      voices.startEffect("collect_in_wrong_basket", sayAt.x, sayAt.y + kWrongBasketDepth);
  } else if (voices.playSoundFile) {
    voices.playSoundFile(kBallLostSound);
  }
  // On a forgiving board the sounds and effects above still play, but nothing is counted.
  if (rules.forgivesLosses) return;
  counters.CountLostBall();
  ++news.livesLost;
  if (voices.text) Say(voices.text(KitNames::kLostLifeTextId), sayAt);
}

void CBasketJudge::Say(const std::u16string& text, Quor::Vec2 at) { texts.Add(text, at.x, at.y); }
