/*
 * Whole-image pixel helpers over MemoryImage; pixel counts are taken in size_t so width times
 * height cannot overflow int, and in-place edits end with BitsChanged so cached derived data is
 * dropped.
 */
#include "framework/graphics/ImageOps.h"

#include <algorithm>
#include <span>

namespace Quor {

// Only the pixels and the cel grid are carried into the new image.
std::unique_ptr<DDImage> CopyImage(MemoryImage& image, DDInterface* display, ImageRegistry* registry) {
  auto copy = std::make_unique<DDImage>(display, registry);
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  copy->SetBits(std::span<const uint32_t>(image.GetBits(), count), image.width, image.height);
  copy->celRows = image.celRows;
  copy->celColumns = image.celColumns;
  return copy;
}

void MirrorImage(MemoryImage& image) {
  uint32_t* pixels = image.GetBits();
  for (int32_t y = 0; y < image.height; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(image.width);
    std::reverse(row, row + image.width);
  }
  image.BitsChanged();
}

void MakeGrey(MemoryImage& image) {
  uint32_t* pixels = image.GetBits();
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  std::transform(pixels, pixels + count, pixels, GreyPixel);
  image.BitsChanged();
}

}  // namespace Quor
