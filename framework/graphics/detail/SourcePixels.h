#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Quor::detail {

// Reads a drawing source whether it holds 32-bit words or palette indices. The image must have
// been prepared (committed, with pixels or a palette) and must not change while this is alive.
class SourcePixels {
 public:
  explicit SourcePixels(const MemoryImage& image)
      : bits(image.GetBits()),
        palette(image.GetPalette().data()),
        indices(image.GetColourIndices().data()),
        width(image.GetWidth()) {}

  uint32_t At(int32_t x, int32_t y) const {
    return AtOffset(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
  }
  // The pixel at y x width + x.
  uint32_t AtOffset(size_t offset) const { return bits != nullptr ? bits[offset] : palette[indices[offset]]; }

  // count pixels from (x, y); palette rows are expanded into a reused per-thread buffer, so the
  // pointer is valid until the next call.
  const uint32_t* Row(int32_t x, int32_t y, int32_t count) const {
    const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    if (bits != nullptr) return bits + offset;
    thread_local std::vector<uint32_t> expanded;
    if (expanded.size() < static_cast<size_t>(count)) expanded.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
      expanded[static_cast<size_t>(i)] = palette[indices[offset + static_cast<size_t>(i)]];
    return expanded.data();
  }

 private:
  const uint32_t* bits;
  const uint32_t* palette;
  const uint8_t* indices;
  int32_t width;
};

}  // namespace Quor::detail
