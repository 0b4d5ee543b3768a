#pragma once

#include <cstdint>
#include <vector>

namespace Quor {

// A decoded sound: 16-bit samples, the channels of one frame side by side.
struct SampleData {
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  std::vector<int16_t> samples;

  int64_t Frames() const { return channels == 0 ? 0 : static_cast<int64_t>(samples.size() / channels); }
};

}  // namespace Quor
