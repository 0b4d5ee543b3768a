#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"

namespace Quor {

// The abstract drawable: size, name and the pixel operations a Graphics context calls.
class Image {
 public:
  Image() = default;
  Image(const Image&) = default;
  Image& operator=(const Image&) = default;
  virtual ~Image() = default;

  int32_t GetWidth() const { return width; }
  int32_t GetHeight() const { return height; }
  Rect GetBounds() const { return Rect{0, 0, width, height}; }

  virtual void FillRect(const Rect& rect, const Color& colour, int drawMode) = 0;

  bool wasDrawn = false;
  std::string filePath;
  int32_t width = 0;
  int32_t height = 0;
  int32_t celRows = 1;
  int32_t celColumns = 1;
};

}  // namespace Quor
