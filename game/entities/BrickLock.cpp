/*
 * Keeps a brick lock's box in the physics world and times its pictures with game-time clocks in
 * centiticks, each advanced by `speedPercent` per tick in `Update`. `CreateBox` and `RemoveBox`
 * put the box in and take it out. `OnHit`, `StartHint`, `StopHint` and `OnOpenedWithKey` rewind a
 * clock, and the draw methods only read the clocks.
 */
#include "game/entities/BrickLock.h"

#include <algorithm>

#include "framework/graphics/DDImage.h"
#include "game/entities/BrickHost.h"
#include "game/entities/detail/EntityParts.h"
#include "game/physics/PhysicsWorld.h"

namespace {

// The box's size while the lock picture is missing.
constexpr float kFallbackSize = 45.0f;
constexpr float kOpaque = 255.0f;

// The hit picture `t` centiticks after the hit: it flashes up, holds and fades, a step each.
float HitOpacity(int32_t t) {
  constexpr int32_t kStep = CBrickLock::kHitStepCentiticks;
  // At half a step the flash is at 127.5. From two steps it falls in a straight line to 0 at three
  // steps, which is where `DrawClosed` stops drawing it.
  if (t < kStep) return kOpaque * static_cast<float>(t) / kStep;
  if (t < 2 * kStep) return kOpaque;
  return kOpaque - kOpaque * static_cast<float>(t - 2 * kStep) / kStep;
}

}  // namespace

CBrickLock::CBrickLock(CPhysicsWorld& physicsWorld, BrickHost& host, float centreX, float centreY)
    : world(physicsWorld),
      picture(host.GetImage("images/hud/locks/lock")),
      hitPicture(host.GetImage("images/hud/locks/lock_hit")),
      hintPicture(host.GetImage("images/hud/locks/lock_over")),
      x(centreX),
      y(centreY) {}

CBrickLock::~CBrickLock() { RemoveBox(); }

void CBrickLock::CreateBox() {
  // A second call keeps the first box. If the world refused the position, the box stays null and a
  // later call tries again.
  if (box != nullptr) return;
  box = world.CreateStaticObject(Quor::Vec2d{x, y});
  if (box != nullptr) AddRectangleEdges(*box, SizeOf(picture, kFallbackSize));
}

void CBrickLock::RemoveBox() {
  world.RemoveObject(box);
  box = nullptr;
}

void CBrickLock::OnHit() {
  if (box != nullptr) lockHitTime = 0;
}

void CBrickLock::StartHint() {
  hintTime = 0;
  hintPhase = 0;
}

void CBrickLock::StopHint() {
  hintTime = kHintCentiticks;
  hintPhase = 0;
}

bool CBrickLock::Update(int32_t speedPercent) {
  bool keyDue = false;
  if (unlockTime < kIdleCentiticks) {
    // True in exactly one tick, the one whose advance carries the clock across the follow-up time.
    // With the follow-up at F, a clock at F − 30 and speed 100 gives true; the next tick starts at
    // F + 70 and gives false.
    keyDue = unlockTime <= kKeyFollowUpCentiticks && unlockTime + speedPercent > kKeyFollowUpCentiticks;
    unlockTime = std::min(unlockTime + speedPercent, kIdleCentiticks);
  }
  lockHitTime = std::min(lockHitTime + speedPercent, kIdleCentiticks);
  if (hintTime < kHintCentiticks) {
    hintTime += speedPercent;
    hintPhase += speedPercent;
    // The blink restarts at 0 instead of carrying the overshoot into the next period.
    if (hintPhase > kHintPeriodCentiticks) hintPhase = 0;
  }
  return keyDue;
}

void CBrickLock::DrawClosed(Quor::Graphics& g, float px, float py, bool playPaused) const {
  DrawCentred(g, picture, px, py, {});
  if (lockHitTime < 3 * kHitStepCentiticks) {
    DrawCentred(g, hitPicture, px, py, {.opacity = HitOpacity(lockHitTime), .tinted = true});
  }
  if (hintTime < kHintCentiticks && hintPhase < kHintPeriodCentiticks / 2 && playPaused) {
    DrawCentred(g, hintPicture, px, py, {});
  }
}

void CBrickLock::DrawOpened(Quor::Graphics& g, float px, float py) const {
  if (unlockTime >= kOpenedFadeCentiticks) return;
  // Half a second of fading takes off 250 of the 255 steps of opacity, in whole steps.
  const int32_t faded = unlockTime * 250 / kOpenedFadeCentiticks;
  DrawCentred(g, picture, px, py, {.opacity = kOpaque - static_cast<float>(faded), .tinted = true});
}
