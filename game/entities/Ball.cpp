#include "game/entities/Ball.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "framework/app/Random.h"
#include "game/data/LevelDefinition.h"
#include "game/entities/BallKind.h"

namespace {

// Positions are kept far outside the field but finite, so that no drawing or physics call ever gets
// a NaN or an infinity.
constexpr float kFarAway = 1.0e6f;
// Game-speed and lift factors above this mean nothing to the game.
constexpr float kMaxFactor = 10.0f;

float TamePosition(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -kFarAway, kFarAway); }

float TameFactor(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, kMaxFactor); }

// min plus a uniform share of max - min; a reversed range gives min, a broken one 1 second.
float DrawCountdown(float min, float max) {
  const float span = max - min;
  const float share = std::isfinite(span) && span > 0.0f ? Quor::RandFloat(span) : 0.0f;
  const float drawn = min + share;
  return std::isfinite(drawn) ? drawn : 1.0f;
}

std::string TrailId(const std::string& kind) {
  if (kind == BallKind::kBomb || kind == BallKind::kHealth) return "boss_particles/bomb";
  return kind;
}

// A whole number of seconds as it stands on the ball: truncated, never negative.
std::u16string CountdownText(float seconds) {
  const auto whole = static_cast<int64_t>(std::clamp(seconds, 0.0f, 1.0e9f));
  std::u16string text;
  for (const char digit : std::to_string(whole)) text.push_back(static_cast<char16_t>(digit));
  return text;
}

// The letter em of the magnet balls.
constexpr std::u16string_view kMagnetLetter = u"\u043C";

void DrawCentredText(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, Quor::Vec2 at) {
  if (font == nullptr) return;
  g.PushState();
  g.SetFont(font);
  g.SetColour(Quor::Color::White());
  const float width = static_cast<float>(font->StringWidth(text));
  g.DrawStringF(text, at.x - width / 2.0f, at.y + CBall::kTextDrop);
  g.PopState();
}

}  // namespace

CBall::CBall(CPhysicsWorld& physicsWorld, float startX, float startY, std::string ballKind, BallHost& ballHost)
    : world(physicsWorld),
      host(ballHost),
      kind(std::move(ballKind)),
      look(kind, [&ballHost](const std::string& path) { return ballHost.GetImage(path); }, gEffectFrames),
      x(TamePosition(startX)),
      y(TamePosition(startY)),
      trail(ballHost.GetParticleManager(), TrailId(kind)),
      isCoin(kind == BallKind::kBonus),
      isBomb(kind == BallKind::kBomb),
      isHealth(kind == BallKind::kHealth),
      isSnow(kind == BallKind::kIce),
      isFog(kind == BallKind::kFog) {
  if (isSnow) countdown = DrawCountdown(gCarriedLevelValues.snowBallTimeMin, gCarriedLevelValues.snowBallTimeMax);
  if (isFog) countdown = DrawCountdown(gCarriedLevelValues.fogBallTimeMin, gCarriedLevelValues.fogBallTimeMax);
  body = world.CreateDynamicObject(kMass, CPhysicsWorld::MomentForCircle(kMass, 0.0, kRadius, Quor::Vec2d{}),
                                   Quor::Vec2d{x, y});
  if (body != nullptr) {
    body->AddCircle(kRadius, Quor::Vec2d{});
    angle = static_cast<float>(body->GetAngle());
  }
}

CBall::~CBall() { RemoveBody(); }

void CBall::Update(float timeScale, float liftScale, bool slowed) {
  timeScale = TameFactor(timeScale);
  const float dt = kFrameTime * timeScale;
  AdvanceSlowOverlay(slowed);
  if (fadingOut) alpha = std::max(0.0f, alpha - dt);
  if (isMagnet) magnet.Advance(dt);
  flash.Advance(timeScale);
  AdvanceAnimation(timeScale);
  trail.Follow(x, y, dt);
  if (retired) return;
  AdvanceCountdowns(dt);
  AdvancePosition(timeScale);
  AdvanceLift(dt, TameFactor(liftScale));
}

void CBall::AdvanceSlowOverlay(bool slowed) {
  if (!look.HasSlowOverlay()) return;
  // The overlay shows that time runs slower, so it runs in real time itself.
  slowFrame += kFrameTime * kFramesPerSecond;
  if (slowFrame >= static_cast<float>(look.GetSlowFrameCount())) slowFrame = 0.0f;
  slowAlpha = std::clamp(slowAlpha + (slowed ? kFrameTime : -kFrameTime), 0.0f, 1.0f);
}

void CBall::AdvanceAnimation(float timeScale) {
  if (!isBomb && !isHealth) return;
  animFrame += kFramesPerSecond * kFrameTime * timeScale;
  if (animFrame >= kAnimationFrames) animFrame -= kAnimationFrames;
}

