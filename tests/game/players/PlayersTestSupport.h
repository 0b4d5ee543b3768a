#pragma once

#include <string>
#include <string_view>

// UTF-16 little-endian bytes of a text, spelled out here rather than taken from the code under test.
inline std::string LittleEndian(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}
