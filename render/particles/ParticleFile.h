#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/graphics/Geometry.h"

namespace Quor {

// The emitter's description: the 128-byte block at the start of a ".psi" file, little-endian. The
// block's first four bytes once held the picture; the picture is now given when a system is made.
struct ParticleInfo {
  static constexpr size_t kFileSize = 128;

  // Particles per second.
  int32_t emission = 0;
  // Seconds the emitter runs after a start; kEndless runs until stopped.
  float lifetime = 0;
  float particleLifeMin = 0;
  float particleLifeMax = 0;
  // Radians, 0 straight up, growing clockwise on the screen.
  float direction = 0;
  // Width of the emission cone, radians.
  float spread = 0;
  // The direction turns with the emitter's movement.
  bool relative = false;
  // Pixels per step.
  float speedMin = 0;
  float speedMax = 0;
  float gravityMin = 0;
  float gravityMax = 0;
  // Away from the emitter's current position.
  float radialAccelMin = 0;
  float radialAccelMax = 0;
  // At right angles to the radial acceleration.
  float tangentialAccelMin = 0;
  float tangentialAccelMax = 0;
  // Picture scale; each *Var (0..1) says how far a particle's start may lie towards the end value.
  float sizeStart = 0;
  float sizeEnd = 0;
  float sizeVar = 0;
  // Radians per second.
  float spinStart = 0;
  float spinEnd = 0;
  float spinVar = 0;
  // Red, green, blue, alpha, each 0..1.
  std::array<float, 4> colourStart{};
  std::array<float, 4> colourEnd{};
  float colourVar = 0;
  float alphaVar = 0;

  static constexpr float kEndless = -1.0f;
};

// Everything a ".psi" file holds: the description block and the tagged sections after it.
struct ParticleDescription {
  ParticleInfo info;
  bool additive = false;
  // Where the emitter starts unless it is started somewhere else, which every user does.
  float startX = 0;
  float startY = 0;
  // Particles are drawn only inside this polygon when it has at least three points.
  std::vector<Point> clipPolygon;
  // Path data the files carry; systems keep it but do not move along it.
  std::vector<Point> pathPoints;
  int32_t pathValue = 0;
  int32_t pathMode = 0;
};

// Reads a ".psi" file from memory. Null when the bytes are shorter than the description block or
// a float of the block is not a finite number (a lifetime of NaN or infinity would make an effect
// that never ends); `whyNot` then says which, as words that follow the file's name. Sections after
// the block are read until the first tag byte missing; a section cut short keeps what was read, a
// start coordinate that is not finite is left out, and unknown tag bytes are skipped one by one.
std::optional<ParticleDescription> ParseParticleFile(std::span<const uint8_t> bytes,
                                                     std::string* whyNot = nullptr);

// Reads a ".psi" file through the file layer (archive first, then disk). Null when it cannot be
// opened or is refused by ParseParticleFile; `whyNot` then says why.
std::optional<ParticleDescription> LoadParticleFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace Quor
