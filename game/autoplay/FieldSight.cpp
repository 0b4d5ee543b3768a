/*
 * Builds a one-tick snapshot of the board for the automatic player. It keeps the position and
 * velocity of each ball still falling, and the position, angle and turn state of every brick. It
 * also keeps the inner end of each slot lid that has a body, and the colour and x range of each
 * basket in the row.
 */
#include "game/autoplay/FieldSight.h"

#include "game/board/GameBoard.h"

namespace {

// Balls a spell has caught, or that are leaving the field, no longer need steering.
bool IsFalling(const CBall& ball) {
  return !ball.IsCaught() && !ball.IsRetired() && !ball.IsFadingOut() && !ball.IsMarkedForExplosion();
}

}  // namespace

CFieldSight LookAt(const CGameBoard& board) {
  CFieldSight sight;
  for (const std::unique_ptr<CBall>& ball : board.GetBalls().All()) {
    if (!IsFalling(*ball)) continue;
    const Quor::Vec2 at = ball->GetPosition();
    // Velocity stays zero unless the ball has a physics body.
    CBallSight seen{ball->GetKind(), at.x, at.y};
    if (const CPhysicsObject* body = ball->GetBody()) {
      const Quor::Vec2d velocity = body->GetVelocity();
      seen.vx = static_cast<float>(velocity.x);
      seen.vy = static_cast<float>(velocity.y);
    }
    sight.balls.push_back(std::move(seen));
  }
  for (const std::unique_ptr<CBrick>& brick : board.GetField().GetBricks()) {
    const Quor::Vec2d at = brick->GetPosition();
    CBrickSight seen;
    seen.x = static_cast<float>(at.x);
    seen.y = static_cast<float>(at.y);
    seen.angle = brick->GetAngle();
    seen.leansLeft = brick->LeansLeftOnceTurned();
    seen.turning = !brick->IsTurnDone();
    seen.locked = brick->IsLocked();
    // A brick is turnable only when it is not locked and its ice is not holding the turn; the iced
    // flag comes from a separate query.
    seen.turnable = !seen.locked && !brick->GetIce().HoldsTurning();
    seen.iced = brick->IsIceBlocking();
    sight.bricks.push_back(seen);
  }
  for (const CSlotLid& lid : board.GetField().GetSlotLids()) {
    // Lids without a body are skipped, and only point b of a lid's place is kept.
    if (lid.body != nullptr) sight.lidEnds.push_back({static_cast<float>(lid.place.b.x), static_cast<float>(lid.place.b.y)});
  }
  const CBasketRow& row = board.GetBasketRow();
  // A basket spans half of kBasketWidth to each side of its top centre, so a centre at 300 with a
  // width of 80 gives 260 to 340.
  constexpr auto kHalfWidth = static_cast<float>(CBasketRowPlace::kBasketWidth / 2.0);
  for (size_t column = 0; column < row.GetBaskets().size(); ++column) {
    const float middle = row.TopCentreOf(static_cast<int32_t>(column)).x;
    sight.baskets.push_back({row.GetBaskets()[column].GetColour(), middle - kHalfWidth, middle + kHalfWidth});
  }
  return sight;
}
