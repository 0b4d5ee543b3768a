#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "render/particles/ParticleFile.h"

namespace Quor::testing {

// Builds ".psi" files byte by byte, little-endian, as the particle editor writes them.
class PsiBytes {
 public:
  // Starts with the description block of `info`; the picture slot holds junk that must be ignored.
  explicit PsiBytes(const ParticleInfo& info) {
    Int(0x7E7E7E7E);
    Int(info.emission);
    for (float value :
         {info.lifetime, info.particleLifeMin, info.particleLifeMax, info.direction, info.spread})
      Float(value);
    bytes.insert(bytes.end(), {static_cast<uint8_t>(info.relative ? 1 : 0), 0xAA, 0xAA, 0xAA});
    for (float value : {info.speedMin, info.speedMax, info.gravityMin, info.gravityMax, info.radialAccelMin,
                        info.radialAccelMax, info.tangentialAccelMin, info.tangentialAccelMax, info.sizeStart,
                        info.sizeEnd, info.sizeVar, info.spinStart, info.spinEnd, info.spinVar})
      Float(value);
    for (float value : info.colourStart) Float(value);
    for (float value : info.colourEnd) Float(value);
    Float(info.colourVar);
    Float(info.alphaVar);
  }

  PsiBytes& Byte(uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  PsiBytes& Int(int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
    return *this;
  }
  PsiBytes& Float(float value) { return Int(std::bit_cast<int32_t>(value)); }
  PsiBytes& Points(std::initializer_list<Point> points) {
    Int(static_cast<int32_t>(points.size()));
    for (const Point& point : points) Int(point.x).Int(point.y);
    return *this;
  }
  // Drops the last `count` bytes, to cut a section short.
  PsiBytes& Cut(size_t count) {
    bytes.resize(bytes.size() - count);
    return *this;
  }

  std::vector<uint8_t> bytes;
};

// A description whose particles stand still, live long and are opaque white at natural size.
inline ParticleInfo QuietInfo() {
  ParticleInfo info;
  info.emission = 100;
  info.lifetime = ParticleInfo::kEndless;
  info.particleLifeMin = 100;
  info.particleLifeMax = 100;
  info.sizeStart = 1;
  info.sizeEnd = 1;
  info.colourStart = {1, 1, 1, 1};
  info.colourEnd = {1, 1, 1, 1};
  return info;
}

inline ParticleDescription DescriptionOf(const ParticleInfo& info) {
  ParticleDescription description;
  description.info = info;
  return description;
}

}  // namespace Quor::testing
