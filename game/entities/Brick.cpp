#include "game/entities/Brick.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "game/app/FrameTime.h"
#include "game/data/GameSettings.h"
#include "game/entities/BrickHost.h"
#include "game/entities/detail/EntityParts.h"
#include "game/physics/PhysicsWorld.h"

namespace {

constexpr float kLean = 0.7853982f;
// The brick's size while its picture is missing.
constexpr float kFallbackSize = 45.0f;
// The glow under the mouse comes and goes in about 0.3 s.
constexpr float kHoverSpeed = 3.5f;
constexpr float kMouseNear = 23.0f;
// A locked brick's body waits here, off the field, while the lock box takes its place.
constexpr Quor::Vec2d kParking = {-100.0, -100.0};
constexpr int32_t kSwitchSound = 2;
constexpr int32_t kUnlockSound = 17;

// Each brick starts leaning to a side of its own.
float RandomLean(BrickHost& host) { return host.RandFloat(100.0f) > 50.0f ? -kLean : kLean; }

// Radians per second.
float TurningSpeed(const BrickHost& host) {
  const float speed = host.GetTurningSpeed();
  return speed > 0.0f ? speed : CGameSettings{}.brick_rot_speed;
}

}  // namespace

CBrick::CBrick(int32_t column, int32_t row, float centreX, float centreY, CPhysicsWorld& physicsWorld,
               BrickHost& brickHost)
    : host(brickHost),
      world(physicsWorld),
      image(brickHost.GetImage("images/brick")),
      x(centreX),
      y(centreY),
      angle(RandomLean(brickHost)),
      targetAngle(angle),
      width(static_cast<int32_t>(SizeOf(image, kFallbackSize).width)),
      height(static_cast<int32_t>(SizeOf(image, kFallbackSize).height)),
      gridX(column),
      gridY(row),
      lock(physicsWorld, brickHost, centreX, centreY),
      ice(*this, brickHost) {
  body = world.CreateStaticObject(Quor::Vec2d{x, y});
  if (body != nullptr) {
    AddRectangleEdges(*body, {static_cast<float>(width), static_cast<float>(height)});
  }
}

CBrick::~CBrick() { world.RemoveObject(body); }

void CBrick::Update(int32_t speedPercent) {
  const float scale = static_cast<float>(speedPercent) / kFullSpeed;
  // The glow and the turn are brightness and angle, not clocks: they move by a share of a tick.
  const float dt = SecondsFromCentiticks(speedPercent);

  const CMouseState mouse = host.GetMouse();
  const bool glowing = !ice.IsFrozen() && mouse.insideWindow &&
                       IsUnder(static_cast<float>(mouse.position.x), static_cast<float>(mouse.position.y));
  hover = std::clamp(hover + (glowing ? kHoverSpeed : -kHoverSpeed) * dt, 0.0f, 1.0f);

  if (angle != targetAngle) {
    const float step = TurningSpeed(host) * scale / kTicksPerSecond;
    const float remaining = targetAngle - angle;
    angle = std::fabs(remaining) < step ? targetAngle : angle + std::copysign(step, remaining);
    angleDirty = true;
  }

  if (lock.Update(speedPercent)) host.OnKeyUsed(*this);
  ice.Update(speedPercent, !IsTurnDone(), angle < 0.0f);
}

void CBrick::Draw(Quor::Graphics& g, float yOffset) const {
  const float drawY = y + yOffset;
  if (locked) {
    lock.DrawClosed(g, x, drawY, host.IsPlayPaused());
    return;
  }
  DrawCentred(g, image, x, drawY, {.angle = angle});
  if (hover > 0.0f) {
    DrawCentred(g, image, x, drawY,
                {.angle = angle, .opacity = hover * 255.0f, .tinted = true, .additive = true});
  }
  lock.DrawOpened(g, x, drawY);
  ice.Draw(g, x, drawY, angle);
}

bool CBrick::OnClick(int32_t mx, int32_t my) {
  if (locked || ice.HoldsTurning() || !IsUnder(static_cast<float>(mx), static_cast<float>(my))) return false;
  if (!ice.TakeClick()) SwitchSide();
  return true;
}

void CBrick::Flip() {
  if (lock.GetBody() != nullptr || ice.HoldsFlip()) return;
  SwitchSide();
}

void CBrick::SwitchSide() {
  // A click while turning reverses at once.
  targetAngle = -targetAngle;
  angleDirty = true;
  host.PlaySound(kSwitchSound);
}

void CBrick::Lock() {
  locked = true;
  angleDirty = true;
  lock.CreateBox();
  if (body != nullptr) body->SetPosition(kParking);
}

void CBrick::Unlock() {
  locked = false;
  lock.RemoveBox();
  if (body != nullptr) body->SetPosition(Quor::Vec2d{x, y});
  angleDirty = true;
  host.PlaySound(kUnlockSound);
}

void CBrick::UnlockWithKey() {
  lock.OnOpenedWithKey();
  Unlock();
}

bool CBrick::IsMouseNear() const {
  const Quor::Point mouse = host.GetMouse().position;
  return DistanceTo(static_cast<float>(mouse.x), static_cast<float>(mouse.y)) < kMouseNear;
}

void CBrick::ProbeIceWave(float cx, float cy) {
  if (!locked) ice.ProbeIceWave(DistanceTo(cx, cy));
}

bool CBrick::ProbeHammerWave(float cx, float cy) { return ice.ProbeHammerWave(DistanceTo(cx, cy)); }

void CBrick::SyncBody() {
  if (!angleDirty) return;
  angleDirty = false;
  // The lock box never turns; the parked body takes the angle once the lock is gone.
  if (lock.GetBody() == nullptr && body != nullptr) body->SetAngle(angle);
}

float CBrick::DistanceTo(float px, float py) const { return std::hypot(px - x, py - y); }

bool CBrick::IsUnder(float px, float py) const { return DistanceTo(px, py) <= static_cast<float>(width / 2); }
