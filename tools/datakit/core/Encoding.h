#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Datakit {

// UTF-16LE with a byte-order mark, the encoding the game's text readers expect for non-ASCII text.
// Lines end with a bare line feed: the game's line readers would keep a carriage return in the text.
std::vector<uint8_t> ToUtf16LeFile(const std::u16string& text);

// Little-endian binary fields for the binary formats.
class ByteWriter {
 public:
  void U8(uint8_t value) { bytes.push_back(value); }
  void U16(uint16_t value);
  void U32(uint32_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value);
  void Text(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
  std::vector<uint8_t>& Bytes() { return bytes; }

 private:
  std::vector<uint8_t> bytes;
};

}  // namespace Datakit
