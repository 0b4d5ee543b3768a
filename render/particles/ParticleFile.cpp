#include "render/particles/ParticleFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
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

// A float field of the block with its name, for the message about a broken file.
struct NamedFloat {
  const char* name;
  float* field;
};

// The block is known to be complete when this runs, so the reads cannot fail. Returns the name of
// the first float that is not a finite number, or null.
const char* ReadInfo(ByteReader& in, ParticleInfo& info) {
  const char* notFinite = nullptr;
  const auto readFloats = [&](std::initializer_list<NamedFloat> fields) {
    for (const NamedFloat& named : fields) {
      in.ReadFloat(*named.field);
      if (notFinite == nullptr && !std::isfinite(*named.field)) notFinite = named.name;
    }
  };
  in.Skip(4);  // the old picture slot
  in.ReadInt(info.emission);
  readFloats({{"lifetime", &info.lifetime},
              {"particleLifeMin", &info.particleLifeMin},
              {"particleLifeMax", &info.particleLifeMax},
              {"direction", &info.direction},
              {"spread", &info.spread}});
  uint8_t relative = 0;
  in.ReadByte(relative);
  info.relative = relative != 0;
  in.Skip(3);
  readFloats({{"speedMin", &info.speedMin},
              {"speedMax", &info.speedMax},
              {"gravityMin", &info.gravityMin},
              {"gravityMax", &info.gravityMax},
              {"radialAccelMin", &info.radialAccelMin},
              {"radialAccelMax", &info.radialAccelMax},
              {"tangentialAccelMin", &info.tangentialAccelMin},
              {"tangentialAccelMax", &info.tangentialAccelMax},
              {"sizeStart", &info.sizeStart},
              {"sizeEnd", &info.sizeEnd},
              {"sizeVar", &info.sizeVar},
              {"spinStart", &info.spinStart},
              {"spinEnd", &info.spinEnd},
              {"spinVar", &info.spinVar}});
  for (float& channel : info.colourStart) readFloats({{"colourStart", &channel}});
  for (float& channel : info.colourEnd) readFloats({{"colourEnd", &channel}});
  readFloats({{"colourVar", &info.colourVar}, {"alphaVar", &info.alphaVar}});
  return notFinite;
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
      case kTagStartPosition: {
        // A coordinate that is not finite is left out: every user starts the system somewhere anyway.
        float x = 0;
        float y = 0;
        if (in.ReadFloat(x) && std::isfinite(x)) description.startX = x;
        if (in.ReadFloat(y) && std::isfinite(y)) description.startY = y;
        break;
      }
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

std::optional<ParticleDescription> ParseParticleFile(std::span<const uint8_t> bytes, std::string* whyNot) {
  if (bytes.size() < ParticleInfo::kFileSize) {
    if (whyNot != nullptr)
      *whyNot =
          "is shorter than a particle description (" + std::to_string(ParticleInfo::kFileSize) + " bytes)";
    return std::nullopt;
  }
  ByteReader in(bytes);
  ParticleDescription description;
  if (const char* field = ReadInfo(in, description.info)) {
    if (whyNot != nullptr) *whyNot = std::string("has a ") + field + " that is not a finite number";
    return std::nullopt;
  }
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
  std::string fault;
  std::optional<ParticleDescription> description = ParseParticleFile(bytes, &fault);
  if (!description && whyNot != nullptr) *whyNot = "'" + path + "' " + fault;
  return description;
}

}  // namespace Quor
