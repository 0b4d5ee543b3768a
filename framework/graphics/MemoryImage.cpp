#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace Quor {

MemoryImage::MemoryImage(int32_t imageWidth, int32_t imageHeight) { Create(imageWidth, imageHeight); }

void MemoryImage::Create(int32_t imageWidth, int32_t imageHeight) {
  width = imageWidth > 0 ? imageWidth : 0;
  height = imageHeight > 0 ? imageHeight : 0;
  bits.assign(static_cast<size_t>(width) * height + 1, 0);
  bits.back() = kGuardWord;
  BitsChanged();
}

void MemoryImage::FillRect(const Rect& rect, const Color& colour, int drawMode) {
  const Rect area = rect.Intersection(GetBounds());
  if (area.IsEmpty() || colour.alpha == 0) return;
  const uint32_t srcAlpha = colour.alpha;
  for (int32_t row = area.y; row < area.y + area.height; ++row) {
    uint32_t* pixel = &bits[static_cast<size_t>(row) * width + area.x];
    for (int32_t col = 0; col < area.width; ++col, ++pixel) {
      if (srcAlpha == 255 && drawMode == 0) {
        *pixel = colour.ToARGB();
        continue;
      }
      const Color dst = Color::FromARGB(*pixel);
      auto mix = [&](uint8_t s, uint8_t d) -> uint8_t {
        if (drawMode == 1) return static_cast<uint8_t>(std::min<uint32_t>(255, d + s * srcAlpha / 255));
        return static_cast<uint8_t>((s * srcAlpha + d * (255 - srcAlpha)) / 255);
      };
      const uint8_t outAlpha =
          drawMode == 1 ? dst.alpha
                        : static_cast<uint8_t>(srcAlpha + dst.alpha * (255 - srcAlpha) / 255);
      *pixel = Color{mix(colour.red, dst.red), mix(colour.green, dst.green), mix(colour.blue, dst.blue), outAlpha}
                   .ToARGB();
    }
  }
  BitsChanged();
}

}  // namespace Quor
