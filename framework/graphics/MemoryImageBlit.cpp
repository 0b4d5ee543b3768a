// One-to-one and rotated copies of a source image into a software image.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/BlitClip.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "framework/graphics/detail/SourcePixels.h"
#include "framework/graphics/detail/Vectorize.h"

namespace Quor {

namespace {

size_t Offset(int32_t x, int32_t y, int32_t rowWidth) {
  return static_cast<size_t>(y) * static_cast<size_t>(rowWidth) + static_cast<size_t>(x);
}

// The blend of one translucent run onto an opaque destination: no branches, so it vectorises.
QUOR_VECTOR_CLONES void BlendRunOntoOpaque(uint32_t* dst, const uint32_t* src, int32_t count) {
  for (int32_t i = 0; i < count; ++i) dst[i] = detail::BlendOntoOpaque(src[i], dst[i]);
}

void BlendRunOntoAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
  for (int32_t i = 0; i < count; ++i) dst[i] = detail::BlendOntoAlpha(src[i], dst[i]);
}

// Normal mode, untinted: transparent runs are skipped, opaque runs copied and only the pixels in
// between blended.
template <bool OpaqueDestination>
void BlendNormalRow(uint32_t* dst, const uint32_t* src, const uint8_t* runs, int32_t count) {
  int32_t i = 0;
  while (i < count) {
    const int32_t run = std::min<int32_t>(runs[i], count - i);
    const uint32_t alpha = src[i] >> 24;
    if (alpha == 255) {
      std::memmove(dst + i, src + i, static_cast<size_t>(run) * sizeof(uint32_t));
    } else if (alpha != 0) {
      if (OpaqueDestination) {
        BlendRunOntoOpaque(dst + i, src + i, run);
      } else {
        BlendRunOntoAlpha(dst + i, src + i, run);
      }
    }
    i += run;
  }
}

// A tinted run onto an opaque destination: the same pixels as the general tinted rule gives, without
// its division by the new alpha and without branches, so it vectorises. Faded pictures on the back
// buffer (screens and dialogs coming and going) take this way.
QUOR_VECTOR_CLONES void BlendTintedRunOntoOpaque(uint32_t* dst, const uint32_t* src, int32_t count,
                                                 const Color tint) {
  for (int32_t i = 0; i < count; ++i) dst[i] = detail::BlendTintedOntoOpaque(src[i], dst[i], tint);
}

void BlendTintedRowOntoOpaque(uint32_t* dst, const uint32_t* src, const uint8_t* runs, int32_t count,
                              const Color& tint) {
  int32_t i = 0;
  while (i < count) {
    const int32_t run = std::min<int32_t>(runs[i], count - i);
    if ((src[i] >> 24) != 0) BlendTintedRunOntoOpaque(dst + i, src + i, run, tint);
    i += run;
  }
}

// Every other mode: runs that leave the destination alone are skipped, the rest go pixel by pixel.
template <class PixelRule>
void BlendSkippingRow(uint32_t* dst, const uint32_t* src, const uint8_t* runs, int32_t count,
                      bool skipsRun(uint32_t), PixelRule rule) {
  int32_t i = 0;
  while (i < count) {
    const int32_t run = std::min<int32_t>(runs[i], count - i);
    if (!skipsRun(src[i])) {
      for (int32_t k = i; k < i + run; ++k) dst[k] = rule(src[k], dst[k]);
    }
    i += run;
  }
}

bool IsTransparent(uint32_t pixel) { return (pixel >> 24) == 0; }
bool AddsNothingWithAlpha(uint32_t pixel) { return detail::AddsNothing(pixel, true); }
bool AddsNothingWhole(uint32_t pixel) { return detail::AddsNothing(pixel, false); }

// Copies the visible part src of a source to (x, y) of the destination pixels.
void BlitRows(uint32_t* destBits, int32_t destWidth, bool opaqueDestination, MemoryImage& source, int32_t x,
              int32_t y, const Rect& src, const Color& tint, int drawMode) {
  const bool additive = drawMode == kDrawModeAdditive;
  const std::span<const uint8_t> runTable =
      additive ? source.GetAdditiveRunLengths() : source.GetRunLengths();
  const detail::SourcePixels pixels(source);
  const bool tinted = tint.ToARGB() != detail::kOpaqueWhite;
  const bool partial = source.hasPartialAlpha;
  const detail::AdditiveTint additiveTint(tint);
  for (int32_t row = 0; row < src.height; ++row) {
    const uint32_t* srcRow = pixels.Row(src.x, src.y + row, src.width);
    const uint8_t* runs = runTable.data() + Offset(src.x, src.y + row, source.width);
    uint32_t* dstRow = destBits + Offset(x, y + row, destWidth);
    if (additive) {
      const auto skips = partial ? AddsNothingWithAlpha : AddsNothingWhole;
      if (tinted && partial) {
        BlendSkippingRow(dstRow, srcRow, runs, src.width, skips, [&](uint32_t s, uint32_t d) {
          return detail::AddTintedWithAlpha(s, d, additiveTint);
        });
      } else if (tinted) {
        BlendSkippingRow(dstRow, srcRow, runs, src.width, skips,
                         [&](uint32_t s, uint32_t d) { return detail::AddTintedWhole(s, d, additiveTint); });
      } else if (partial) {
        BlendSkippingRow(dstRow, srcRow, runs, src.width, skips, detail::AddWithAlpha);
      } else {
        BlendSkippingRow(dstRow, srcRow, runs, src.width, skips, detail::AddWhole);
      }
    } else if (tinted && opaqueDestination) {
      BlendTintedRowOntoOpaque(dstRow, srcRow, runs, src.width, tint);
    } else if (tinted) {
      BlendSkippingRow(dstRow, srcRow, runs, src.width, IsTransparent, [&](uint32_t s, uint32_t d) {
        return detail::BlendTinted(s, d, tint, opaqueDestination);
      });
    } else if (opaqueDestination) {
      BlendNormalRow<true>(dstRow, srcRow, runs, src.width);
    } else {
      BlendNormalRow<false>(dstRow, srcRow, runs, src.width);
    }
  }
}

}  // namespace

