#pragma once

#include <string>
#include <vector>

#include "render/particles/ParticleManager.h"

// Particle effects the board started and draws: the manager owns and ends them, this list only
// remembers which of them belong to one layer of the picture.
class CBoardEffects {
 public:
  explicit CBoardEffects(Quor::ParticleManager& manager) : particles(manager) {}

  void Start(const std::string& id, float x, float y);
  // Forgets the effects the manager has ended.
  void Prune();
  void Draw(Quor::Graphics& g) const;
  size_t Count() const { return systems.size(); }

 private:
  Quor::ParticleManager& particles;
  std::vector<Quor::CParticleSystem*> systems;
};
