#include "framework/platform/detail/PresentGeometry.h"

namespace Quor::Platform {

namespace {

bool IsEmpty(Extent extent) { return extent.width <= 0 || extent.height <= 0; }

// a * b / c rounded to the nearest integer; screen-sized operands stay far from 64-bit overflow.
int32_t ScaleRounded(int64_t a, int64_t b, int64_t c) {
  return static_cast<int32_t>((2 * a * b + c) / (2 * c));
}

Rect FitCentred(Extent content, Extent area) {
  int32_t width = area.width;
  int32_t height = area.height;
  // Compare aspect ratios without division: is the area relatively narrower than the content?
  if (int64_t{area.width} * content.height <= int64_t{area.height} * content.width) {
    height = ScaleRounded(area.width, content.height, content.width);
  } else {
    width = ScaleRounded(area.height, content.width, content.height);
  }
  return Rect{(area.width - width) / 2, (area.height - height) / 2, width, height};
}

}  // namespace

bool PresentGeometry::IsWholeScale(Extent content) const {
  if (IsEmpty(content) || pixels.IsEmpty()) return false;
  return pixels.width % content.width == 0 && pixels.height % content.height == 0 &&
         pixels.width / content.width == pixels.height / content.height;
}

PresentGeometry ComputePresentGeometry(Extent content, Extent window, Extent output) {
  if (IsEmpty(content) || IsEmpty(window) || IsEmpty(output)) return {};
  const Rect pixels = FitCentred(content, output);
  // Map the edges, not the size, so the window rectangle covers exactly the same area.
  const int32_t left = ScaleRounded(pixels.x, window.width, output.width);
  const int32_t top = ScaleRounded(pixels.y, window.height, output.height);
  const int32_t right = ScaleRounded(pixels.x + pixels.width, window.width, output.width);
  const int32_t bottom = ScaleRounded(pixels.y + pixels.height, window.height, output.height);
  return PresentGeometry{pixels, Rect{left, top, right - left, bottom - top}};
}

}  // namespace Quor::Platform
