#pragma once

#include "framework/graphics/MemoryImage.h"

namespace Quor {

class DDInterface;

// An image that belongs to a display. This port has no 3D device, so its pixels always live in
// software; it remembers its display and, as the display's back buffer, draws with the rules for an
// opaque destination.
class DDImage : public MemoryImage {
 public:
  explicit DDImage(DDInterface* owner = nullptr, ImageRegistry* imageRegistry = nullptr);

  DDInterface* GetDisplay() const { return display; }

  // Turns this image into the display's back buffer: w x h opaque black pixels whose alpha is never
  // consulted when drawing onto them.
  void AttachBackBuffer(int32_t backBufferWidth, int32_t backBufferHeight);
  bool IsBackBuffer() const { return IsOpaqueDestination(); }

  void BlitMirrored(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                    int drawMode) override;
  void StretchBlitMirrored(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                           const Color& tint, int drawMode, bool fastStretch) override;

 private:
  DDInterface* display;
};

}  // namespace Quor
