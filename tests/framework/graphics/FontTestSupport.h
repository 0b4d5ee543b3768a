#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Quor::testing {

// A glyph picture: solid blocks of glyphWidth x glyphHeight side by side, block i in colours[i], so a
// test can tell from a pixel which glyph was drawn there.
inline std::shared_ptr<MemoryImage> MakeGlyphStrip(const std::vector<uint32_t>& colours, int32_t glyphWidth,
                                                   int32_t glyphHeight) {
  const auto width = static_cast<int32_t>(colours.size()) * glyphWidth;
  std::vector<uint32_t> pixels(static_cast<size_t>(width * glyphHeight));
  for (int32_t y = 0; y < glyphHeight; ++y) {
    for (int32_t x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y * width + x)] = colours[static_cast<size_t>(x / glyphWidth)];
  }
  auto image = std::make_shared<MemoryImage>();
  image->SetBits(pixels, width, glyphHeight);
  return image;
}

// The pixels of one row, for comparing whole rows at once.
inline std::vector<uint32_t> RowOf(const MemoryImage& image, int32_t y) {
  std::vector<uint32_t> row;
  for (int32_t x = 0; x < image.width; ++x) row.push_back(image.GetPixel(x, y));
  return row;
}

}  // namespace Quor::testing
