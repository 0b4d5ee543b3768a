// Feeds arbitrary bytes to the Ogg Vorbis readers: the effect decoder must neither crash nor give a sound
// the mixer cannot play or longer than it allows, and a music stream must read only what it is asked for,
// wherever a voice starts it. Both play through the mixer.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/audio/detail/OggVorbis.h"
#include "tests/fuzz/MixOnePass.h"

namespace {

// Far below the game's own cap, so inputs that decode to long sounds stay quick.
constexpr size_t kMaxSamples = size_t{1} << 20;
constexpr size_t kReadFrames = 2048;

bool Playable(int channels, uint32_t sampleRate) {
  return (channels == 1 || channels == 2) && sampleRate > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto sample = Quor::detail::DecodeOggVorbis({data, size}, kMaxSamples);
  if (sample && (!Playable(sample->channels, sample->sampleRate) || sample->samples.size() > kMaxSamples ||
                 sample->samples.size() % sample->channels != 0)) {
    std::abort();
  }
  if (sample) Quor::Fuzzing::MixOnePass(*sample);

  auto stream = Quor::detail::VorbisStreamSource::Open(std::vector<uint8_t>(data, data + size));
  if (!stream) return 0;
  const int64_t length = stream->LengthFrames();
  if (!Playable(stream->Channels(), stream->SampleRate()) || length <= 0) std::abort();
  std::vector<float> out(kReadFrames * 2);
  // From the start and on, then back, then far along and at the very end, as voices seek.
  for (const int64_t start : {int64_t{0}, int64_t{1500}, int64_t{10}, length / 2, length - 1}) {
    if (start >= length) continue;
    if (stream->Read(start, kReadFrames, out.data()) > kReadFrames) std::abort();
  }
  Quor::Fuzzing::MixOnePass(std::move(stream));
  return 0;
}
