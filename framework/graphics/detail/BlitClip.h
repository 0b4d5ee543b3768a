#pragma once

#include "framework/graphics/Geometry.h"

namespace Quor::detail {

// Clips a one-to-one copy of src placed with its top-left at (x, y): first to the source's bounds,
// then to the destination clip. Cutting a destination edge cuts the matching source edge, which for
// a mirrored copy is the opposite one. Returns false when nothing is left; otherwise x, y and src
// describe the visible part.
inline bool ClipCopy(const Rect& sourceBounds, const Rect& destClip, bool mirror, int32_t& x, int32_t& y,
                     Rect& src) {
  const Rect inside = src.Intersection(sourceBounds);
  if (inside.IsEmpty()) return false;
  x += mirror ? (src.x + src.width) - (inside.x + inside.width) : inside.x - src.x;
  y += inside.y - src.y;
  const Rect dest{x, y, inside.width, inside.height};
  const Rect visible = dest.Intersection(destClip);
  if (visible.IsEmpty()) return false;
  const int32_t leftCut = visible.x - dest.x;
  const int32_t rightCut = (dest.x + dest.width) - (visible.x + visible.width);
  src = Rect{inside.x + (mirror ? rightCut : leftCut), inside.y + (visible.y - dest.y), visible.width,
             visible.height};
  x = visible.x;
  y = visible.y;
  return true;
}

}  // namespace Quor::detail
