#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/graphics/FontLayer.h"
#include "framework/graphics/Geometry.h"

namespace Quor {
class MemoryImage;
}

namespace Quor::detail {

// How much a layer is enlarged or shrunk for the font's current rendition.
class LayerScale {
 public:
  // A layer is scaled when the font is, or when the layer was made for another point size than the
  // font's: then by the font's scale times font point size / layer point size.
  static LayerScale For(double fontScale, int32_t fontPointSize, int32_t layerPointSize);

  bool IsIdentity() const { return kind == Kind::kIdentity; }
  // The value scaled and truncated towards zero.
  int32_t Apply(int32_t value) const;

 private:
  // An unscaled font at another point size scales by a ratio of integers, exactly.
  enum class Kind { kIdentity, kRatio, kFactor };

  Kind kind = Kind::kIdentity;
  int64_t numerator = 1;
  int64_t denominator = 1;
  double factor = 1;
};

// A layer as the font draws it now. An unscaled layer draws from its own image; a scaled one gets an
// image of its own where the scaled glyphs stand side by side in character order.
class ActiveLayer {
 public:
  // Scaled images larger than this are not built: the layer then measures but draws nothing.
  static constexpr int64_t kMaxScaledPixels = int64_t{1} << 24;

  ActiveLayer(const FontLayer& fontLayer, LayerScale layerScale);

  const FontLayer& Layer() const { return *layer; }
  const LayerScale& Scale() const { return scale; }
  MemoryImage* Image() const { return image.get(); }
  // Where c's glyph lies in Image(); empty when there is nothing to draw.
  Rect GlyphRect(char16_t c, const CharData& data) const;

 private:
  void BuildScaledImage();

  const FontLayer* layer;
  LayerScale scale;
  std::shared_ptr<MemoryImage> image;
  std::unordered_map<char16_t, Rect> scaledRects;
};

}  // namespace Quor::detail
