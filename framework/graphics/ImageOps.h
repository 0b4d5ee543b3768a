#pragma once

#include <cstdint>
#include <memory>

#include "framework/graphics/DDImage.h"

namespace Quor {

// A new display-backed image of the same size and cel grid with the pixels copied.
std::unique_ptr<DDImage> CopyImage(MemoryImage& image, DDInterface* display = nullptr,
                                   ImageRegistry* registry = nullptr);

// Reverses the pixel order of every row in place.
void MirrorImage(MemoryImage& image);

// (A, R, G, B) becomes (A, L, L, L) with L = 0.3 R + 0.59 G + 0.11 B truncated; computed in
// hundredths so the truncation is exact.
constexpr uint32_t GreyPixel(uint32_t argb) {
  const uint32_t luminance =
      (30 * ((argb >> 16) & 0xFF) + 59 * ((argb >> 8) & 0xFF) + 11 * (argb & 0xFF)) / 100;
  return (argb & 0xFF000000u) | (luminance * 0x010101u);
}

// Turns every pixel grey in place.
void MakeGrey(MemoryImage& image);

}  // namespace Quor
