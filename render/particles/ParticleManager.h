#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/particles/ParticleSystem.h"

namespace Quor {

class Image;

// Finds a picture by its path without extension, as the application's image cache does; the
// picture stays owned by the cache. May return null.
using ImageLookup = std::function<Image*(const std::string& path)>;

// The live particle systems of one board, at most kMaxSystems. The manager owns them, advances them
// and deletes each one as soon as it is stopped with no particle left. Whoever started a system
// keeps a plain pointer to move, fade and draw it, and must ask Contains first on every use: the
// pointer dangles once the manager has deleted the system.
class ParticleManager {
 public:
  static constexpr int32_t kMaxSystems = 100;

  // `images` supplies the pictures of CreateParticles.
  explicit ParticleManager(float updatesPerSecond, ImageLookup images = {});
  ParticleManager(const ParticleManager&) = delete;
  ParticleManager& operator=(const ParticleManager&) = delete;

  // Starts the effect `id` at (x, y): the picture "images/particles/" + id, the file
  // "particles/" + id + ".psi". Null when the manager is full; callers then go without.
  CParticleSystem* CreateParticles(const std::string& id, float x, float y);
  // Starts a system from a ".psi" file (a file that cannot be read gives a system that emits
  // nothing and goes at the next Advance). Null when kMaxSystems systems exist.
  CParticleSystem* Create(const std::string& path, Image* image, float x, float y);
  // Advances every system and deletes the finished ones.
  void Advance(float dt);
  // Whether the system is still alive (not yet deleted by this manager).
  bool Contains(const CParticleSystem* system) const;
  // Deletes the system now; nothing when it is not one of this manager's.
  void Destroy(const CParticleSystem* system);

  // Given to every system created from now on as its drawing offset.
  void SetOffset(float x, float y);
  int32_t GetCount() const { return count; }

 private:
  void RemoveAt(int32_t index);

  float updatesPerSecond;
  int32_t count = 0;
  float offsetX = 0;
  float offsetY = 0;
  std::array<std::unique_ptr<CParticleSystem>, kMaxSystems> systems;
  ImageLookup images;
};

}  // namespace Quor
