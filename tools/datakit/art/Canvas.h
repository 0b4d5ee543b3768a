#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/datakit/art/Palette.h"
#include "tools/datakit/core/Kit.h"

namespace Datakit {

// A transparent cairo picture of a fixed size. Cairo keeps premultiplied pixels, so every fully
// transparent pixel is black: exactly what pictures drawn additively need.
class Canvas {
 public:
  Canvas(int width, int height);

  cairo_t* Cr() const { return context.get(); }
  int Width() const { return width; }
  int Height() const { return height; }

  // Straight-alpha 8-bit RGBA PNG of the current pixels.
  std::vector<uint8_t> EncodePng() const;
  // Premultiplied ARGB words, for code that sets pixels itself.
  uint32_t* Pixels();
  int StrideWords() const;
  void MarkDirty();

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  };

  int width;
  int height;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
  std::unique_ptr<cairo_t, ContextDeleter> context;
};

// An 8-bit RGBA PNG of straight-alpha pixels given as R, G, B, A bytes, rows top first.
std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

// Draws a picture and registers it as "<path>.png" (the game names pictures without extension).
using Painter = std::function<void(cairo_t*)>;
void AddPicture(Kit& kit, const std::string& path, int width, int height, const Painter& paint);

// Draws frames `first`..`last` of a sequence; `pattern` holds one printf integer conversion for the
// frame number. The painter gets the frame's phase, 0 for the first frame and 1 for the last.
using FramePainter = std::function<void(cairo_t*, double phase)>;
void AddSequence(Kit& kit, const std::string& pattern, int first, int last, int width, int height,
                 const FramePainter& paint);

std::string FormatFrame(const std::string& pattern, int frame);

}  // namespace Datakit
