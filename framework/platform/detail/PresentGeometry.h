#pragma once

#include <cstdint>

#include "framework/graphics/Geometry.h"

namespace Quor::Platform {

struct Extent {
  int32_t width = 0;
  int32_t height = 0;
};

// Where the back buffer lands in the window: scaled as large as fits with its aspect kept, centred,
// the rest left as black bars. On high-density screens the renderer's output has more pixels than
// the window has points, so the placement is worked out in output pixels (for a sharp picture) and
// then expressed in window coordinates too (the units of mouse positions).
struct PresentGeometry {
  Rect pixels;
  Rect window;

  // True when every back-buffer pixel becomes a whole block of output pixels, so no filtering is needed.
  bool IsWholeScale(Extent content) const;
};

// Empty rectangles when any size is empty, as for a minimised window.
PresentGeometry ComputePresentGeometry(Extent content, Extent window, Extent output);

}  // namespace Quor::Platform
