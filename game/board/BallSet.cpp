/*
 * Owns the field's balls in the order they were added and acts as the host they call back into.
 * Images, effect frames, fonts, particles, shake, catch points, carried values and random draws
 * all come from the services given at construction, with a fallback when a service is missing. The
 * board adds balls, finds them by physics body, updates them each tick and then takes out the
 * exploded ones, getting back their kind and position for its effects. Faded balls go during
 * Update. Drawing runs in three passes (bodies, caught, overlays), and Dump writes each ball's
 * state as a JSON array.
 */
#include "game/board/BallSet.h"

#include <algorithm>

#include "game/app/EffectFrames.h"
#include "game/data/LevelDefinition.h"

CBallSet::CBallSet(CPhysicsWorld& physicsWorld, CBallServices ballServices)
    : world(physicsWorld), services(std::move(ballServices)) {}

CBallSet::~CBallSet() = default;

CBall& CBallSet::Add(const std::string& kind, float x, float y, bool magnet) {
  balls.push_back(std::make_unique<CBall>(world, x, y, kind, *this));
  if (magnet) balls.back()->SetMagnet();
  // The reference stays valid until the ball is removed, because the vector holds pointers and
  // growing it moves only the unique_ptrs.
  return *balls.back();
}

// This is a linear search that gives null when no ball has that body.
CBall* CBallSet::FindByBody(const CPhysicsObject& object) const {
  for (const std::unique_ptr<CBall>& ball : balls) {
    if (ball->GetBody() == &object) return ball.get();
  }
  return nullptr;
}

void CBallSet::Remove(const CBall& ball) {
  // Removing destroys the ball, so references from Add or FindByBody dangle afterwards. A ball not
  // in the set leaves the set unchanged.
  std::erase_if(balls, [&ball](const std::unique_ptr<CBall>& held) { return held.get() == &ball; });
}

std::map<std::string, int32_t> CBallSet::CountByKind() const {
  std::map<std::string, int32_t> counts;
  // operator[] starts a missing kind at 0, so the first ball of a kind counts 1. An empty set
  // gives an empty map.
  for (const std::unique_ptr<CBall>& ball : balls) ++counts[ball->GetKind()];
  return counts;
}

bool CBallSet::HasKind(std::string_view kind) const {
  return std::any_of(balls.begin(), balls.end(),
                     [kind](const std::unique_ptr<CBall>& ball) { return ball->GetKind() == kind; });
}

void CBallSet::Update(int32_t speedPercent, float liftScale, bool slowed) {
  for (const std::unique_ptr<CBall>& ball : balls) {
    ball->AdvanceContactClock();
    ball->Update(speedPercent, liftScale, slowed);
  }
  // Faded balls are erased only after every ball has updated, so none is destroyed while the loop
  // is running.
  std::erase_if(balls, [](const std::unique_ptr<CBall>& ball) { return ball->IsFadedOut(); });
}

std::vector<CExplodedBall> CBallSet::RemoveExploded() {
  std::vector<CExplodedBall> exploded;
  for (const std::unique_ptr<CBall>& ball : balls) {
    // Kind and position are copied out before the erase below destroys these balls.
    if (ball->IsMarkedForExplosion()) exploded.push_back({ball->GetKind(), ball->GetPosition()});
  }
  std::erase_if(balls, [](const std::unique_ptr<CBall>& ball) { return ball->IsMarkedForExplosion(); });
  return exploded;
}

void CBallSet::DrawBodies(Quor::Graphics& g, float yOffset) const {
  for (const std::unique_ptr<CBall>& ball : balls) ball->DrawBody(g, yOffset);
}

void CBallSet::DrawCaught(Quor::Graphics& g, float yOffset) const {
  for (const std::unique_ptr<CBall>& ball : balls) ball->DrawCaught(g, yOffset);
}

void CBallSet::DrawOverlays(Quor::Graphics& g, float yOffset) const {
  for (const std::unique_ptr<CBall>& ball : balls) ball->DrawOverlay(g, yOffset);
}

void CBallSet::Dump(Quor::JsonValue& out) const {
  out = Quor::JsonValue::MakeArray();
  for (const std::unique_ptr<CBall>& ball : balls) {
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    entry["kind"] = ball->GetKind();
    entry["x"] = static_cast<double>(ball->GetPosition().x);
    entry["y"] = static_cast<double>(ball->GetPosition().y);
    // A ball without a body dumps a zero velocity.
    const Quor::Vec2d velocity = ball->GetBody() != nullptr ? ball->GetBody()->GetVelocity() : Quor::Vec2d{};
    entry["vx"] = velocity.x;
    entry["vy"] = velocity.y;
    entry["angle"] = static_cast<double>(ball->GetAngle());
    entry["magnetic"] = ball->IsMagnet();
    entry["caught"] = ball->IsCaught();
    entry["retired"] = ball->IsRetired();
    entry["exploding"] = ball->IsMarkedForExplosion();
    entry["sinceContact"] = static_cast<double>(SecondsFromTicks(ball->GetSinceContact()));
    // Only snow and fog balls carry a countdown, so other balls have no such key.
    if (ball->IsSnow() || ball->IsFog()) {
      entry["countdown"] = static_cast<double>(SecondsFromCentiticks(ball->GetCountdown()));
    }
    out.Push(std::move(entry));
  }
}

Quor::DDImage* CBallSet::GetImage(const std::string& path) {
  // With no image service every picture is null.
  return services.images ? services.images(path) : nullptr;
}

const CEffectFrames& CBallSet::GetEffectFrames() const {
  // The static empty frames give a reference that stays valid when there is no service.
  static const CEffectFrames kNone;
  return services.effectFrames != nullptr ? *services.effectFrames : kNone;
}

Quor::Vec2 CBallSet::GetShakeOffset() const { return services.shake ? services.shake() : Quor::Vec2{}; }

Quor::Vec2 CBallSet::GetCatchPoint(const std::string& target) const {
  return services.catchPoint ? services.catchPoint(target) : Quor::Vec2{};
}

const CCarriedLevelValues& CBallSet::GetCarriedValues() const {
  static const CCarriedLevelValues kDefaults;
  // Default carried values stand in when the run provides none, and the static lives as long as
  // any ball.
  return services.carried != nullptr ? *services.carried : kDefaults;
}

float CBallSet::RandFloat(float limit) { return services.randomFloat ? services.randomFloat(limit) : 0.0f; }
