#include "framework/files/detail/PakDirectory.h"

#include <limits>

#include "framework/files/PakFormat.h"

namespace Quor::detail {

namespace {

// Reads unscrambled little-endian values from the front of scrambled bytes; every read fails cleanly
// at the end instead of running past it.
class ScrambledCursor {
 public:
  explicit ScrambledCursor(std::span<const uint8_t> scrambled) : bytes(scrambled) {}

  size_t Position() const { return position; }

  bool ReadByte(uint8_t& value) {
    if (position >= bytes.size()) return false;
    value = static_cast<uint8_t>(bytes[position++] ^ kPakKey);
    return true;
  }

  bool ReadUnsigned(int byteCount, uint64_t& value) {
    if (bytes.size() - position < static_cast<size_t>(byteCount)) return false;
    value = 0;
    for (int i = 0; i < byteCount; ++i) {
      value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[position++] ^ kPakKey)) << (8 * i);
    }
    return true;
  }

  bool ReadText(size_t length, std::string& text) {
    if (bytes.size() - position < length) return false;
    text.resize(length);
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(bytes[position++] ^ kPakKey);
    return true;
  }

 private:
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

// The directory with `start` relative to the first content byte; empty when cut short.
std::optional<std::vector<PakDirectoryRecord>> ReadRecords(ScrambledCursor& cursor) {
  std::vector<PakDirectoryRecord> records;
  int64_t offset = 0;
  for (;;) {
    uint8_t flags = 0;
    if (!cursor.ReadByte(flags)) return std::nullopt;
    if ((flags & kPakEndOfDirectory) != 0) return records;
    uint8_t nameLength = 0;
    uint64_t size = 0;
    PakDirectoryRecord record;
    if (!cursor.ReadByte(nameLength) || nameLength == 0 || !cursor.ReadText(nameLength, record.name) ||
        !cursor.ReadUnsigned(4, size) || !cursor.ReadUnsigned(8, record.fileTime)) {
      return std::nullopt;
    }
    // Sizes are signed 32-bit; a set top bit is a corrupt record, not a huge file.
    if (size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    record.size = static_cast<int32_t>(size);
    record.start = static_cast<int32_t>(offset);
    offset += record.size;
    if (offset > std::numeric_limits<int32_t>::max()) return std::nullopt;
    records.push_back(std::move(record));
  }
}

}  // namespace

std::optional<std::vector<PakDirectoryRecord>> ReadPakDirectory(std::span<const uint8_t> archive) {
  ScrambledCursor cursor(archive);
  uint64_t magic = 0;
  uint64_t version = 0;
  if (!cursor.ReadUnsigned(4, magic) || magic != kPakMagic || !cursor.ReadUnsigned(4, version) ||
      version != kPakVersion) {
    return std::nullopt;
  }
  std::optional<std::vector<PakDirectoryRecord>> records = ReadRecords(cursor);
  if (!records) return std::nullopt;
  const int64_t dataStart = static_cast<int64_t>(cursor.Position());
  const int64_t available = static_cast<int64_t>(archive.size());
  for (PakDirectoryRecord& record : *records) {
    const int64_t start = dataStart + record.start;
    // Offsets stay 32-bit signed, and every file must lie wholly inside the archive.
    if (start > std::numeric_limits<int32_t>::max() || start + record.size > available) return std::nullopt;
    record.start = static_cast<int32_t>(start);
  }
  return records;
}

}  // namespace Quor::detail
