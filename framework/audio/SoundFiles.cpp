/*
 * Parses and writes the small sound formats: RIFF WAV, including the cache's own WAV variant, and
 * AU. ByteReader gives little- and big-endian reads over a byte span, and each reader tests Has
 * before reading. The readers turn 8- or 16-bit PCM and mu-law into 16-bit samples, then trim to
 * whole frames. WriteCachedWav emits a 16-bit WAV with extra "dep " and "xor " chunks ahead of
 * "data". ReadWav uses them to check the cache's source through the caller's callback and to
 * unmask the sample bytes.
 */
#include "framework/audio/detail/SoundFiles.h"

#include <cstring>

namespace Quor::detail {

namespace {

// Bounds-checked reading of little- and big-endian fields.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : bytes(data) {}

  // Written as a subtraction so a huge offset or count cannot wrap the sum; with size 10, offset 8
  // and count 4 it fails because 4 > 2.
  bool Has(size_t offset, size_t count) const {
    return offset <= bytes.size() && count <= bytes.size() - offset;
  }
  bool Tag(size_t offset, const char (&tag)[5]) const {
    return Has(offset, 4) && std::memcmp(bytes.data() + offset, tag, 4) == 0;
  }
  // Assembles `size` bytes, the last one first, so bytes 34 12 with size 2 give 0x1234; there is
  // no bounds check here, so callers test Has first.
  uint64_t Little(size_t offset, int size) const {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<size_t>(i)];
    return value;
  }
  uint32_t Big32(size_t offset) const {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | bytes[offset + i];
    return value;
  }
  uint8_t At(size_t offset) const { return bytes[offset]; }
  size_t Size() const { return bytes.size(); }

 private:
  std::span<const uint8_t> bytes;
};

// Only mono and stereo with a nonzero rate pass, which also keeps TrimToWholeFrames from dividing
// by zero.
bool UsableFormat(const SampleData& sample) {
  return (sample.channels == 1 || sample.channels == 2) && sample.sampleRate > 0;
}

// Drops a trailing partial frame: 5 stereo samples become 4.
void TrimToWholeFrames(SampleData& sample) {
  sample.samples.resize(sample.samples.size() / sample.channels * sample.channels);
}

void PutLittle(std::vector<uint8_t>& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Takes a byte whose top bit is set (128..255) and maps each band of sixteen codes onto a line of
// its own; 255 gives 0, 144 gives 3936, and 128 alone is special-cased to 255.
int MuLawSegmentValue(int w) {
  if (w > 239) return 510 - 2 * w;
  if (w > 223) return 988 - 4 * w;
  if (w > 207) return 1880 - 8 * w;
  if (w > 191) return (221 - w) * 16;
  if (w > 175) return (206 - w) * 32;
  if (w > 159) return 12192 - 64 * w;
  if (w > 143) return 22368 - 128 * w;
  if (w == 128) return 255;
  return 40672 - 256 * w;
}

}  // namespace

// Walks the chunks after the 12-byte header until "data", which ends the parse, so "fmt ", "dep "
// and "xor " count only when they come before it. Without "fmt ", the SampleData defaults and 16
// bits apply.
std::optional<SampleData> ReadWav(std::span<const uint8_t> bytes, const DependencyCheck& isCurrent) {
  const ByteReader in(bytes);
  if (!in.Tag(0, "RIFF") || !in.Tag(8, "WAVE")) return std::nullopt;
  SampleData sample;
  uint16_t bitsPerSample = 16;
  uint8_t key = 0;
  size_t chunk = 12;
  while (in.Has(chunk, 8)) {
    const size_t body = chunk + 8;
    const auto size = static_cast<size_t>(in.Little(chunk + 4, 4));
    // A chunk whose stated size runs past the end rejects the whole file rather than being cut
    // short.
    if (!in.Has(body, size)) return std::nullopt;
    if (in.Tag(chunk, "fmt ")) {
      constexpr uint16_t kPcm = 1;
      if (size < 16 || in.Little(body, 2) != kPcm) return std::nullopt;
      sample.channels = static_cast<uint16_t>(in.Little(body + 2, 2));
      sample.sampleRate = static_cast<uint32_t>(in.Little(body + 4, 4));
      bitsPerSample = static_cast<uint16_t>(in.Little(body + 14, 2));
    } else if (in.Tag(chunk, "dep ")) {
      // Body layout is a 2-byte name length, the name, then an 8-byte file time, hence at least
      // nameLength + 10 bytes.
      if (size < 2) return std::nullopt;
      const auto nameLength = static_cast<size_t>(in.Little(body, 2));
      if (size < nameLength + 10) return std::nullopt;
      CacheDependency dependency;
      dependency.sourceName.assign(reinterpret_cast<const char*>(bytes.data() + body + 2), nameLength);
      dependency.fileTime = in.Little(body + 2 + nameLength, 8);
      // A stale dependency fails the whole read, so SampleLoader falls back to decoding the source
      // again.
      if (!isCurrent(dependency)) return std::nullopt;
    } else if (in.Tag(chunk, "xor ")) {
      // The key is XORed into every data byte read afterwards; with no such chunk it stays 0 and
      // leaves bytes unchanged.
      if (size >= 1) key = in.At(body);
    } else if (in.Tag(chunk, "data")) {
      if (!UsableFormat(sample)) return std::nullopt;
      if (bitsPerSample == 8) {
        sample.samples.resize(size);
        // 8-bit WAV samples are unsigned around 128.
        for (size_t i = 0; i < size; ++i) {
          // With key 0, byte 0xFF gives (255 - 128) * 256 = 32512 and byte 0x80 gives 0.
          sample.samples[i] = static_cast<int16_t>(((in.At(body + i) ^ key) - 128) * 256);
        }
      } else if (bitsPerSample == 16) {
        sample.samples.resize(size / 2);
        for (size_t i = 0; i < size / 2; ++i) {
          const auto low = static_cast<uint16_t>(in.At(body + 2 * i) ^ key);
          const auto high = static_cast<uint16_t>(in.At(body + 2 * i + 1) ^ key);
          sample.samples[i] = static_cast<int16_t>(low | high << 8);
        }
      } else {
        return std::nullopt;
      }
      TrimToWholeFrames(sample);
      return sample;
    }
    chunk = body + size;
    // Chunks of odd size are usually followed by a pad byte; no chunk name starts with a zero.
    if (size % 2 == 1 && in.Has(chunk, 1) && in.At(chunk) == 0) ++chunk;
  }
  return std::nullopt;
}

