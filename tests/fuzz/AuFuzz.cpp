// Feeds arbitrary bytes to the AU reader: it must neither crash nor give a sound the mixer cannot play,
// and what it gives plays through the mixer.

#include <cstdint>
#include <cstdlib>

#include "framework/audio/detail/SoundFiles.h"
#include "tests/fuzz/MixOnePass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto sample = Quor::detail::ReadAu({data, size});
  if (sample && ((sample->channels != 1 && sample->channels != 2) || sample->sampleRate == 0 ||
                 sample->samples.size() % sample->channels != 0)) {
    std::abort();
  }
  if (sample) Quor::Fuzzing::MixOnePass(*sample);
  return 0;
}