void CBall::AdvanceCountdowns(float dt) {
  if (!isSnow && !isFog) return;
  countdown -= dt;
  if (countdown <= 0.0f) markedForExplosion = true;
  if (isSnow && hammerDelay > 0.0f) {
    hammerDelay -= dt;
    if (hammerDelay <= 0.0f) markedForExplosion = true;
  }
}

void CBall::AdvancePosition(float timeScale) {
  if (!IsCaught()) {
    if (body == nullptr) return;
    const Quor::Vec2d position = body->GetPosition();
    x = TamePosition(static_cast<float>(position.x));
    y = TamePosition(static_cast<float>(position.y));
    // Within one turn, so that a ball spinning for long keeps a precise float angle.
    angle = static_cast<float>(std::remainder(body->GetAngle(), 2.0 * std::numbers::pi));
    return;
  }
  if (catchDelay > 0.0f) {
    catchDelay -= kFrameTime * timeScale;
    return;
  }
  Quor::Vec2 target{x, kDropY};
  if (isBomb) {
    const Quor::Vec2 point = host.GetCatchPoint(catchTarget);
    target = {TamePosition(point.x), TamePosition(point.y)};
  }
  const float dx = target.x - x;
  const float dy = target.y - y;
  const float distance = std::hypot(dx, dy);
  if (distance <= kCatchStep) {
    x = target.x;
    y = target.y;
  } else {
    x += dx / distance * kCatchStep;
    y += dy / distance * kCatchStep;
  }
}

void CBall::AdvanceLift(float dt, float liftScale) {
  const float push = lift.Advance(y, host.GetLiftLine(), dt);
  if (push != 0.0f && body != nullptr) body->ApplyImpulse(Quor::Vec2d{0.0, -push * liftScale});
}

void CBall::SetPosition(float newX, float newY) {
  x = TamePosition(newX);
  y = TamePosition(newY);
}

bool CBall::ProbeHammerWave(float cx, float cy) {
  if (!isSnow) return false;
  const float distance = std::hypot(x - cx, y - cy);
  if (!(distance <= kHammerReach)) return false;
  hammerHit = true;
  // A delay of 0 would never run out; a ball right under the hammer goes off in its next update.
  hammerDelay = std::max(distance / kHammerWaveSpeed, std::numeric_limits<float>::min());
  return true;
}

void CBall::Catch(const std::string& target, float delay) {
  if (target.empty()) return;
  catchTarget = target;
  catchDelay = std::isnan(delay) ? 0.0f : delay;
  retired = false;
  RemoveBody();
}

void CBall::Retire() {
  retired = true;
  RemoveBody();
}

bool CBall::TouchBasket(PhysicsShapeId shape, const std::string& basketName) {
  if (isCoin && !basketName.empty()) markedForExplosion = true;
  return touchedShapes.insert(shape).second;
}

void CBall::TouchBrick(CBrick& brick) {
  if (isMagnet) magnet.Touch(brick);
}

bool CBall::NoteContact() {
  const bool heard = sinceContact > kQuietBeforeKnock;
  sinceContact = 0.0f;
  return heard;
}

void CBall::RemoveBody() {
  if (body == nullptr) return;
  world.RemoveObject(body);
  body = nullptr;
}

Quor::Vec2 CBall::DrawingPosition(float yOffset) const {
  const Quor::Vec2 shake = host.GetShakeOffset();
  return {TamePosition(x + shake.x), TamePosition(y + shake.y + yOffset)};
}

void CBall::DrawBody(Quor::Graphics& g, float yOffset) const {
  if (IsCaught() || retired) return;
  const Quor::Vec2 at = DrawingPosition(yOffset);
  // Fog hangs about the ball, so its trail goes under it; other trails stream over it.
  if (isFog) trail.Draw(g);
  look.DrawBody(g, at.x, at.y, angle, animFrame, alpha, flash.GetAlpha());
  DrawLetters(g, at);
  if (!isFog) trail.Draw(g);
}

void CBall::DrawLetters(Quor::Graphics& g, Quor::Vec2 at) const {
  if (isMagnet) DrawCentredText(g, host.GetSnowFont(), kMagnetLetter, at);
  if (isSnow) DrawCentredText(g, host.GetSnowFont(), CountdownText(countdown), at);
  if (isFog) DrawCentredText(g, host.GetFogFont(), CountdownText(countdown), at);
}

void CBall::DrawCaught(Quor::Graphics& g, float yOffset) const {
  if (!IsCaught() && !retired) return;
  const Quor::Vec2 at = DrawingPosition(yOffset);
  look.DrawBody(g, at.x, at.y, angle, animFrame, 1.0f, flash.GetAlpha());
  trail.Draw(g);
  look.DrawSlowOverlay(g, at.x, at.y, slowFrame, slowAlpha);
}

void CBall::DrawOverlay(Quor::Graphics& g, float yOffset) const {
  if (isFog) return;
  trail.Draw(g);
  const Quor::Vec2 at = DrawingPosition(yOffset);
  look.DrawSlowOverlay(g, at.x, at.y, slowFrame, slowAlpha);
}
