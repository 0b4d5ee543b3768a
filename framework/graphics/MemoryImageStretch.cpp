// Stretched copies of a source image into a software image: nearest-pixel sampling when speed
// matters, otherwise a filtered two-pass resample.

#include <algorithm>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "framework/graphics/detail/SourcePixels.h"

namespace Quor {

namespace {

size_t Offset(int32_t x, int32_t y, int32_t rowWidth) {
  return static_cast<size_t>(y) * static_cast<size_t>(rowWidth) + static_cast<size_t>(x);
}

// Resampling along one axis from sourceLength pixels to destLength pixels.
class AxisFilter {
 public:
  AxisFilter(int64_t sourceLength, int64_t destLength) : source(sourceLength), dest(destLength) {}

  // The source pixels that destination pixel k reads, as [first, end).
  std::pair<int64_t, int64_t> SourceRange(int64_t k) const {
    if (dest <= source) return {k * source / dest, ((k + 1) * source + dest - 1) / dest};
    const int64_t position = InterpolationPosition(k) >> 16;
    return {position, std::min(position + 2, source)};
  }

  // The four channels of destination pixel k; read(i) gives source pixel i.
  template <class Reader>
  uint32_t Sample(int64_t k, Reader read) const {
    return dest <= source ? AreaAverage(k, read) : Interpolate(k, read);
  }

 private:
  // Source pixel i covers [i x dest, (i + 1) x dest) and destination pixel k covers
  // [k x source, (k + 1) x source) on a common integer scale, so the shares are exact. The result
  // weights the average by 257/256, which keeps a full channel at 255 through the truncation.
  template <class Reader>
  uint32_t AreaAverage(int64_t k, Reader read) const {
    const int64_t begin = k * source;
    const int64_t end = begin + source;
    uint64_t sums[4] = {0, 0, 0, 0};
    const auto [first, last] = SourceRange(k);
    for (int64_t i = first; i < last; ++i) {
      const auto share = static_cast<uint64_t>(std::min(end, (i + 1) * dest) - std::max(begin, i * dest));
      const uint32_t pixel = read(i);
      for (int channel = 0; channel < 4; ++channel)
        sums[channel] += ((pixel >> (8 * channel)) & 0xFF) * share;
    }
    uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
      const uint64_t value =
          std::min<uint64_t>(sums[channel] * 257 / (256 * static_cast<uint64_t>(source)), 255);
      result |= static_cast<uint32_t>(value) << (8 * channel);
    }
    return result;
  }

  // Position of destination pixel k in the source, 16.16 fixed point: the first and last pixels of
  // both line up. Only used when the destination is longer, so it has at least two pixels.
  int64_t InterpolationPosition(int64_t k) const { return k * (source - 1) * 65536 / (dest - 1); }

  template <class Reader>
  uint32_t Interpolate(int64_t k, Reader read) const {
    const int64_t position = InterpolationPosition(k);
    const int64_t index = position >> 16;
    const auto fraction = static_cast<uint64_t>(position & 0xFFFF);
    const uint32_t near = read(index);
    const uint32_t far = index + 1 < source ? read(index + 1) : near;
    uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
      const uint64_t a = (near >> (8 * channel)) & 0xFF;
      const uint64_t b = (far >> (8 * channel)) & 0xFF;
      result |= static_cast<uint32_t>((a * (65536 - fraction) + b * fraction) >> 16) << (8 * channel);
    }
    return result;
  }

  int64_t source;
  int64_t dest;
};

}  // namespace

void MemoryImage::StretchBlit(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                              const Color& tint, int drawMode, bool fastStretch) {
  StretchBlitSoftware(source, destRect, srcRect, clip, tint, drawMode, fastStretch, false);
}

// Stretching always draws in normal mode, so the draw mode is not consulted.
void MemoryImage::StretchBlitSoftware(Image& source, const Rect& destRect, const Rect& srcRect,
                                      const Rect& clip, const Color& tint, int /*drawMode*/, bool fastStretch,
                                      bool mirror) {
  MemoryImage* src = source.AsMemoryImage();
  const Rect visible = destRect.Intersection(clip).Intersection(GetBounds());
  if (src == nullptr || visible.IsEmpty() || srcRect.IsEmpty() ||
      srcRect.Intersection(src->GetBounds()) != srcRect) {
    return;
  }
  uint32_t* pixels = GetBits();
  src->PrepareAsSource();
  const detail::SourcePixels sourcePixels(*src);
  // Column j of the destination rectangle reads resampled column j, or its mirror image.
  const auto resampledColumn = [&](int32_t destX) -> int64_t {
    const int64_t j = destX - destRect.x;
    return mirror ? destRect.width - 1 - j : j;
  };

  if (fastStretch) {
    // Nearest-pixel sampling draws untinted, in normal mode, onto a destination with alpha.
    if (tint.ToARGB() != detail::kOpaqueWhite) return;
    for (int32_t destY = visible.y; destY < visible.y + visible.height; ++destY) {
      const auto srcY =
          static_cast<int32_t>(srcRect.y + int64_t{destY - destRect.y} * srcRect.height / destRect.height);
      uint32_t* row = pixels + Offset(0, destY, width);
      for (int32_t destX = visible.x; destX < visible.x + visible.width; ++destX) {
        const auto srcX =
            static_cast<int32_t>(srcRect.x + resampledColumn(destX) * srcRect.width / destRect.width);
        row[destX] = detail::BlendNormal<false>(sourcePixels.At(srcX, srcY), row[destX]);
      }
    }
    BitsChanged();
    return;
  }

  // Two passes: the source rows the visible rows need are resampled along x into a buffer, which is
  // then resampled along y. Tint and draw mode do not apply to the filtered path.
  const AxisFilter alongX(srcRect.width, destRect.width);
  const AxisFilter alongY(srcRect.height, destRect.height);
  const int64_t firstRow = alongY.SourceRange(visible.y - destRect.y).first;
  const int64_t endRow = alongY.SourceRange(visible.y + visible.height - 1 - destRect.y).second;
  const auto bufferRows = static_cast<size_t>(endRow - firstRow);
  const auto bufferWidth = static_cast<size_t>(visible.width);
  thread_local std::vector<uint32_t> buffer;
  if (buffer.size() < bufferRows * bufferWidth) buffer.resize(bufferRows * bufferWidth);

  for (int64_t srcRow = firstRow; srcRow < endRow; ++srcRow) {
    const uint32_t* line =
        sourcePixels.Row(srcRect.x, srcRect.y + static_cast<int32_t>(srcRow), srcRect.width);
    uint32_t* out = buffer.data() + static_cast<size_t>(srcRow - firstRow) * bufferWidth;
    for (int32_t destX = visible.x; destX < visible.x + visible.width; ++destX) {
      out[destX - visible.x] = alongX.Sample(resampledColumn(destX), [line](int64_t i) { return line[i]; });
    }
  }
  for (int32_t destY = visible.y; destY < visible.y + visible.height; ++destY) {
    uint32_t* row = pixels + Offset(visible.x, destY, width);
    for (size_t column = 0; column < bufferWidth; ++column) {
      const uint32_t filtered = alongY.Sample(destY - destRect.y, [&](int64_t i) {
        return buffer[static_cast<size_t>(i - firstRow) * bufferWidth + column];
      });
      row[column] = detail::BlendNormal<false>(filtered, row[column]);
    }
  }
  BitsChanged();
}

}  // namespace Quor
