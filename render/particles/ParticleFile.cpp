#include "render/particles/ParticleFile.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "framework/files/PakInterface.h"

namespace Quor {

namespace {

// Section tags after the description block.
enum SectionTag : uint8_t {
  kTagAdditive = 0,
  kTagStartPosition = 1,
  kTagName = 2,
  kTagClipPolygon = 3,
  kTagPathPoints = 4,
  kTagPathValues = 5,
};

// Little-endian values from a byte buffer; every read reports whether the bytes were there.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : bytes(data) {}

  size_t Remaining() const { return bytes.size() - position; }

  bool ReadByte(uint8_t& out) {
    if (Remaining() < 1) return false;
    out = bytes[position++];
    return true;
  }
  bool ReadInt(int32_t& out) {
    uint32_t word = 0;
    if (!ReadWord(word)) return false;
    out = static_cast<int32_t>(word);
    return true;
  }
  bool ReadFloat(float& out) {
    uint32_t word = 0;
    if (!ReadWord(word)) return false;
    out = std::bit_cast<float>(word);
    return true;
  }
  bool ReadPoint(Point& out) {
    if (Remaining() < 8) return false;
    return ReadInt(out.x) && ReadInt(out.y);
  }
  void Skip(size_t count) { position += std::min(count, Remaining()); }

 private:
  bool ReadWord(uint32_t& out) {
    if (Remaining() < 4) return false;
    out = 0;
    for (size_t i = 0; i < 4; ++i) out |= uint32_t{bytes[position + i]} << (8 * i);
    position += 4;
    return true;
  }

  std::span<const uint8_t> bytes;
  size_t position = 0;
};

// The block is known to be complete when this runs, so the reads cannot fail.
ParticleInfo ReadInfo(ByteReader& in) {
  ParticleInfo info;
  in.Skip(4);  // the old picture slot
  in.ReadInt(info.emission);
  for (float* field :
       {&info.lifetime, &info.particleLifeMin, &info.particleLifeMax, &info.direction, &info.spread}) {
    in.ReadFloat(*field);
  }
  uint8_t relative = 0;
  in.ReadByte(relative);
  info.relative = relative != 0;
  in.Skip(3);
  for (float* field :
       {&info.speedMin, &info.speedMax, &info.gravityMin, &info.gravityMax, &info.radialAccelMin,
        &info.radialAccelMax, &info.tangentialAccelMin, &info.tangentialAccelMax, &info.sizeStart,
        &info.sizeEnd, &info.sizeVar, &info.spinStart, &info.spinEnd, &info.spinVar}) {
    in.ReadFloat(*field);
  }
  for (float& channel : info.colourStart) in.ReadFloat(channel);
  for (float& channel : info.colourEnd) in.ReadFloat(channel);
  in.ReadFloat(info.colourVar);
  in.ReadFloat(info.alphaVar);
  return info;
}

// A count followed by that many points; the points present are appended even when the file ends
// early. A negative count means none.
void ReadPoints(ByteReader& in, std::vector<Point>& points) {
  int32_t count = 0;
  if (!in.ReadInt(count)) return;
  Point point;
  for (int32_t i = 0; i < count && in.ReadPoint(point); ++i) points.push_back(point);
}

void ReadSections(ByteReader& in, ParticleDescription& description) {
  uint8_t tag = 0;
  while (in.ReadByte(tag)) {
    switch (tag) {
      case kTagAdditive: {
        uint8_t additive = 0;
        if (in.ReadByte(additive)) description.additive = additive != 0;
        break;
      }
      case kTagStartPosition:
        if (in.ReadFloat(description.startX)) in.ReadFloat(description.startY);
        break;
      case kTagName: {
        // The emitter's name in the editor; nothing in the game uses it.
        int32_t length = 0;
        if (in.ReadInt(length)) in.Skip(static_cast<size_t>(std::max(length, 0)));
        break;
      }
      case kTagClipPolygon:
        ReadPoints(in, description.clipPolygon);
        break;
      case kTagPathPoints:
        ReadPoints(in, description.pathPoints);
        break;
      case kTagPathValues:
        if (in.ReadInt(description.pathValue)) in.ReadInt(description.pathMode);
        break;
      default:
        // Not a section: the next byte is read as the next tag.
        break;
    }
  }
}

}  // namespace

std::optional<ParticleDescription> ParseParticleFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < ParticleInfo::kFileSize) return std::nullopt;
  ByteReader in(bytes);
  ParticleDescription description;
  description.info = ReadInfo(in);
  ReadSections(in, description);
  return description;
}

std::optional<ParticleDescription> LoadParticleFile(const std::string& path, std::string* whyNot) {
  std::unique_ptr<PakStream> stream = PakFOpen(path.c_str(), "rb");
  if (!stream) {
    if (whyNot != nullptr) *whyNot = "cannot open '" + path + "'";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  size_t count = 0;
  while ((count = PakFRead(chunk, 1, sizeof chunk, *stream)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  PakFClose(std::move(stream));
  std::optional<ParticleDescription> description = ParseParticleFile(bytes);
  if (!description && whyNot != nullptr) {
    *whyNot = "'" + path + "' is shorter than a particle description (" +
              std::to_string(ParticleInfo::kFileSize) + " bytes)";
  }
  return description;
}

}  // namespace Quor
