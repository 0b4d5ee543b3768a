/*
 * Sets a display's image up as its back buffer and routes both mirrored blits to MemoryImage's
 * software drawing.
 */
#include "framework/graphics/DDImage.h"

#include <algorithm>

namespace Quor {

DDImage::DDImage(DDInterface* owner, ImageRegistry* imageRegistry)
    : MemoryImage(imageRegistry), display(owner) {}

void DDImage::AttachBackBuffer(int32_t backBufferWidth, int32_t backBufferHeight) {
  Create(backBufferWidth, backBufferHeight);
  uint32_t* pixels = GetBits();
  // 0xFF000000 is alpha 255 with zero colour, which is opaque black in the ARGB layout.
  // BitsChanged follows because the pixels were written straight through GetBits.
  std::fill_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  // IsBackBuffer reads this same flag back.
  SetOpaqueDestination(true);
  SetImageMode(false, false);
  BitsChanged();
}

void DDImage::BlitMirrored(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                           int drawMode) {
  BlitMirroredSoftware(source, x, y, srcRect, tint, drawMode);
}

void DDImage::StretchBlitMirrored(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                  const Color& tint, int drawMode, bool fastStretch) {
  StretchBlitSoftware(source, destRect, srcRect, clip, tint, drawMode, fastStretch, true);
}

}  // namespace Quor
