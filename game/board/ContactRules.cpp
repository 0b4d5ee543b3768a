/*
 * Decides what a physics contact means for the board. OnContact finds out which of the two bodies
 * are balls; when both are, OnBallsMet settles the clash. It then checks the ball against the
 * other body: a lock-box brick, a plain brick or a bonus slot's lid. Balls are only marked for
 * explosion here, never removed. Every sound and text goes through the optional CContactVoices
 * callbacks, each of which is checked before it is called.
 */
#include "game/board/ContactRules.h"

#include "game/app/TextFormats.h"
#include "game/data/DataKitNames.h"
#include "game/entities/BallKind.h"

namespace {

constexpr int32_t kKnockSound = 3;
constexpr int32_t kMetalSound = 6;
constexpr int32_t kSnowballCrashTextId = 98;
constexpr int32_t kCoinLostTextId = 99;
constexpr int32_t kSlotLidPoints = 50;
constexpr const char* kBallDeath = "sounds/interface/037_ball_death";
constexpr const char* kCoinDeath = "sounds/interface/038_coin_death";
constexpr const char* kBombMiss = "sounds/bomb_miss";

Quor::Vec2 Midpoint(const CBall& a, const CBall& b) {
  return {(a.GetPosition().x + b.GetPosition().x) / 2.0f, (a.GetPosition().y + b.GetPosition().y) / 2.0f};
}

bool IsColourOrCoin(const CBall& ball) { return IsColourKind(ball.GetKind()) || ball.IsCoin(); }

bool IsBombOrHealth(const CBall& ball) { return ball.IsBomb() || ball.IsHealth(); }

}  // namespace

CContactRules::CContactRules(CBallSet& ballSet, CPlayField& playField, CBoardCounters& boardCounters,
                             CFloatingTexts& floatingTexts, CContactVoices contactVoices)
    : balls(ballSet), field(playField), counters(boardCounters), texts(floatingTexts), voices(std::move(contactVoices)) {}

void CContactRules::OnContact(CPhysicsObject& objectA, CPhysicsObject& objectB, const CPhysicsContactSet& contacts) {
  CBall* ballA = balls.FindByBody(objectA);
  CBall* ballB = balls.FindByBody(objectB);
  if (ballA != nullptr && ballB != nullptr) OnBallsMet(*ballA, *ballB);

  // The ball pair has already been settled above; the rest treats ballA, when there is one, as the
  // ball and the other object as what it hit.
  CBall* ball = ballA != nullptr ? ballA : ballB;
  if (ball == nullptr) return;
  CPhysicsObject& other = ballA != nullptr ? objectB : objectA;
  // This is the touching shape on the other body. OnSlotLidTouched passes it to the ball, so each
  // lid shape scores only once per ball.
  const PhysicsShapeId otherShape = ballA != nullptr ? contacts.shapeB : contacts.shapeA;

  // The knock sounds only when NoteContact reports it, but ballTouched fires on every contact of a
  // ball.
  if (ball->NoteContact() && voices.playSound) voices.playSound(kKnockSound);
  if (voices.ballTouched) voices.ballTouched();
  if (const CPlayField::CBrickHit hit = field.FindBrick(other); hit.brick != nullptr) {
    if (hit.lockBox) {
      // A ball that is already marked does not hit the lock again, so repeated contacts in one
      // step cannot cost two lives or open the lock twice.
      if (!ball->IsMarkedForExplosion()) OnLockHit(*ball, *hit.brick);
    } else if (ball->IsMagnet()) {
      ball->TouchBrick(*hit.brick);
    }
  } else if (field.FindSlotLid(other) != nullptr) {
    OnSlotLidTouched(*ball, otherShape);
  }
}

void CContactRules::OnBallsMet(CBall& first, CBall& second) {
  // A ball already going off has had its say this step.
  if (first.IsMarkedForExplosion() || second.IsMarkedForExplosion()) return;
  const Quor::Vec2 at = Midpoint(first, second);
  // The order of the tests matters. Two coins match the coin rule before the colour-or-coin rule,
  // so they go off without costing a life, while a coin meeting a colour ball costs one.
  if (first.IsSnow() && second.IsSnow()) {
    first.MarkForExplosion();
    second.MarkForExplosion();
    Say(kSnowballCrashTextId, at);
  } else if (first.IsCoin() && second.IsCoin()) {
    first.MarkForExplosion();
    second.MarkForExplosion();
    if (voices.playSoundFile) voices.playSoundFile(kBallDeath);
  } else if (IsColourOrCoin(first) && IsColourOrCoin(second)) {
    first.MarkForExplosion();
    second.MarkForExplosion();
    if (voices.playSoundFile) voices.playSoundFile(kBallDeath);
    LoseLifeAt(at);
  } else if ((first.IsBomb() && IsBombOrHealth(second)) || (second.IsBomb() && IsBombOrHealth(first))) {
    first.MarkForExplosion();
    second.MarkForExplosion();
    if (voices.playSoundFile) voices.playSoundFile(kBombMiss);
  }
}

void CContactRules::OnLockHit(CBall& ball, CBrick& brick) {
  // A snowball goes off against the lock but does not call the brick's lock hit.
  if (!ball.IsSnow()) brick.OnLockHit();
  ball.MarkForExplosion();
  const Quor::Vec2 at{static_cast<float>(brick.GetPosition().x), static_cast<float>(brick.GetPosition().y)};
  // Every ball that hits a lock is marked. Only key, colour and coin balls bring a further result:
  // opening the lock, a lost ball and life, or the coin-lost text.
  if (ball.GetKind() == BallKind::kKey) {
    brick.UnlockWithKey();
    counters.CountOpenedLock();
  } else if (IsColourKind(ball.GetKind())) {
    if (voices.playSoundFile) voices.playSoundFile(kBallDeath);
    counters.CountLostBall();
    LoseLifeAt(at);
  } else if (ball.IsCoin()) {
    Say(kCoinLostTextId, ball.GetPosition());
    if (voices.playSoundFile) voices.playSoundFile(kCoinDeath);
  }
}

void CContactRules::OnSlotLidTouched(CBall& ball, PhysicsShapeId lidShape) {
  // Only the first touch of a lid counts; a slot's lid names no basket.
  if (!ball.TouchBasket(lidShape, "")) return;
  // The floating "50" appears only when AddPoints reports that the points were counted.
  if (counters.AddPoints(kSlotLidPoints)) {
    texts.Add(FormatNumber(kSlotLidPoints), ball.GetPosition().x, ball.GetPosition().y);
  }
  if (voices.playSound) voices.playSound(kMetalSound);
}

void CContactRules::LoseLifeAt(Quor::Vec2 at) {
  counters.LoseLife();
  Say(KitNames::kLostLifeTextId, at);
}

void CContactRules::Say(int32_t textId, Quor::Vec2 at) {
  if (voices.text) texts.Add(voices.text(textId), at.x, at.y);
}
