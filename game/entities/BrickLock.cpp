#include "game/entities/BrickLock.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "game/entities/BrickHost.h"
#include "game/entities/detail/EntityParts.h"
#include "game/physics/PhysicsWorld.h"

namespace {

// The box's size while the lock picture is missing.
constexpr float kFallbackSize = 45.0f;
// The key's follow-up comes this long after the lock opened.
constexpr float kKeyFollowUp = 1.1f;
// Timers stop counting here: long past anything they drive.
constexpr float kIdleTime = 10.0f;
constexpr float kHitFlash = 0.3f;
constexpr float kHintDuration = 3.5f;
// The hint blinks: shown for the first half of each period.
constexpr float kHintPeriod = 0.6f;
constexpr float kOpenedFade = 0.5f;

// The hit picture flashes up in 0.1 s, holds for 0.1 s and fades in 0.1 s.
float HitOpacity(float t) {
  if (t < 0.1f) return t * 2550.0f;
  if (t < 0.2f) return 255.0f;
  return 255.0f - (t - 0.2f) * 2550.0f;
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
  if (box != nullptr) return;
  box = world.CreateStaticObject(Quor::Vec2d{x, y});
  if (box != nullptr) AddRectangleEdges(*box, SizeOf(picture, kFallbackSize));
}

void CBrickLock::RemoveBox() {
  world.RemoveObject(box);
  box = nullptr;
}

void CBrickLock::OnHit() {
  if (box != nullptr) lockHitTime = 0.0f;
}

void CBrickLock::StartHint() {
  hintTime = 0.0f;
  hintPhase = 0.0f;
}

void CBrickLock::StopHint() {
  hintTime = 100.0f;
  hintPhase = 0.0f;
}

bool CBrickLock::Update(float dt) {
  bool keyDue = false;
  if (unlockTime < kIdleTime) {
    keyDue = unlockTime <= kKeyFollowUp && unlockTime + dt > kKeyFollowUp;
    unlockTime += dt;
  }
  if (lockHitTime < kIdleTime) lockHitTime += dt;
  if (hintTime < kHintDuration) {
    hintTime += dt;
    hintPhase += dt;
    if (hintPhase > kHintPeriod) hintPhase = 0.0f;
  }
  return keyDue;
}

void CBrickLock::DrawClosed(Quor::Graphics& g, float px, float py, bool playPaused) const {
  DrawCentred(g, picture, px, py, {});
  if (lockHitTime < kHitFlash) {
    DrawCentred(g, hitPicture, px, py, {.opacity = HitOpacity(lockHitTime), .tinted = true});
  }
  if (hintTime < kHintDuration && hintPhase < kHintPeriod / 2.0f && playPaused) {
    DrawCentred(g, hintPicture, px, py, {});
  }
}

void CBrickLock::DrawOpened(Quor::Graphics& g, float px, float py) const {
  if (unlockTime >= kOpenedFade) return;
  DrawCentred(g, picture, px, py, {.opacity = 255.0f - std::floor(unlockTime * 500.0f), .tinted = true});
}
