#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Quor::detail {

// Reads little-endian values from the front of a file in memory. Every read checks what is left first
// and fails cleanly, leaving the value untouched, instead of running past the end.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> data) : bytes(data) {}

  size_t Remaining() const { return bytes.size() - position; }

  bool ReadByte(uint8_t& value) {
    if (Remaining() < 1) return false;
    value = bytes[position++];
    return true;
  }

  bool ReadUint16(uint16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<uint16_t>(bytes[position] | bytes[position + 1] << 8);
    position += 2;
    return true;
  }

  // The next `count` bytes, consumed; false when fewer are left.
  bool Take(size_t count, std::span<const uint8_t>& taken) {
    if (Remaining() < count) return false;
    taken = bytes.subspan(position, count);
    position += count;
    return true;
  }

  bool Skip(size_t count) {
    std::span<const uint8_t> ignored;
    return Take(count, ignored);
  }

 private:
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

}  // namespace Quor::detail
