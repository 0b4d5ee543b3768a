#include "framework/audio/detail/OggVorbis.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <span>

namespace Quor::detail {

namespace {

// A stream whose end was cut off still decodes (the decoder drops the partial page), so a cut is told
// by the last page instead: the file must end exactly with a complete page marked as the stream's end.
constexpr size_t kLongestPage = 27 + 255 + 255 * 255;
constexpr uint8_t kEndOfStream = 0x04;

bool EndsWithLastPage(std::span<const uint8_t> tail) {
  constexpr size_t kHeaderSize = 27;
  for (size_t at = tail.size() >= kHeaderSize ? tail.size() - kHeaderSize + 1 : 0; at-- > 0;) {
    if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;
    const size_t segments = tail[at + 26];
    const size_t bodyAt = at + kHeaderSize + segments;
    if (bodyAt > tail.size()) continue;
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += tail[at + kHeaderSize + i];
    if (bodyAt + bodySize == tail.size()) return (tail[at + 5] & kEndOfStream) != 0;
  }
  return false;
}

// --- Reading from memory ---

// The decoder's view of a file in memory; the bytes belong to whoever decodes.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

size_t ReadFromMemory(void* buffer, size_t size, size_t count, void* source) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t elements = std::min(count, (file.bytes.size() - file.position) / size);
  std::memcpy(buffer, file.bytes.data() + file.position, elements * size);
  file.position += elements * size;
  return elements;
}

int SeekInMemory(void* source, ogg_int64_t offset, int origin) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  const auto size = static_cast<ogg_int64_t>(file.bytes.size());
  ogg_int64_t target = offset;
  if (origin == SEEK_CUR) target += static_cast<ogg_int64_t>(file.position);
  if (origin == SEEK_END) target += size;
  if (target < 0 || target > size) return -1;
  file.position = static_cast<size_t>(target);
  return 0;
}

long TellInMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

constexpr ov_callbacks kMemoryCallbacks{ReadFromMemory, SeekInMemory, nullptr, TellInMemory};

// An opened Vorbis file; cleared when it goes.
class VorbisFile {
 public:
  VorbisFile() = default;
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }

  bool Open(void* source, const ov_callbacks& callbacks) {
    open = ov_open_callbacks(source, &file, nullptr, 0, callbacks) == 0;
    return open;
  }
  OggVorbis_File* Get() { return &file; }

  // The channels of the whole stream: 0 when they are not one or two, or change along the stream.
  int Channels() {
    const int first = ov_info(&file, 0)->channels;
    for (int link = 1; link < ov_streams(&file); ++link) {
      if (ov_info(&file, link)->channels != first) return 0;
    }
    return first == 1 || first == 2 ? first : 0;
  }

 private:
  OggVorbis_File file{};
  bool open = false;
};

}  // namespace

std::optional<SampleData> DecodeOggVorbis(std::span<const uint8_t> fileBytes, size_t maxSamples) {
  if (!EndsWithLastPage(fileBytes.last(std::min(fileBytes.size(), kLongestPage)))) return std::nullopt;
  MemoryFile memory{fileBytes};
  VorbisFile vorbis;
  if (!vorbis.Open(&memory, kMemoryCallbacks)) return std::nullopt;
  SampleData sample;
  sample.channels = static_cast<uint16_t>(vorbis.Channels());
  if (sample.channels == 0) return std::nullopt;
  sample.sampleRate = static_cast<uint32_t>(ov_info(vorbis.Get(), -1)->rate);
  // The length comes from the last page, which any damaged file may get wrong: it is checked once the
  // samples are decoded, and memory grows only with what decodes.
  const ogg_int64_t total = ov_pcm_total(vorbis.Get(), -1);
  if (total < 0 || static_cast<uint64_t>(total) > maxSamples / sample.channels) return std::nullopt;
  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  char buffer[8192];
  int link = 0;
  for (;;) {
    const long got = ov_read(vorbis.Get(), buffer, sizeof buffer, kBigEndian, 2, 1, &link);
    if (got == 0) break;
    // A hole is a gap in the pages; the decoder resynchronises after it.
    if (got == OV_HOLE) continue;
    if (got < 0) return std::nullopt;
    const size_t oldSize = sample.samples.size();
    const size_t newSamples = static_cast<size_t>(got) / 2;
    if (newSamples > maxSamples - oldSize) return std::nullopt;
    sample.samples.resize(oldSize + newSamples);
    std::memcpy(sample.samples.data() + oldSize, buffer, newSamples * 2);
  }
  // Other than the frames the last page states: part of the stream could not be decoded, or the page lies.
  if (static_cast<ogg_int64_t>(sample.Frames()) != total) return std::nullopt;
  return sample;
}

