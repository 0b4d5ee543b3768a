/*
 * Chooses how a font layer is resized and, for a resized layer, builds an image of its resized
 * glyphs. The constructor either shares the layer's own image or calls BuildScaledImage, which
 * puts each glyph in one row, records its place in scaledRects and stretches it there; GlyphRect
 * reads those places back.
 */
#include "framework/graphics/detail/ActiveLayer.h"

#include <algorithm>

#include "framework/graphics/MemoryImage.h"

namespace Quor::detail {

LayerScale LayerScale::For(double fontScale, int32_t fontPointSize, int32_t layerPointSize) {
  const bool ownPointSize = layerPointSize != 0 && layerPointSize != fontPointSize;
  LayerScale scale;
  if (fontScale == 1 && !ownPointSize) return scale;
  if (fontScale == 1) {
    scale.kind = Kind::kRatio;
    scale.numerator = fontPointSize;
    scale.denominator = layerPointSize;
    return scale;
  }
  scale.kind = Kind::kFactor;
  // With its own point size the factor folds both in: font scale 2, font 12 pt and layer 24 pt
  // give 2 x 12 / 24 = 1.
  scale.factor = ownPointSize ? fontScale * fontPointSize / layerPointSize : fontScale;
  return scale;
}

int32_t LayerScale::Apply(int32_t value) const {
  switch (kind) {
    case Kind::kIdentity:
      return value;
    case Kind::kRatio:
      // The product is 64-bit, so it cannot overflow before the clamp; for example, 12 / 24 turns
      // 10 into 5.
      return static_cast<int32_t>(std::clamp<int64_t>(value * numerator / denominator, INT32_MIN, INT32_MAX));
    case Kind::kFactor:
      return static_cast<int32_t>(std::clamp(value * factor, double{INT32_MIN}, double{INT32_MAX}));
  }
  return value;
}

ActiveLayer::ActiveLayer(const FontLayer& fontLayer, LayerScale layerScale)
    : layer(&fontLayer), scale(layerScale) {
  if (scale.IsIdentity()) {
    image = layer->image;
  } else {
    BuildScaledImage();
  }
}

Rect ActiveLayer::GlyphRect(char16_t c, const CharData& data) const {
  if (scale.IsIdentity()) return data.imageRect;
  const auto found = scaledRects.find(c);
  return found == scaledRects.end() ? Rect{} : found->second;
}

void ActiveLayer::BuildScaledImage() {
  if (!layer->image) return;
  int64_t rowWidth = 0;
  int64_t rowHeight = 0;
  layer->ForEachChar([&](char16_t c, const CharData& data) {
    const int32_t width = scale.Apply(data.imageRect.width);
    const int32_t height = scale.Apply(data.imageRect.height);
    // Glyphs that shrink to nothing get no rect, so GlyphRect gives them an empty one.
    if (width <= 0 || height <= 0) return;
    scaledRects[c] = Rect{static_cast<int32_t>(std::min<int64_t>(rowWidth, INT32_MAX)), 0, width, height};
    rowWidth += width;
    rowHeight = std::max<int64_t>(rowHeight, height);
  });
  // A row that is too wide or over kMaxScaledPixels leaves no rects and no image, so the layer
  // draws nothing.
  if (scaledRects.empty() || rowWidth > INT32_MAX || rowWidth * rowHeight > kMaxScaledPixels) {
    scaledRects.clear();
    return;
  }
  image = std::make_shared<MemoryImage>();
  image->Create(static_cast<int32_t>(rowWidth), static_cast<int32_t>(rowHeight));
  const Rect bounds = image->GetBounds();
  for (const auto& [c, rect] : scaledRects) {
    image->StretchBlit(*layer->image, rect, layer->FindChar(c)->imageRect, bounds, Color::White(),
                       kDrawModeNormal, false);
  }
  image->CommitBits();
  image->Palettise();
}

}  // namespace Quor::detail
