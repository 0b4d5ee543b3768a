#pragma once

#include <cstdint>

namespace Quor {

// Straight (not premultiplied) alpha; 255 is opaque.
struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;

  friend bool operator==(const Color&, const Color&) = default;

  // Pixels are 32-bit words with alpha in the top byte.
  constexpr uint32_t ToARGB() const {
    return (uint32_t{alpha} << 24) | (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
  }
  static constexpr Color FromARGB(uint32_t argb) {
    return Color{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                 static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
  }

  static constexpr Color Black() { return Color{0, 0, 0, 255}; }
  static constexpr Color White() { return Color{255, 255, 255, 255}; }
};

}  // namespace Quor
