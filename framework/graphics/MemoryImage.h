#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/Image.h"

namespace Quor {

// A software image: 32-bit ARGB pixels, row by row, top row first.
class MemoryImage : public Image {
 public:
  MemoryImage() = default;
  MemoryImage(int32_t imageWidth, int32_t imageHeight);

  // Resizes to w x h and clears every pixel to transparent black.
  void Create(int32_t imageWidth, int32_t imageHeight);

  uint32_t* GetBits() { return bits.empty() ? nullptr : bits.data(); }
  const uint32_t* GetBits() const { return bits.empty() ? nullptr : bits.data(); }
  uint32_t GetPixel(int32_t px, int32_t py) const { return bits[static_cast<size_t>(py) * width + px]; }

  // Call after writing to the pixels directly, so caches and display copies are rebuilt.
  void BitsChanged() { ++changeCount; }

  void FillRect(const Rect& rect, const Color& colour, int drawMode) override;

  int32_t changeCount = 0;

 private:
  // width x height pixels plus one guard word holding kGuardWord.
  std::vector<uint32_t> bits;
};

// Written after the last pixel so overruns are caught in debug checks.
inline constexpr uint32_t kGuardWord = 0x4BEEFADE;

}  // namespace Quor
