#include "render/particles/ParticleSystem.h"

#include <cmath>

#include "render/particles/ParticleRandom.h"
#include "render/particles/detail/ParticleMath.h"

namespace Quor {

namespace {
// The quarter turn that turns "0 = up" into the screen's "0 = right", as a float as the files were
// made with it.
constexpr float kQuarterTurn = 1.5707964f;
}  // namespace

CParticleSystem::CParticleSystem(const ParticleDescription& description, Image* image, float updatesPerSecond)
    : info(description.info),
      picture(image),
      clipPolygon(description.clipPolygon),
      pathPoints(description.pathPoints),
      additive(description.additive),
      pathValue(description.pathValue),
      pathMode(description.pathMode),
      updatePeriod(updatesPerSecond == 0 ? 0.0f : 1.0f / updatesPerSecond),
      x(description.startX),
      y(description.startY) {
  SeedSharedParticleRandomOnce();
}

void CParticleSystem::Restart() {
  age = info.lifetime == ParticleInfo::kEndless ? kEndless : 0.0f;
  updateResidue = 0;
}

void CParticleSystem::RestartAt(float newX, float newY) {
  StopEmitting(false);
  SetPosition(newX, newY, false);
  Restart();
}

void CParticleSystem::StopEmitting(bool clearParticles) {
  age = kStopped;
  if (clearParticles) liveCount = 0;
}

void CParticleSystem::SetPosition(float newX, float newY, bool carryParticles) {
  if (carryParticles) {
    const float dx = newX - x;
    const float dy = newY - y;
    for (Particle& particle : std::span(particles.data(), static_cast<size_t>(liveCount))) {
      particle.x += dx;
      particle.y += dy;
    }
    prevX += dx;
    prevY += dy;
  } else if (age == kStopped) {
    prevX = newX;
    prevY = newY;
  } else {
    prevX = x;
    prevY = y;
  }
  x = newX;
  y = newY;
}

void CParticleSystem::SetOffset(float newOffsetX, float newOffsetY) {
  offsetX = newOffsetX;
  offsetY = newOffsetY;
}

void CParticleSystem::Advance(float dt) {
  if (updatePeriod == 0) {
    Step(dt);
    return;
  }
  updateResidue += dt;
  if (updateResidue < updatePeriod) return;
  Step(updatePeriod);
  while (updateResidue >= updatePeriod) updateResidue -= updatePeriod;
}

void CParticleSystem::Step(float dt) {
  if (age >= 0) {
    age += dt;
    if (age >= info.lifetime) age = kStopped;
  }
  UpdateParticles(dt);
  if (age != kStopped) Emit(dt);
  prevX = x;
  prevY = y;
}

void CParticleSystem::UpdateParticles(float dt) {
  int32_t i = 0;
  while (i < liveCount) {
    Particle& particle = particles[static_cast<size_t>(i)];
    particle.age += dt;
    if (particle.age >= particle.life) {
      // The last live particle takes this slot and is updated in this same pass.
      particle = particles[static_cast<size_t>(--liveCount)];
      continue;
    }
    const float awayX = particle.x - x;
    const float awayY = particle.y - y;
    const float inverseLength = detail::FastInverseSqrt(awayX * awayX + awayY * awayY);
    const float radialX = awayX * inverseLength;
    const float radialY = awayY * inverseLength;
    const float accelX = radialX * particle.radialAccel + -radialY * particle.tangentialAccel;
    const float accelY = radialY * particle.radialAccel + radialX * particle.tangentialAccel;
    particle.vx += accelX * dt;
    particle.vy += accelY * dt;
    particle.vy += particle.gravity * dt;
    // Velocities are per step, not per second.
    particle.x += particle.vx;
    particle.y += particle.vy;
    particle.spin += particle.spinDelta * dt;
    particle.size += particle.sizeDelta * dt;
    particle.red += particle.redDelta * dt;
    particle.green += particle.greenDelta * dt;
    particle.blue += particle.blueDelta * dt;
    particle.alpha += particle.alphaDelta * dt;
    ++i;
  }
}

void CParticleSystem::Emit(float dt) {
  float need = static_cast<float>(info.emission) * dt + emissionResidue;
  // A burst with an end always shows at least its first particle, however low its rate.
  if (age - dt == 0) need = 1;
  const float whole = std::trunc(need);
  emissionResidue = need - whole;
  // Births beyond the block's room are lost, not owed.
  const int32_t room = kMaxParticles - liveCount;
  const int32_t births = whole >= static_cast<float>(room) ? room
                         : whole > 0                       ? static_cast<int32_t>(whole)
                                                           : 0;
  for (int32_t i = 0; i < births; ++i) Birth(particles[static_cast<size_t>(liveCount++)]);
}

// The order of the random draws is part of the behaviour: a seeded run must repeat exactly.
void CParticleSystem::Birth(Particle& particle) const {
  ParticleRandom& random = SharedParticleRandom();
  particle.age = 0;
  particle.life = random.Range(info.particleLifeMin, info.particleLifeMax);

  // Spread along the way the emitter travelled since the last step, with a little jitter.
  const float along = random.Range(0, 1);
  particle.x = prevX + (x - prevX) * along;
  particle.y = prevY + (y - prevY) * along;
  particle.x += random.Range(-2, 2);
  particle.y += random.Range(-2, 2);

  float angle = info.direction - kQuarterTurn + random.Range(0, info.spread) - info.spread / 2;
  if (info.relative) angle += std::atan2(prevY - y, prevX - x) + kQuarterTurn;
  const float speed = random.Range(info.speedMin, info.speedMax);
  particle.vx = std::cos(angle) * speed;
  particle.vy = std::sin(angle) * speed;

  particle.gravity = random.Range(info.gravityMin, info.gravityMax);
  particle.radialAccel = random.Range(info.radialAccelMin, info.radialAccelMax);
  particle.tangentialAccel = random.Range(info.tangentialAccelMin, info.tangentialAccelMax);

  // A start value between the start and `variance` of the way to the end, and the rate that
  // reaches the end value at death.
  const auto pick = [&](float start, float end, float variance, float& value, float& delta) {
    value = random.Range(start, start + (end - start) * variance);
    delta = (end - value) / particle.life;
  };
  pick(info.sizeStart, info.sizeEnd, info.sizeVar, particle.size, particle.sizeDelta);
  pick(info.spinStart, info.spinEnd, info.spinVar, particle.spin, particle.spinDelta);
  pick(info.colourStart[0], info.colourEnd[0], info.colourVar, particle.red, particle.redDelta);
  pick(info.colourStart[1], info.colourEnd[1], info.colourVar, particle.green, particle.greenDelta);
  pick(info.colourStart[2], info.colourEnd[2], info.colourVar, particle.blue, particle.blueDelta);
  pick(info.colourStart[3], info.colourEnd[3], info.alphaVar, particle.alpha, particle.alphaDelta);
}

}  // namespace Quor
