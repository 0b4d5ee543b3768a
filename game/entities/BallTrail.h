#pragma once

#include <string>

#include "framework/graphics/Graphics.h"
#include "render/particles/ParticleManager.h"

// The particles that follow a ball. The board's particle manager owns the system and may delete it
// at any time, so every use asks the manager first; the trail only ever drops what is still there.
class CBallTrail {
 public:
  // `id` names the particle effect ("particles/" + id + ".psi").
  CBallTrail(Quor::ParticleManager& manager, std::string id);
  CBallTrail(const CBallTrail&) = delete;
  CBallTrail& operator=(const CBallTrail&) = delete;
  ~CBallTrail();

  // Puts the emitter on (x, y) and advances it by `dt` seconds. The system is asked for on the
  // first call; a full manager gives none, and it is asked again on the next call. Once started, a
  // trail the manager has dropped stays gone.
  void Follow(float x, float y, float dt);
  void Draw(Quor::Graphics& g) const;
  bool IsAlive() const;

 private:
  Quor::ParticleManager& manager;
  const std::string id;
  Quor::CParticleSystem* system = nullptr;
  bool started = false;
};