void MemoryImage::Blit(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                       int drawMode) {
  MemoryImage* src = source.AsMemoryImage();
  Rect area = srcRect;
  if (src == nullptr || tint.alpha == 0 ||
      !detail::ClipCopy(src->GetBounds(), GetBounds(), false, x, y, area)) {
    return;
  }
  // The destination's pixels first: when drawing an image into itself this expands a palette
  // before the source is read.
  uint32_t* pixels = GetBits();
  BlitRows(pixels, width, opaqueDestination, *src, x, y, area, tint, drawMode);
  BitsChanged();
}

void MemoryImage::BlitF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                        const Color& tint, int drawMode) {
  MemoryImage* src = source.AsMemoryImage();
  if (src == nullptr || tint.alpha == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  // Software pixels have no sub-pixel placement: the image lands on the pixel the position falls in.
  auto destX = static_cast<int32_t>(std::clamp(std::floor(x), -1e9f, 1e9f));
  auto destY = static_cast<int32_t>(std::clamp(std::floor(y), -1e9f, 1e9f));
  Rect area = srcRect;
  if (!detail::ClipCopy(src->GetBounds(), clip.Intersection(GetBounds()), false, destX, destY, area)) return;
  uint32_t* pixels = GetBits();
  BlitRows(pixels, width, opaqueDestination, *src, destX, destY, area, tint, drawMode);
  BitsChanged();
}

void MemoryImage::BlitMirroredSoftware(Image& source, int32_t x, int32_t y, const Rect& srcRect,
                                       const Color& tint, int drawMode) {
  MemoryImage* src = source.AsMemoryImage();
  Rect area = srcRect;
  if (src == nullptr || tint.alpha == 0 ||
      !detail::ClipCopy(src->GetBounds(), GetBounds(), true, x, y, area)) {
    return;
  }
  uint32_t* pixels = GetBits();
  src->PrepareAsSource();
  const detail::SourcePixels sourcePixels(*src);
  const detail::PixelBlender blend(tint, drawMode, src->hasPartialAlpha, opaqueDestination);
  for (int32_t row = 0; row < area.height; ++row) {
    const uint32_t* srcRow = sourcePixels.Row(area.x, area.y + row, area.width);
    uint32_t* dstRow = pixels + Offset(x, y + row, width);
    for (int32_t col = 0; col < area.width; ++col)
      dstRow[col] = blend(srcRow[area.width - 1 - col], dstRow[col]);
  }
  BitsChanged();
}

void MemoryImage::BlitRotated(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& tint, int drawMode, double angle, float centreX, float centreY) {
  MemoryImage* src = source.AsMemoryImage();
  const Rect area = srcRect.Intersection(source.GetBounds());
  if (src == nullptr || tint.alpha == 0 || area != srcRect || area.IsEmpty() || !std::isfinite(angle) ||
      !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(centreX) || !std::isfinite(centreY)) {
    return;
  }
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const double pivotX = static_cast<double>(x) + centreX;
  const double pivotY = static_cast<double>(y) + centreY;
  // Keeps the fixed-point arithmetic below far from overflowing.
  constexpr double kPositionLimit = 1 << 24;
  if (std::abs(pivotX) > kPositionLimit || std::abs(pivotY) > kPositionLimit ||
      std::abs(centreX) > kPositionLimit || std::abs(centreY) > kPositionLimit) {
    return;
  }

  // Bounding box of the turned rectangle: (X, Y) relative to the pivot goes to
  // (cos X + sin Y, -sin X + cos Y).
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  for (const auto& [cornerX, cornerY] :
       {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0}}) {
    const double relX = cornerX * area.width - centreX;
    const double relY = cornerY * area.height - centreY;
    const double turnedX = pivotX + cosine * relX + sine * relY;
    const double turnedY = pivotY - sine * relX + cosine * relY;
    left = std::min(left, turnedX);
    right = std::max(right, turnedX);
    top = std::min(top, turnedY);
    bottom = std::max(bottom, turnedY);
  }
  const Rect visibleArea = clip.Intersection(GetBounds());
  const auto clampToArea = [](double value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
  };
  const int32_t firstX = clampToArea(std::floor(left), visibleArea.x, visibleArea.x + visibleArea.width);
  const int32_t endX = clampToArea(std::ceil(right), visibleArea.x, visibleArea.x + visibleArea.width);
  const int32_t firstY = clampToArea(std::floor(top), visibleArea.y, visibleArea.y + visibleArea.height);
  const int32_t endY = clampToArea(std::ceil(bottom), visibleArea.y, visibleArea.y + visibleArea.height);
  if (firstX >= endX || firstY >= endY) return;

  uint32_t* pixels = GetBits();
  src->PrepareAsSource();
  const detail::SourcePixels sourcePixels(*src);
  const detail::PixelBlender blend(tint, drawMode, src->hasPartialAlpha, opaqueDestination);

  // Each destination pixel centre is turned back by the inverse rotation, in 16.16 fixed point,
  // and takes the source pixel it lands in.
  constexpr double kOne = 65536.0;
  const auto cosFixed = static_cast<int64_t>(std::lround(cosine * kOne));
  const auto sinFixed = static_cast<int64_t>(std::lround(sine * kOne));
  const auto srcPivotX = static_cast<int64_t>(std::llround((area.x + static_cast<double>(centreX)) * kOne));
  const auto srcPivotY = static_cast<int64_t>(std::llround((area.y + static_cast<double>(centreY)) * kOne));
  const auto relStartX = static_cast<int64_t>(std::llround((firstX + 0.5 - pivotX) * kOne));
  for (int32_t destY = firstY; destY < endY; ++destY) {
    const auto relY = static_cast<int64_t>(std::llround((destY + 0.5 - pivotY) * kOne));
    int64_t sampleX = srcPivotX + ((cosFixed * relStartX - sinFixed * relY) >> 16);
    int64_t sampleY = srcPivotY + ((sinFixed * relStartX + cosFixed * relY) >> 16);
    uint32_t* row = pixels + Offset(0, destY, width);
    for (int32_t destX = firstX; destX < endX; ++destX, sampleX += cosFixed, sampleY += sinFixed) {
      const int64_t sx = sampleX >> 16;
      const int64_t sy = sampleY >> 16;
      if (sx < area.x || sy < area.y || sx >= area.x + area.width || sy >= area.y + area.height) continue;
      row[destX] = blend(sourcePixels.At(static_cast<int32_t>(sx), static_cast<int32_t>(sy)), row[destX]);
    }
  }
  BitsChanged();
}

}  // namespace Quor
