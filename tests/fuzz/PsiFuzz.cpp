// Feeds arbitrary bytes to the ".psi" particle reader: it must neither crash nor refuse a file that
// holds the whole description block.

#include <cstdint>
#include <cstdlib>

#include "render/particles/ParticleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool read = Quor::ParseParticleFile({data, size}).has_value();
  if (read != (size >= Quor::ParticleInfo::kFileSize)) std::abort();
  return 0;
}
