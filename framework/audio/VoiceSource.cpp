/*
 * Serves frames of an in-memory 16-bit sample to the mixer as floats scaled by 1/32768.
 */
#include "framework/audio/VoiceSource.h"

#include <algorithm>

namespace Quor {

size_t SampleSource::Read(int64_t start, size_t count, float* out) {
  constexpr float kScale = 1.0f / 32768.0f;
  // Reads are clamped to the frames left: length 100, start 90 and count 64 read 10, and a start
  // past the end reads 0.
  const int64_t available = std::max<int64_t>(0, LengthFrames() - start);
  const size_t frames = std::min(count, static_cast<size_t>(available));
  const size_t channels = data->channels;
  const int16_t* from = data->samples.data() + static_cast<size_t>(start) * channels;
  for (size_t i = 0; i < frames * channels; ++i) out[i] = static_cast<float>(from[i]) * kScale;
  return frames;
}

}  // namespace Quor
