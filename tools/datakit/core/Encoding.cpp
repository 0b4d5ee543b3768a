/*
 * Builds little-endian byte streams: ByteWriter appends each field low byte first, and
 * ToUtf16LeFile uses it to write a byte-order mark followed by every UTF-16 code unit.
 */
#include "tools/datakit/core/Encoding.h"

#include <bit>

namespace Datakit {

std::vector<uint8_t> ToUtf16LeFile(const std::u16string& text) {
  ByteWriter out;
  out.U16(0xFEFF);
  for (const char16_t c : text) out.U16(c);
  return std::move(out.Bytes());
}

void ByteWriter::U16(uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

}  // namespace Datakit
