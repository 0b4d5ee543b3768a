// Feeds arbitrary bytes to the ".psi" particle reader: it must neither crash nor refuse a file that
// holds the whole description block with finite numbers, and what it reads must hold no number that
// is not finite.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "render/particles/ParticleFile.h"

namespace {

// Whether every float of the block is finite, read straight from the bytes: the floats sit at
// offsets 8 to 24 and 32 to 124 (28 holds the relative flag and its padding).
bool BlockIsFinite(const uint8_t* data) {
  for (size_t offset = 8; offset < Quor::ParticleInfo::kFileSize; offset += 4) {
    if (offset == 28) continue;
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) word |= uint32_t{data[offset + i]} << (8 * i);
    float value = 0;
    std::memcpy(&value, &word, sizeof value);
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<Quor::ParticleDescription> read = Quor::ParseParticleFile({data, size});
  const bool readable = size >= Quor::ParticleInfo::kFileSize && BlockIsFinite(data);
  if (read.has_value() != readable) std::abort();
  if (read && (!std::isfinite(read->startX) || !std::isfinite(read->startY))) std::abort();
  return 0;
}
