#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "render/particles/ParticleFile.h"

namespace Quor {

class Graphics;
class Image;

// One particle. Velocities are per simulation step; the deltas are per second, chosen at birth so
// that size, spin and colour reach their end values exactly when the particle dies.
struct Particle {
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  float gravity = 0;
  float radialAccel = 0;
  float tangentialAccel = 0;
  float spin = 0;
  float spinDelta = 0;
  float size = 0;
  float sizeDelta = 0;
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
  float redDelta = 0;
  float greenDelta = 0;
  float blueDelta = 0;
  float alphaDelta = 0;
  float age = 0;
  float life = 0;
};

// One emitter and its particles, simulated in fixed steps and drawn with one picture. The particles
// live in a fixed block: births and deaths never allocate (a dead particle is overwritten by the
// last live one).
//
// The emitter's age tells its state: kStopped emits nothing, kEndless emits until stopped, and 0 or
// more counts the seconds since a start of an emitter whose lifetime ends it.
class CParticleSystem {
 public:
  static constexpr int32_t kMaxParticles = 500;
  static constexpr float kStopped = -2.0f;
  static constexpr float kEndless = -1.0f;

  // Created stopped. `picture` belongs to the image cache and may be null (nothing is drawn).
  // With updatesPerSecond 0 every Advance is one step of its own length.
  CParticleSystem(const ParticleDescription& description, Image* picture, float updatesPerSecond);
  CParticleSystem(const CParticleSystem&) = delete;
  CParticleSystem& operator=(const CParticleSystem&) = delete;

  // Starts emitting again; live particles and the emission owed are kept.
  void Restart();
  // Stops, moves to (x, y) without spreading the next births along the way there, and starts again.
  void RestartAt(float x, float y);
  void StopEmitting(bool clearParticles);
  // With carryParticles the live particles move along with the emitter. Without, particles born in
  // the next step are spread along the way from the old position, so owners that follow a moving
  // object call this every tick.
  void SetPosition(float x, float y, bool carryParticles);
  // Added to every particle's position when drawing.
  void SetOffset(float x, float y);

  // Collects time and runs at most one fixed step once a step's worth has gathered; time beyond
  // that step is dropped.
  void Advance(float dt);
  // Draws the live particles; the context's mode, colour and tinting are given back afterwards,
  // except that tinting is left off.
  void Draw(Graphics& g) const;

  // Stopped with no particle left: nothing will ever show again.
  bool IsFinished() const { return age == kStopped && liveCount == 0; }
  float GetAge() const { return age; }
  int32_t GetLiveCount() const { return liveCount; }
  std::span<const Particle> GetParticles() const {
    return {particles.data(), static_cast<size_t>(liveCount)};
  }
  float GetX() const { return x; }
  float GetY() const { return y; }
  const ParticleInfo& GetInfo() const { return info; }
  bool IsAdditive() const { return additive; }
  std::span<const Point> GetClipPolygon() const { return clipPolygon; }
  // The path the file describes; kept for its owner, the system itself does not follow it.
  std::span<const Point> GetPathPoints() const { return pathPoints; }
  int32_t GetPathValue() const { return pathValue; }
  int32_t GetPathMode() const { return pathMode; }

  // Multiplies every particle's alpha when drawing (0..1); owners fade systems with it.
  float strength = 1;

 private:
  void Step(float dt);
  void UpdateParticles(float dt);
  void Emit(float dt);
  void Birth(Particle& particle) const;
  bool IsClipped() const { return clipPolygon.size() >= 3; }
  void DrawParticle(Graphics& g, const Particle& particle) const;

  ParticleInfo info;
  Image* picture;
  std::vector<Point> clipPolygon;
  std::vector<Point> pathPoints;
  bool additive;
  int32_t pathValue;
  int32_t pathMode;
  float updatePeriod;
  float updateResidue = 0;
  float age = kStopped;
  float emissionResidue = 0;
  float prevX = 0;
  float prevY = 0;
  float x;
  float y;
  float offsetX = 0;
  float offsetY = 0;
  int32_t liveCount = 0;
  std::array<Particle, kMaxParticles> particles{};
};

}  // namespace Quor
