// Solid drawing into a software image: rectangles, lines, polygons and spans.

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "framework/graphics/detail/Vectorize.h"

namespace Quor {

namespace {

// Hot fill loops: no branches, so they vectorise.
QUOR_VECTOR_CLONES void FillRunOntoOpaque(uint32_t* row, uint32_t colour, int32_t count) {
  // Each pixel goes through the same blend with no branch, so the loop can vectorise; the colour
  // is passed in already packed as ARGB.
  for (int32_t i = 0; i < count; ++i) row[i] = detail::BlendOntoOpaque(colour, row[i]);
}

QUOR_VECTOR_CLONES void AddRunWhole(uint32_t* row, uint32_t colour, int32_t count) {
  for (int32_t i = 0; i < count; ++i) row[i] = detail::AddWhole(colour, row[i]);
}

QUOR_VECTOR_CLONES void AddRunWithAlpha(uint32_t* row, uint32_t colour, int32_t count) {
  for (int32_t i = 0; i < count; ++i) row[i] = detail::AddWithAlpha(colour, row[i]);
}

// Applies one colour to a row of pixels with the rule of the draw mode.
class ColourRowWriter {
 public:
  // The colour is packed once here, so each Write call reuses it; its alpha is kept apart to
  // choose the rule.
  ColourRowWriter(const Color& colour, int drawMode, bool opaqueDestination)
      : pixel(colour.ToARGB()),
        alpha(colour.alpha),
        additive(drawMode == kDrawModeAdditive),
        opaque(opaqueDestination) {}

  // Chooses the rule on every call. Additive mode picks by whether the colour is opaque. Normal
  // mode overwrites when opaque, uses the branch-free blend onto an opaque destination, and
  // otherwise blends pixel by pixel against the destination's own alpha.
  void Write(uint32_t* row, int32_t count) const {
    if (additive) {
      // A solid colour counts as partially transparent unless it is opaque.
      if (alpha == 255) {
        AddRunWhole(row, pixel, count);
      } else {
        AddRunWithAlpha(row, pixel, count);
      }
    } else if (alpha == 255) {
      // An opaque colour in normal mode replaces the destination outright, so no blend is needed.
      std::fill_n(row, count, pixel);
    } else if (opaque) {
      FillRunOntoOpaque(row, pixel, count);
    } else {
      for (int32_t i = 0; i < count; ++i) row[i] = detail::BlendOntoAlpha(pixel, row[i]);
    }
  }

  // Callers test this before GetBits, so a fully transparent colour neither expands a palette nor
  // counts a change.
  bool DrawsNothing() const { return alpha == 0; }

 private:
  uint32_t pixel;
  uint32_t alpha;
  bool additive;
  bool opaque;
};

// Plots single pixels with a colour whose alpha may be scaled by a coverage.
class PixelPlotter {
 public:
  PixelPlotter(uint32_t* pixels, const Rect& area, int32_t stride, const Color& colour, int drawMode,
               bool opaqueDestination)
      : bits(pixels), clip(area), width(stride), base(colour), mode(drawMode), opaque(opaqueDestination) {}

  // Coverage scales the colour's alpha with integer division: alpha 200 at coverage 128 gives
  // 200*128/255 = 100. A result of 0 writes nothing. Points outside the clip are ignored, so
  // callers may plot any coordinate.
  void Plot(int32_t x, int32_t y, uint32_t coverage = 255) const {
    if (!clip.Contains(x, y)) return;
    Color shaded = base;
    shaded.alpha = static_cast<uint8_t>(base.alpha * coverage / 255);
    if (shaded.alpha == 0) return;
    uint32_t& target = bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    // A one-pixel run through the row writer, so plotted pixels follow exactly the same mode rules
    // as fills.
    ColourRowWriter(shaded, mode, opaque).Write(&target, 1);
  }

