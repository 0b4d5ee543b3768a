/*
 * Keeps up to kMaxSystems particle systems in a fixed array whose first `count` slots are filled,
 * so a new system goes into slot `count` and a removed one is replaced by the last. Create builds
 * a system from the parsed file, or from an empty description when reading fails, starts it at the
 * given point and hands it the manager's current offset. Advance steps every system once and
 * deletes the finished ones. A caller's pointer stays usable only while Contains still finds it.
 */
#include "render/particles/ParticleManager.h"

#include <utility>

namespace Quor {

ParticleManager::ParticleManager(float updates, ImageLookup imageLookup)
    : updatesPerSecond(updates), images(std::move(imageLookup)) {}

CParticleSystem* ParticleManager::CreateParticles(const std::string& id, float x, float y) {
  if (count == kMaxSystems) return nullptr;
  Image* picture = images ? images("images/particles/" + id) : nullptr;
  return Create("particles/" + id + ".psi", picture, x, y);
}

CParticleSystem* ParticleManager::Create(const std::string& path, Image* image, float x, float y) {
  if (count == kMaxSystems) return nullptr;
  auto system = std::make_unique<CParticleSystem>(LoadParticleFile(path).value_or(ParticleDescription{}),
                                                  image, updatesPerSecond);
  // Because RestartAt stops the system first, SetPosition also sets the previous position to (x,
  // y), so the first births are not spread from the file's start point.
  system->RestartAt(x, y);
  system->SetOffset(offsetX, offsetY);
  systems[static_cast<size_t>(count)] = std::move(system);
  return systems[static_cast<size_t>(count++)].get();
}

void ParticleManager::Advance(float dt) {
  int32_t i = 0;
  while (i < count) {
    CParticleSystem& system = *systems[static_cast<size_t>(i)];
    system.Advance(dt);
    if (system.IsFinished()) {
      // The last system moves into this slot and is advanced in this same pass.
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

bool ParticleManager::Contains(const CParticleSystem* system) const {
  for (int32_t i = 0; i < count; ++i) {
    if (systems[static_cast<size_t>(i)].get() == system) return true;
  }
  return false;
}

void ParticleManager::Destroy(const CParticleSystem* system) {
  for (int32_t i = 0; i < count; ++i) {
    if (systems[static_cast<size_t>(i)].get() == system) {
      RemoveAt(i);
      return;
    }
  }
}

void ParticleManager::SetOffset(float x, float y) {
  offsetX = x;
  offsetY = y;
}

void ParticleManager::RemoveAt(int32_t index) {
  --count;
  systems[static_cast<size_t>(index)].reset();
  // The reset deletes the removed system before the last one moves in; when the removed one was
  // last, its slot is simply left empty.
  if (index != count) systems[static_cast<size_t>(index)] = std::move(systems[static_cast<size_t>(count)]);
}

}  // namespace Quor
