/*
 * Keeps the particle systems this layer started. The manager owns them and may end them, so Prune
 * and Draw check each pointer with Contains before using it.
 */
#include "game/board/BoardEffects.h"

#include <cmath>

void CBoardEffects::Start(const std::string& id, float x, float y) {
  // A non-finite position starts no effect.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (Quor::CParticleSystem* system = particles.CreateParticles(id, x, y)) systems.push_back(system);
}

void CBoardEffects::Prune() {
  std::erase_if(systems, [this](const Quor::CParticleSystem* system) { return !particles.Contains(system); });
}

void CBoardEffects::Draw(Quor::Graphics& g) const {
  for (const Quor::CParticleSystem* system : systems) {
    if (particles.Contains(system)) system->Draw(g);
  }
}
