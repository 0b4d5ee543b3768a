#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"

namespace Quor::testing {

// An image whose pixel (x, y) is pixelAt(x, y).
inline std::unique_ptr<MemoryImage> MakeImage(int32_t w, int32_t h,
                                              const std::function<uint32_t(int32_t, int32_t)>& pixelAt) {
  auto image = std::make_unique<MemoryImage>();
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) pixels.push_back(pixelAt(x, y));
  }
  image->SetBits(pixels, w, h);
  return image;
}

inline std::unique_ptr<MemoryImage> MakeFilled(int32_t w, int32_t h, uint32_t pixel) {
  return MakeImage(w, h, [pixel](int32_t, int32_t) { return pixel; });
}

// Opaque pixels that differ at every position, so a test can tell where each one came from.
inline uint32_t UniquePixel(int32_t x, int32_t y) {
  return 0xFF000000u | static_cast<uint32_t>((y + 1) * 4096 + (x + 1) * 16);
}

// The display's back buffer: drawing onto it uses the opaque-destination rules.
inline std::unique_ptr<DDImage> MakeBackBuffer(int32_t w, int32_t h, uint32_t pixel) {
  auto image = std::make_unique<DDImage>();
  image->AttachBackBuffer(w, h);
  uint32_t* bits = image->GetBits();
  for (int32_t i = 0; i < w * h; ++i) bits[i] = pixel;
  image->BitsChanged();
  return image;
}

}  // namespace Quor::testing