// Always writes 16-bit PCM, in the order fmt, dep, xor, data, so ReadWav meets the dependency and
// key before the samples. The odd-sized chunks get no pad byte, and ReadWav skips only a zero pad,
// while the next tags start with 'x' and 'd'.
std::vector<uint8_t> WriteCachedWav(const SampleData& sample, const CacheDependency& dependency,
                                    uint8_t key) {
  constexpr uint16_t kBitsPerSample = 16;
  const uint16_t blockAlign = static_cast<uint16_t>(sample.channels * kBitsPerSample / 8);
  const size_t dataBytes = sample.samples.size() * 2;
  std::vector<uint8_t> out;
  out.reserve(64 + dependency.sourceName.size() + dataBytes);
  PutTag(out, "RIFF");
  PutLittle(out, 0, 4);  // the size, filled in at the end
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);
  PutLittle(out, sample.channels, 2);
  PutLittle(out, sample.sampleRate, 4);
  // Byte rate: stereo at 44100 Hz has blockAlign 4, giving 176400.
  PutLittle(out, static_cast<uint64_t>(sample.sampleRate) * blockAlign, 4);
  PutLittle(out, blockAlign, 2);
  PutLittle(out, kBitsPerSample, 2);
  PutTag(out, "dep ");
  PutLittle(out, dependency.sourceName.size() + 10, 4);
  PutLittle(out, dependency.sourceName.size(), 2);
  out.insert(out.end(), dependency.sourceName.begin(), dependency.sourceName.end());
  PutLittle(out, dependency.fileTime, 8);
  PutTag(out, "xor ");
  PutLittle(out, 1, 4);
  out.push_back(key);
  PutTag(out, "data");
  PutLittle(out, dataBytes, 4);
  for (const int16_t value : sample.samples) {
    const auto bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(bits & 0xFF) ^ key);
    out.push_back(static_cast<uint8_t>(bits >> 8) ^ key);
  }
  // The RIFF size counts everything after its own 8-byte header and is patched in once the length
  // is known.
  const uint64_t riffSize = out.size() - 8;
  for (size_t i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  return out;
}

int16_t ExpandMuLaw(uint8_t value) {
  // Eight segments, each twice as coarse as the one before; the top bit of the byte is the sign.
  const int magnitude = 4 * MuLawSegmentValue(value | 128);
  // A set top bit gives a positive value: 0x80 gives +1020 and 0x00 gives -1020.
  return static_cast<int16_t>((value & 0x80) != 0 ? magnitude : -magnitude);
}

std::optional<SampleData> ReadAu(std::span<const uint8_t> bytes) {
  constexpr size_t kHeaderSize = 24;
  constexpr uint32_t kSizeUnknown = 0xFFFFFFFF;
  constexpr uint32_t kMuLaw = 1;
  constexpr uint32_t kLinear8 = 2;
  const ByteReader in(bytes);
  // The header is six big-endian 32-bit words: magic, data offset, data size, encoding, rate and
  // channels.
  if (!in.Tag(0, ".snd") || !in.Has(0, kHeaderSize)) return std::nullopt;
  const uint32_t offset = in.Big32(4);
  uint32_t size = in.Big32(8);
  const uint32_t encoding = in.Big32(12);
  SampleData sample;
  sample.sampleRate = in.Big32(16);
  const uint32_t channels = in.Big32(20);
  // Channels is range-checked before narrowing to 16 bits, so a value such as 65537 cannot wrap to
  // 1.
  if (channels > 2 || offset < kHeaderSize || offset > in.Size()) return std::nullopt;
  sample.channels = static_cast<uint16_t>(channels);
  if (!UsableFormat(sample) || (encoding != kMuLaw && encoding != kLinear8)) return std::nullopt;
  // An unknown size means the samples run to the end of the file.
  if (size == kSizeUnknown) size = static_cast<uint32_t>(in.Size() - offset);
  if (!in.Has(offset, size)) return std::nullopt;
  sample.samples.resize(size);
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = in.At(offset + i);
    // Linear samples are signed bytes.
    sample.samples[i] =
        encoding == kMuLaw ? ExpandMuLaw(byte) : static_cast<int16_t>(static_cast<int8_t>(byte) * 256);
  }
  TrimToWholeFrames(sample);
  return sample;
}

}  // namespace Quor::detail
