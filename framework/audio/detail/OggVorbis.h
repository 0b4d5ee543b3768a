#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/audio/SampleData.h"
#include "framework/audio/VoiceSource.h"

namespace Quor {

namespace detail {

// The most samples a sound effect decodes to: over twelve minutes of stereo at 44.1 kHz, 128 MiB.
inline constexpr size_t kMaxDecodedSamples = size_t{1} << 26;

// Decodes a whole Ogg Vorbis file into 16-bit samples at the stream's rate. Null for anything that is
// not Ogg Vorbis in one or two channels, cannot be decoded to its end, decodes to other than the length
// its last page states or to more than `maxSamples`. The stated length is never trusted with memory.
std::optional<SampleData> DecodeOggVorbis(std::span<const uint8_t> fileBytes,
                                          size_t maxSamples = kMaxDecodedSamples);

// An Ogg Vorbis file held in memory and decoded as it plays. Reading on from where the last read
// ended (or a little before it) continues the decoding; reading elsewhere seeks.
class VorbisStreamSource final : public VoiceSource {
 public:
  // Null for bytes that are not a complete Ogg Vorbis stream in one or two channels. The length is the
  // one the last page states; past what the pages hold the stream reads nothing.
  static std::unique_ptr<VorbisStreamSource> Open(std::vector<uint8_t> fileBytes);

  VorbisStreamSource(const VorbisStreamSource&) = delete;
  VorbisStreamSource& operator=(const VorbisStreamSource&) = delete;
  ~VorbisStreamSource() override;

  int Channels() const override { return channels; }
  uint32_t SampleRate() const override { return sampleRate; }
  int64_t LengthFrames() const override { return length; }
  size_t Read(int64_t start, size_t count, float* out) override;

 private:
  struct Decoder;
  VorbisStreamSource();
  // Decodes the next frames after the recent ones; false at the end or on a decoding error.
  bool DecodeMore();

  std::unique_ptr<Decoder> decoder;
  int channels = 0;
  uint32_t sampleRate = 0;
  int64_t length = 0;
  // Where the pages end, once decoding has got there; the length the last page states may be a lie, and
  // reading past the end would otherwise seek in vain on every pass of the mix.
  int64_t heldEnd = 0;
  // The frames decoded last, interleaved, with the frame number of the first.
  std::vector<float> recent;
  int64_t recentStart = 0;
};

}  // namespace detail

}  // namespace Quor
