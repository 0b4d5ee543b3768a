#include "game/entities/BallTrail.h"

#include <utility>

CBallTrail::CBallTrail(Quor::ParticleManager& particleManager, std::string particleId)
    : manager(particleManager), id(std::move(particleId)) {}

CBallTrail::~CBallTrail() {
  if (IsAlive()) manager.Destroy(system);
}

void CBallTrail::Follow(float x, float y, float dt) {
  if (!started) {
    // Started right where the ball is, so that the first particles are not strewn along a line from
    // some other place.
    system = manager.CreateParticles(id, x, y);
    started = system != nullptr;
    return;
  }
  if (!IsAlive()) return;
  system->SetPosition(x, y, false);
  system->Advance(dt);
}

void CBallTrail::Draw(Quor::Graphics& g) const {
  if (IsAlive()) system->Draw(g);
}

bool CBallTrail::IsAlive() const { return system != nullptr && manager.Contains(system); }
