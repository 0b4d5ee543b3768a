#pragma once

namespace Quor {
class CParticleSystem;
class Graphics;
class ParticleManager;
}  // namespace Quor

// The sparks a scattering banner letter trails behind it: one particle system on the board's
// manager, killed with the trail. The manager deletes a system once it has stopped and its last
// spark is gone, so every use asks the manager first.
class CBannerTrail {
 public:
  static constexpr const char* kEffect = "win_images";

  CBannerTrail() = default;
  // No trail when the manager is full.
  CBannerTrail(Quor::ParticleManager& manager, float x, float y);
  CBannerTrail(CBannerTrail&& other) noexcept;
  CBannerTrail& operator=(CBannerTrail&& other) noexcept;
  CBannerTrail(const CBannerTrail&) = delete;
  CBannerTrail& operator=(const CBannerTrail&) = delete;
  ~CBannerTrail();

  // Moves the emitter without carrying the sparks already out, so they stay behind as a trail.
  void Follow(float x, float y);
  // No new sparks; the manager lets the system go once the last one is gone.
  void StopEmitting();
  // strength 0..1 fades every spark.
  void Draw(Quor::Graphics& g, float strength) const;
  bool IsAlive() const { return Live() != nullptr; }

 private:
  Quor::CParticleSystem* Live() const;
  void Kill();

  Quor::ParticleManager* manager = nullptr;
  // Only ever used after Live() has found it still among the manager's systems.
  Quor::CParticleSystem* system = nullptr;
};
