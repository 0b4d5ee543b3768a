#pragma once

#include <array>
#include <cstdint>

namespace Quor {

// Saturating add for 8-bit channels: entry i is min(i, 255). Two channels sum to at most 510, so
// indexing with their sum never leaves the table. The application keeps a copy for its own users;
// the image code reads this one so it needs no application object.
inline constexpr std::array<uint8_t, 512> kSaturationTable = [] {
  std::array<uint8_t, 512> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i < 255 ? i : 255);
  return table;
}();

inline constexpr uint32_t SaturatingAdd(uint32_t channel, uint32_t added) {
  return kSaturationTable[channel + added];
}

}  // namespace Quor
