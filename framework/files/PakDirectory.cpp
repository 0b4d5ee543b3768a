/*
 * Parses and checks the directory of a pak archive held in memory. A ScrambledCursor unscrambles
 * each byte as it reads. ReadPakDirectory checks the header, and ReadRecords walks the records up
 * to the end byte, giving each file a start counted from the first content byte. ReadPakDirectory
 * then moves those starts onto the archive and checks that every file lies inside it. Any damage
 * yields nothing, with whyNot naming the header or the record at fault.
 */
#include "framework/files/detail/PakDirectory.h"

#include <cstdio>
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

  // The position never passes the end, so the subtraction cannot wrap. Bytes come least
  // significant first, so the unscrambled bytes 0x34 then 0x12 give 0x1234.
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

// Zero-padded to at least eight hex digits, as used in the magic mismatch message.
std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
  return text;
}

// The directory with `start` relative to the first content byte; empty, with the reason, when a record
// is damaged or the directory is cut short.
std::optional<std::vector<PakDirectoryRecord>> ReadRecords(ScrambledCursor& cursor, std::string& whyNot) {
  std::vector<PakDirectoryRecord> records;
  // The running total of the sizes read so far, which is where the next record's contents start,
  // counted from the first content byte.
  int64_t offset = 0;
  for (;;) {
    const std::string where = "directory record " + std::to_string(records.size() + 1);
    uint8_t flags = 0;
    if (!cursor.ReadByte(flags)) {
      whyNot = "the directory is cut short before its end byte, after " + std::to_string(records.size()) +
               " records";
      return std::nullopt;
    }
    if ((flags & kPakEndOfDirectory) != 0) return records;
    uint8_t nameLength = 0;
    uint64_t size = 0;
    PakDirectoryRecord record;
    if (!cursor.ReadByte(nameLength) || !cursor.ReadText(nameLength, record.name) ||
        !cursor.ReadUnsigned(4, size) || !cursor.ReadUnsigned(8, record.fileTime)) {
      whyNot = where + " is cut short";
      return std::nullopt;
    }
    // A zero length reads as an empty name, and the record is refused only after the rest of it
    // has been read.
    if (nameLength == 0) {
      whyNot = where + " has an empty name";
      return std::nullopt;
    }
    // Sizes are signed 32-bit; a set top bit is a corrupt record, not a huge file.
    if (size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      whyNot = where + " ('" + record.name + "') has a negative size";
      return std::nullopt;
    }
    record.size = static_cast<int32_t>(size);
    // Example: sizes 10 then 5 give starts 0 and 10. The check below keeps the running end within
    // int32.
    record.start = static_cast<int32_t>(offset);
    offset += record.size;
    if (offset > std::numeric_limits<int32_t>::max()) {
      whyNot = where + " ('" + record.name + "') ends beyond 2 GB";
      return std::nullopt;
    }
    records.push_back(std::move(record));
  }
}

}  // namespace

std::optional<std::vector<PakDirectoryRecord>> ReadPakDirectory(std::span<const uint8_t> archive,
                                                                std::string& whyNot) {
  ScrambledCursor cursor(archive);
  uint64_t magic = 0;
  uint64_t version = 0;
  if (!cursor.ReadUnsigned(4, magic) || magic != kPakMagic) {
    // Tells a file too short to hold the magic apart from one whose first four bytes are wrong.
    whyNot = archive.size() < 4
                 ? "too short for a pak archive (" + std::to_string(archive.size()) + " bytes)"
                 : "not a pak archive (magic " + Hex(magic) + ", expected " + Hex(kPakMagic) + ")";
    return std::nullopt;
  }
  if (!cursor.ReadUnsigned(4, version) || version != kPakVersion) {
    whyNot = archive.size() < 8 ? "the header is cut short"
                                : "unsupported version " + std::to_string(version) + " (expected " +
                                      std::to_string(kPakVersion) + ")";
    return std::nullopt;
  }
  std::optional<std::vector<PakDirectoryRecord>> records = ReadRecords(cursor, whyNot);
  if (!records) return std::nullopt;
  // The cursor now stands just past the end byte, which is where the contents begin.
  const int64_t dataStart = static_cast<int64_t>(cursor.Position());
  const int64_t available = static_cast<int64_t>(archive.size());
  for (PakDirectoryRecord& record : *records) {
    // Example: with contents starting at byte 40, relative starts 0 and 10 become absolute starts
    // 40 and 50.
    const int64_t start = dataStart + record.start;
    // Offsets stay 32-bit signed, and every file must lie wholly inside the archive.
    if (start > std::numeric_limits<int32_t>::max() || start + record.size > available) {
      whyNot = "the contents of '" + record.name + "' run past the end of the archive (" +
               std::to_string(start + record.size) + " of " + std::to_string(available) + " bytes)";
      return std::nullopt;
    }
    record.start = static_cast<int32_t>(start);
  }
  return records;
}

}  // namespace Quor::detail