// --- VorbisStreamSource ---

struct VorbisStreamSource::Decoder {
  std::vector<uint8_t> fileBytes;
  MemoryFile memory;
  VorbisFile vorbis;
};

namespace {

// Enough frames are kept behind the decoding position for a voice to read a little way back.
constexpr size_t kRecentFrames = 4096;
constexpr size_t kFramesPerDecode = 1024;

}  // namespace

VorbisStreamSource::VorbisStreamSource() : decoder(std::make_unique<Decoder>()) {}

VorbisStreamSource::~VorbisStreamSource() = default;

std::unique_ptr<VorbisStreamSource> VorbisStreamSource::Open(std::vector<uint8_t> fileBytes) {
  const size_t tailSize = std::min(fileBytes.size(), kLongestPage);
  if (!EndsWithLastPage(std::span(fileBytes).last(tailSize))) return nullptr;
  std::unique_ptr<VorbisStreamSource> source(new VorbisStreamSource());
  source->decoder->fileBytes = std::move(fileBytes);
  source->decoder->memory.bytes = source->decoder->fileBytes;
  VorbisFile& vorbis = source->decoder->vorbis;
  if (!vorbis.Open(&source->decoder->memory, kMemoryCallbacks)) return nullptr;
  source->channels = vorbis.Channels();
  source->sampleRate = static_cast<uint32_t>(ov_info(vorbis.Get(), -1)->rate);
  source->length = ov_pcm_total(vorbis.Get(), -1);
  if (source->channels == 0 || source->length <= 0) return nullptr;
  source->heldEnd = source->length;
  source->recent.reserve((kRecentFrames + kFramesPerDecode) * static_cast<size_t>(source->channels));
  return source;
}

bool VorbisStreamSource::DecodeMore() {
  float** planes = nullptr;
  int link = 0;
  long got = OV_HOLE;
  while (got == OV_HOLE) got = ov_read_float(decoder->vorbis.Get(), &planes, kFramesPerDecode, &link);
  const auto width = static_cast<size_t>(channels);
  if (got == 0) heldEnd = std::min(heldEnd, recentStart + static_cast<int64_t>(recent.size() / width));
  if (got <= 0) return false;
  const auto frames = static_cast<size_t>(got);
  // Keeps the buffer within its reserved size, so decoding never allocates on the audio thread.
  const size_t recentFrames = recent.size() / width;
  if (recentFrames + frames > kRecentFrames + kFramesPerDecode) {
    const size_t drop = recentFrames + frames - kRecentFrames;
    recent.erase(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(drop * width));
    recentStart += static_cast<int64_t>(drop);
  }
  for (size_t i = 0; i < frames; ++i) {
    for (size_t c = 0; c < width; ++c) recent.push_back(planes[c][i]);
  }
  return true;
}

size_t VorbisStreamSource::Read(int64_t start, size_t count, float* out) {
  const auto width = static_cast<size_t>(channels);
  size_t done = 0;
  while (done < count) {
    const int64_t frame = start + static_cast<int64_t>(done);
    const int64_t recentEnd = recentStart + static_cast<int64_t>(recent.size() / width);
    if (frame >= recentStart && frame < recentEnd) {
      const size_t from = static_cast<size_t>(frame - recentStart);
      const size_t frames = std::min(count - done, static_cast<size_t>(recentEnd - frame));
      std::copy_n(recent.data() + from * width, frames * width, out + done * width);
      done += frames;
    } else if (frame >= heldEnd) {
      break;
    } else if (frame == recentEnd) {
      if (!DecodeMore()) break;
    } else {
      if (ov_pcm_seek(decoder->vorbis.Get(), frame) != 0) break;
      recent.clear();
      recentStart = frame;
    }
  }
  return done;
}

}  // namespace Quor::detail