 private:
  uint32_t* bits;
  Rect clip;
  int32_t width;
  Color base;
  int mode;
  bool opaque;
};

// Line endpoints far outside any image would overflow the integer stepping; the visible part of such
// a line is the same after pulling the endpoints in along the line.
constexpr double kCoordinateLimit = 1 << 20;

// Clips the segment to the square of half-side kCoordinateLimit around the origin, parametrised by
// t from 0 to 1. t0 is the latest entry and t1 the earliest exit over the four edges. Returns
// false for non-finite endpoints or a segment wholly outside the square.
bool LimitLine(double& x1, double& y1, double& x2, double& y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kCoordinateLimit, kCoordinateLimit - x1, y1 + kCoordinateLimit,
                       kCoordinateLimit - y1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is either wholly inside or wholly outside it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Entering after leaving means the segment misses the square.
  if (t0 > t1) return false;
  // The end point is moved first because both updates are measured from the original x1 and y1.
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 += t0 * dx;
  y1 += t0 * dy;
  return true;
}

}  // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& colour, int drawMode) {
  const Rect area = rect.Intersection(GetBounds());
  const ColourRowWriter writer(colour, drawMode, opaqueDestination);
  // Returns before GetBits, so an empty or invisible fill leaves the pixels and change count
  // untouched.
  if (area.IsEmpty() || writer.DrawsNothing()) return;
  uint32_t* pixels = GetBits();
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    writer.Write(pixels + static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(area.x),
                 area.width);
  }
  BitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect) {
  const Rect area = rect.Intersection(GetBounds());
  if (area.IsEmpty()) return;
  // Writes transparent black whatever the draw mode, with no blending.
  uint32_t* pixels = GetBits();
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    std::fill_n(pixels + static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(area.x),
                area.width, 0u);
  }
  BitsChanged();
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& colour, int drawMode) {
  // An empty image has no pixel to plot, and a line missing the limit square draws nothing.
  if (colour.alpha == 0 || width == 0 || height == 0 || !LimitLine(x1, y1, x2, y2)) return;
  const PixelPlotter plotter(GetBits(), GetBounds(), width, colour, drawMode, opaqueDestination);
  // Bresenham between the rounded endpoints, both included.
  int32_t x = static_cast<int32_t>(std::lround(x1));
  int32_t y = static_cast<int32_t>(std::lround(y1));
  const int32_t endX = static_cast<int32_t>(std::lround(x2));
  const int32_t endY = static_cast<int32_t>(std::lround(y2));
  const int32_t dx = std::abs(endX - x);
  const int32_t dy = -std::abs(endY - y);
  const int32_t stepX = x < endX ? 1 : -1;
  const int32_t stepY = y < endY ? 1 : -1;
  // Worked case (0,0) to (3,1): dx 3, dy -1, error 2; the loop plots (0,0), (1,0), (2,1), (3,1). A
  // 64-bit error keeps the doubling clear of overflow.
  int64_t error = dx + dy;
  while (true) {
    plotter.Plot(x, y);
    // The test comes after plotting, so the end point is drawn too.
    if (x == endX && y == endY) break;
    const int64_t doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
  BitsChanged();
}

void MemoryImage::DrawLineSmooth(double x1, double y1, double x2, double y2, const Rect& clip,
                                 const Color& colour, int drawMode) {
  const Rect area = clip.Intersection(GetBounds());
  if (colour.alpha == 0 || area.IsEmpty() || !LimitLine(x1, y1, x2, y2)) return;
  // Unlike DrawLine, plotting is clipped to the caller's clip as well as the image.
  const PixelPlotter plotter(GetBits(), area, width, colour, drawMode, opaqueDestination);
  // Wu's method: along the major axis, each step shares its coverage between the two pixels the
  // line passes between.
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  // Swapping makes x the major axis, so each step advances one whole pixel along the longer
  // direction.
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Equal major coordinates mean both endpoints coincide, so a single step is drawn with gradient
  // 0.
  const double gradient = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
  const int32_t first = static_cast<int32_t>(std::lround(x1));
  const int32_t last = static_cast<int32_t>(std::lround(x2));
  for (int32_t major = first; major <= last; ++major) {
    const double minor = y1 + gradient * (major - x1);
    const double base = std::floor(minor);
    // The fractional part sets the share of the lower pixel: minor 4.25 gives far = 64, so pixel 4
    // gets 191 and pixel 5 gets 64.
    const auto far = static_cast<uint32_t>(std::lround((minor - base) * 255));
    const auto minorPixel = static_cast<int32_t>(base);
    if (steep) {
      plotter.Plot(minorPixel, major, 255 - far);
      plotter.Plot(minorPixel + 1, major, far);
    } else {
      plotter.Plot(major, minorPixel, 255 - far);
      plotter.Plot(major, minorPixel + 1, far);
    }
  }
  BitsChanged();
}

bool MemoryImage::FillPolygon(std::span<const Point> points, const Rect& clip, const Color& colour,
                              int drawMode) {
  const Rect area = clip.Intersection(GetBounds());
  const ColourRowWriter writer(colour, drawMode, opaqueDestination);
  // Returns true whether or not anything was drawn.
  if (points.size() < 3 || area.IsEmpty() || writer.DrawsNothing()) return true;
  int32_t top = points.front().y, bottom = points.front().y;
  for (const Point& point : points) {
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  const int32_t firstRow = std::max(top, area.y);
  const int32_t endRow = std::min(bottom, area.y + area.height);
  if (firstRow >= endRow) return true;
  uint32_t* pixels = GetBits();
  // The buffer keeps its capacity across rows and calls on the same thread.
  thread_local std::vector<double> crossings;
  // Even-odd rule, sampled at pixel centres: a pixel is filled when its centre is inside.
  for (int32_t y = firstRow; y < endRow; ++y) {
    const double centreY = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // An edge counts only when its ends lie on opposite sides of the centre line, so horizontal
      // edges never count, a shared vertex is counted once, and the division below never sees a
      // zero.
      if ((a.y <= centreY) == (b.y <= centreY)) continue;
      crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // ceil(c - 0.5) is the first pixel whose centre lies at or right of the crossing: crossings
      // 2.3 and 5.5 fill pixels 2, 3 and 4.
      const auto left = static_cast<int32_t>(std::max<double>(std::ceil(crossings[i] - 0.5), area.x));
      const auto right =
          static_cast<int32_t>(std::min<double>(std::ceil(crossings[i + 1] - 0.5), area.x + area.width));
      if (left < right) writer.Write(row + left, right - left);
    }
  }
  BitsChanged();
  return true;
}

void MemoryImage::FillSpansWithCoverage(std::span<const Span> spans, std::span<const uint8_t> coverage,
                                        const Color& colour, int drawMode) {
  if (colour.alpha == 0 || width == 0 || height == 0) return;
  const PixelPlotter plotter(GetBits(), GetBounds(), width, colour, drawMode, opaqueDestination);
  // Coverage values are consumed in order across all spans; once they run out, the remaining span
  // pixels are skipped.
  size_t next = 0;
  for (const Span& span : spans) {
    for (int32_t i = 0; i < span.width && next < coverage.size(); ++i, ++next) {
      plotter.Plot(span.x + i, span.y, coverage[next]);
    }
  }
  BitsChanged();
}

}  // namespace Quor
