/*
 * Base image behaviour that the drawing context relies on: animation timing tables for AnimInfo,
 * cel rectangles for images cut into a grid, and outlines and spans built from FillRect. The
 * float-position blits reject non-finite input, turn positions into whole pixels with PixelOf, and
 * then call the integer-position methods with the result.
 */
#include "framework/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/graphics/detail/BlitClip.h"

namespace Quor {

namespace {

// The pixel a position falls in, kept far from the integer limits.
int32_t PixelOf(float position) {
  // Floors, so -0.5 lands in pixel -1 and 3.7 in pixel 3. It then clamps to plus or minus 1e9 so
  // the int32 conversion cannot overflow; callers reject NaN and infinities first.
  return static_cast<int32_t>(std::clamp(std::floor(position), -1e9f, 1e9f));
}

}  // namespace

void AnimInfo::SetFrameCount(int32_t count, int32_t beginDelay, int32_t endDelay) {
  // The shared delay and the count are both at least 1, so a zero or negative count still gives
  // one frame.
  frameDelay = std::max(frameDelay, 1);
  frameCount = std::max(count, 1);
  frameMap.clear();
  if (animType == kPingPong && frameCount > 1) {
    // Ping-pong plays forward, then back without repeating either end: count 4 gives 0, 1, 2, 3,
    // 2, 1 and a frame count of 6, while count 2 stays 0, 1.
    for (int32_t frame = 0; frame < frameCount; ++frame) frameMap.push_back(frame);
    for (int32_t frame = frameCount - 2; frame >= 1; --frame) frameMap.push_back(frame);
    frameCount = static_cast<int32_t>(frameMap.size());
  }
  // Per-frame delays exist only when a begin or end delay is given or entries were already
  // present; resizing keeps existing entries and adds zeros.
  if (beginDelay > 0 || endDelay > 0) perFrameDelay.resize(static_cast<size_t>(frameCount), 0);
  if (beginDelay > 0) perFrameDelay.front() = beginDelay;
  if (endDelay > 0) perFrameDelay.back() = endDelay;
  if (perFrameDelay.empty()) {
    // Without per-frame delays every frame lasts frameDelay.
    totalTime = frameCount * frameDelay;
    return;
  }
  // Entries below 1 take the shared delay: delay 5, four frames and begin 20 give 20, 5, 5, 5 and
  // a total of 35.
  for (int32_t& delay : perFrameDelay) delay = delay < 1 ? frameDelay : delay;
  totalTime = std::accumulate(perFrameDelay.begin(), perFrameDelay.end(), 0);
}

int32_t AnimInfo::CelForFrame(int32_t frame) const {
  // Without a ping-pong map, or for a frame outside it, the frame is its own cel, and negative
  // frames become 0.
  if (frame < 0 || frame >= static_cast<int32_t>(frameMap.size())) return std::max(frame, 0);
  return frameMap[static_cast<size_t>(frame)];
}

Rect Image::GetCelRect(int32_t cel) const {
  // Cels run across rows: with 4 columns, cel 6 is column 2, row 1. Fewer than one column counts
  // as one, which avoids division by zero.
  const int32_t columns = std::max(celColumns, 1);
  return GetCelRect(cel % columns, cel / columns);
}

Rect Image::GetCelRect(int32_t column, int32_t row) const {
  const int32_t celWidth = GetCelWidth();
  const int32_t celHeight = GetCelHeight();
  return Rect{column * celWidth, row * celHeight, celWidth, celHeight};
}

bool Image::FillPolygon(std::span<const Point>, const Rect&, const Color&, int) { return false; }

void Image::DrawRect(const Rect& rect, const Color& colour, int drawMode) {
  // Four fills make an outline w + 1 by h + 1: rect 0,0,3,2 gives a 4x1 top at y 0, a 4x1 bottom
  // at y 2, and 1x1 sides at x 0 and x 3 on row 1, so each corner is drawn once.
  const int32_t outerWidth = rect.width + 1;
  const int32_t outerHeight = rect.height + 1;
  FillRect(Rect{rect.x, rect.y, outerWidth, 1}, colour, drawMode);
  // The bottom row is skipped for height 0, where it would repeat the top; the right side is
  // skipped likewise for width 0.
  if (outerHeight > 1) FillRect(Rect{rect.x, rect.y + rect.height, outerWidth, 1}, colour, drawMode);
  FillRect(Rect{rect.x, rect.y + 1, 1, rect.height - 1}, colour, drawMode);
  if (outerWidth > 1) FillRect(Rect{rect.x + rect.width, rect.y + 1, 1, rect.height - 1}, colour, drawMode);
}

void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int) {}
void Image::DrawLineSmooth(double, double, double, double, const Rect&, const Color&, int) {}

void Image::FillSpans(std::span<const Span> spans, const Color& colour, int drawMode) {
  // Each span is drawn as a one-row rectangle.
  for (const Span& span : spans) FillRect(Rect{span.x, span.y, span.width, 1}, colour, drawMode);
}

void Image::FillSpansWithCoverage(std::span<const Span>, std::span<const uint8_t>, const Color&, int) {}
void Image::Blit(Image&, int32_t, int32_t, const Rect&, const Color&, int) {}
void Image::BlitF(Image&, float, float, const Rect&, const Rect&, const Color&, int) {}
void Image::BlitRotated(Image&, float, float, const Rect&, const Rect&, const Color&, int, double, float,
                        float) {}
void Image::StretchBlit(Image&, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}
void Image::BlitMatrix(Image&, float, float, const Matrix3&, const Rect&, const Color&, int, const Rect&,
                       bool) {}
void Image::BlitTexturedTriangles(Image&, std::span<const Triangle>, const Rect&, const Color&, int, float,
                                  float, bool) {}
void Image::BlitMirrored(Image&, int32_t, int32_t, const Rect&, const Color&, int) {}
void Image::StretchBlitMirrored(Image&, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

void Image::BlitMirroredF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                          const Color& tint, int drawMode) {
  // Non-finite positions draw nothing.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  int32_t destX = PixelOf(x);
  int32_t destY = PixelOf(y);
  // area is a copy, so ClipCopy may change it without touching the caller's rectangle. The clip is
  // first narrowed to this image, and a false result draws nothing.
  Rect area = srcRect;
  if (!detail::ClipCopy(source.GetBounds(), clip.Intersection(GetBounds()), true, destX, destY, area)) return;
  BlitMirrored(source, destX, destY, area, tint, drawMode);
}

void Image::StretchBlitF(Image& source, const RectF& destRect, const Rect& srcRect, const Rect& clip,
                         const Color& tint, int drawMode, bool fastStretch) {
  const float right = destRect.x + destRect.width;
  const float bottom = destRect.y + destRect.height;
  if (!std::isfinite(destRect.x) || !std::isfinite(destRect.y) || !std::isfinite(right) ||
      !std::isfinite(bottom))
    return;
  // Edges rather than sizes go to pixels, so that both edges land where they fall.
  const int32_t left = PixelOf(destRect.x);
  const int32_t top = PixelOf(destRect.y);
  // With x 1.6 and width 2.8, the edges 1 and 4 give width 3, where flooring the width would give
  // 2.
  StretchBlit(source, Rect{left, top, PixelOf(right) - left, PixelOf(bottom) - top}, srcRect, clip, tint,
              drawMode, fastStretch);
}

}  // namespace Quor
