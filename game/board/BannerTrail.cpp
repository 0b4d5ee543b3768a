/*
 * Wraps one particle system on a board's manager. The system is created at a point, moved and
 * drawn only while the manager still holds it, and destroyed when the trail dies or is
 * overwritten. A move hands over both pointers and nulls the source, so only one trail ever
 * destroys a given system.
 */
#include "game/board/BannerTrail.h"

#include <utility>

#include "render/particles/ParticleManager.h"

CBannerTrail::CBannerTrail(Quor::ParticleManager& particles, float x, float y)
    : manager(&particles), system(particles.CreateParticles(kEffect, x, y)) {}

CBannerTrail::CBannerTrail(CBannerTrail&& other) noexcept
    : manager(std::exchange(other.manager, nullptr)), system(std::exchange(other.system, nullptr)) {}

CBannerTrail& CBannerTrail::operator=(CBannerTrail&& other) noexcept {
  if (this != &other) {
    // The held system is destroyed before the other's is taken, so it is not leaked.
    Kill();
    manager = std::exchange(other.manager, nullptr);
    system = std::exchange(other.system, nullptr);
  }
  return *this;
}

CBannerTrail::~CBannerTrail() { Kill(); }

void CBannerTrail::Follow(float x, float y) {
  if (Quor::CParticleSystem* live = Live()) live->SetPosition(x, y, false);
}

void CBannerTrail::StopEmitting() {
  if (Quor::CParticleSystem* live = Live()) live->StopEmitting(false);
}

void CBannerTrail::Draw(Quor::Graphics& g, float strength) const {
  if (Quor::CParticleSystem* live = Live()) {
    live->strength = strength;
    live->Draw(g);
  }
}

Quor::CParticleSystem* CBannerTrail::Live() const {
  return manager != nullptr && system != nullptr && manager->Contains(system) ? system : nullptr;
}

void CBannerTrail::Kill() {
  if (manager != nullptr && system != nullptr) manager->Destroy(system);
  system = nullptr;
}
