#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/audio/SampleData.h"

namespace Quor {

// Where a mixer voice takes its frames from: a decoded sample in memory or a stream decoded as it
// plays. Read runs on the audio thread.
class VoiceSource {
 public:
  virtual ~VoiceSource() = default;
  // 1 or 2.
  virtual int Channels() const = 0;
  virtual uint32_t SampleRate() const = 0;
  virtual int64_t LengthFrames() const = 0;
  // Reads up to `count` frames starting at frame `start` (0 <= start < LengthFrames) as floats in
  // -1..1, channels interleaved. Returns the frames read: fewer only at the end or when the data
  // cannot be decoded.
  virtual size_t Read(int64_t start, size_t count, float* out) = 0;
};

// A sample decoded into memory; every voice of the same sample shares its data.
class SampleSource final : public VoiceSource {
 public:
  explicit SampleSource(std::shared_ptr<const SampleData> sample) : data(std::move(sample)) {}

  int Channels() const override { return data->channels; }
  uint32_t SampleRate() const override { return data->sampleRate; }
  int64_t LengthFrames() const override { return data->Frames(); }
  size_t Read(int64_t start, size_t count, float* out) override;

 private:
  const std::shared_ptr<const SampleData> data;
};

}  // namespace Quor
