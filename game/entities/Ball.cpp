#include "game/entities/Ball.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/data/LevelDefinition.h"
#include "game/entities/BallKind.h"

namespace {

// Positions are kept far outside the field but finite, so that no drawing or physics call ever gets
// a NaN or an infinity.
constexpr float kFarAway = 1.0e6f;
// Lift factors above this mean nothing to the game.
constexpr float kMaxFactor = 10.0f;

float TamePosition(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -kFarAway, kFarAway); }

float TameFactor(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, kMaxFactor); }

// min plus a uniform share of max - min seconds, in centiticks; a reversed range gives min, a broken
// one 1 second.
int32_t DrawCountdown(float min, float max, BallHost& host) {
  const float span = max - min;
  const float share = std::isfinite(span) && span > 0.0f ? host.RandFloat(span) : 0.0f;
  const float drawn = min + share;
  return CentiticksFromSeconds(std::isfinite(drawn) ? drawn : 1.0f);
}

std::string TrailId(const std::string& kind) {
  if (kind == BallKind::kBomb || kind == BallKind::kHealth) return "boss_particles/bomb";
  return kind;
}

// A countdown in whole seconds as it stands on the ball: truncated, never negative.
std::u16string CountdownText(int32_t centiticks) {
  const int32_t whole = std::max(centiticks, 0) / kCentiticksPerSecond;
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

// The frame a clock of `clock` units (`perSecond` to a second) shows of an animation of `count`
// frames at kFramesPerSecond; 0 for an empty one.
int32_t FrameOf(int32_t clock, int32_t perSecond, int32_t count) {
  if (count <= 0) return 0;
  return static_cast<int32_t>(int64_t{clock} * CBall::kFramesPerSecond / perSecond % count);
}

}  // namespace

CBall::CBall(CPhysicsWorld& physicsWorld, float startX, float startY, std::string ballKind, BallHost& ballHost)
    : world(physicsWorld),
      host(ballHost),
      kind(std::move(ballKind)),
      look(kind, [&ballHost](const std::string& path) { return ballHost.GetImage(path); },
           ballHost.GetEffectFrames()),
      x(TamePosition(startX)),
      y(TamePosition(startY)),
      trail(ballHost.GetParticleManager(), TrailId(kind)),
      isCoin(kind == BallKind::kBonus),
      isBomb(kind == BallKind::kBomb),
      isHealth(kind == BallKind::kHealth),
      isSnow(kind == BallKind::kIce),
      isFog(kind == BallKind::kFog) {
  const CCarriedLevelValues& carried = host.GetCarriedValues();
  if (isSnow) countdown = DrawCountdown(carried.snowBallTimeMin, carried.snowBallTimeMax, host);
  if (isFog) countdown = DrawCountdown(carried.fogBallTimeMin, carried.fogBallTimeMax, host);
  body = world.CreateDynamicObject(kMass, CPhysicsWorld::MomentForCircle(kMass, 0.0, kRadius, Quor::Vec2d{}),
                                   Quor::Vec2d{x, y});
  if (body != nullptr) {
    body->AddCircle(kRadius, Quor::Vec2d{});
    angle = static_cast<float>(body->GetAngle());
  }
}

CBall::~CBall() { RemoveBody(); }

void CBall::Update(int32_t speedPercent, float liftScale, bool slowed) {
  AdvanceSlowOverlay(slowed);
  if (fadingOut) fadeClock = std::min(fadeClock + speedPercent, kFadeOutCentiticks);
  if (isMagnet) magnet.Advance(speedPercent);
  flash.Advance(speedPercent);
  AdvanceAnimation(speedPercent);
  // The particles take their step in seconds.
  trail.Follow(x, y, SecondsFromCentiticks(speedPercent));
  if (retired) return;
  AdvanceCountdowns(speedPercent);
  AdvancePosition(speedPercent);
  AdvanceLift(speedPercent, TameFactor(liftScale));
}

float CBall::GetAlpha() const { return 1.0f - static_cast<float>(fadeClock) / kFadeOutCentiticks; }

void CBall::AdvanceSlowOverlay(bool slowed) {
  if (!look.HasSlowOverlay()) return;
  // The overlay shows that time runs slower, so it runs in real time itself. As many seconds as the
  // sequence has frames run it round a whole number of times, so the clock starts over then.
  slowTicks = (slowTicks + 1) % (look.GetSlowFrameCount() * kTicksPerSecond);
  slowShown = std::clamp(slowShown + (slowed ? 1 : -1), 0, kSlowFadeTicks);
}

void CBall::AdvanceAnimation(int32_t speedPercent) {
  if (!isBomb && !isHealth) return;
  // Starts over after whole rounds of the sequence, as the overlay's clock does.
  animClock = (animClock + speedPercent) % (kAnimationFrames * kCentiticksPerSecond);
}

int32_t CBall::AnimationFrame() const { return FrameOf(animClock, kCentiticksPerSecond, kAnimationFrames); }

int32_t CBall::SlowFrame() const { return FrameOf(slowTicks, kTicksPerSecond, look.GetSlowFrameCount()); }

void CBall::AdvanceCountdowns(int32_t speedPercent) {
  if (!isSnow && !isFog) return;
  countdown = std::max(countdown - speedPercent, 0);
  if (countdown == 0) markedForExplosion = true;
  if (isSnow && hammerDelay > 0) {
    hammerDelay = std::max(hammerDelay - speedPercent, 0);
    if (hammerDelay == 0) markedForExplosion = true;
  }
}

void CBall::AdvancePosition(int32_t speedPercent) {
  if (!IsCaught()) {
    if (body == nullptr) return;
    const Quor::Vec2d position = body->GetPosition();
    x = TamePosition(static_cast<float>(position.x));
    y = TamePosition(static_cast<float>(position.y));
    // Within one turn, so that a ball spinning for long keeps a precise float angle.
    angle = static_cast<float>(std::remainder(body->GetAngle(), 2.0 * std::numbers::pi));
    return;
  }
  if (catchDelay > 0) {
    catchDelay -= speedPercent;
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

void CBall::AdvanceLift(int32_t speedPercent, float liftScale) {
  const float push = lift.Advance(y, host.GetLiftLine(), speedPercent);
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
  // A delay of 0 means no wave; a ball right under the hammer goes off in its next update.
  hammerDelay = std::max(CentiticksFromSeconds(distance / kHammerWaveSpeed), 1);
  return true;
}

void CBall::Catch(const std::string& target, int32_t delayCentiticks) {
  if (target.empty()) return;
  catchTarget = target;
  catchDelay = delayCentiticks;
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
  const bool heard = sinceContact > kQuietBeforeKnockTicks;
  sinceContact = 0;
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
  look.DrawBody(g, at.x, at.y, angle, AnimationFrame(), GetAlpha(), flash.GetAlpha());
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
  look.DrawBody(g, at.x, at.y, angle, AnimationFrame(), 1.0f, flash.GetAlpha());
  trail.Draw(g);
  look.DrawSlowOverlay(g, at.x, at.y, SlowFrame(), SlowAlpha());
}

void CBall::DrawOverlay(Quor::Graphics& g, float yOffset) const {
  if (isFog) return;
  trail.Draw(g);
  const Quor::Vec2 at = DrawingPosition(yOffset);
  look.DrawSlowOverlay(g, at.x, at.y, SlowFrame(), SlowAlpha());
}
