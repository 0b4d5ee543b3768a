#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"

namespace Quor {

class MemoryImage;

// Pixel adjustments of one character's advance towards each character that may follow it. Tables of
// 256 entries are made only for the high bytes that are used, so a font pays for the pairs it kerns.
class KerningTable {
 public:
  KerningTable() = default;
  KerningTable(const KerningTable& other);
  KerningTable& operator=(const KerningTable& other);
  KerningTable(KerningTable&&) noexcept = default;
  KerningTable& operator=(KerningTable&&) noexcept = default;
  ~KerningTable() = default;

  // 0 for a pair never set.
  int32_t Get(char16_t next) const;
  // Adjustments are stored in a signed byte: larger ones are clamped to -128..127.
  void Set(char16_t next, int32_t pixels);

 private:
  using Row = std::array<int8_t, 256>;
  std::unique_ptr<std::array<std::unique_ptr<Row>, 256>> rows;
};

// What one layer knows about one character.
struct CharData {
  // Where the glyph lies in the layer's image.
  Rect imageRect;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  KerningTable kerning;
  // How far the pen moves after the glyph.
  int32_t width = 0;
  // Drawing order, added to the layer's base order.
  int32_t order = 0;
};

// One layer of a font: an image with glyph rectangles and the rules for drawing them. A font draws the
// union of its active layers, so an outline, a shadow and a fill can be layers of one font.
class FontLayer {
 public:
  // Characters are kept in pages of 256, made on first use: character c lives in page c >> 8.
  using Page = std::array<std::optional<CharData>, 256>;

  FontLayer() = default;
  // A deep copy: characters and kerning included; the image is shared.
  FontLayer(const FontLayer& other);
  FontLayer& operator=(const FontLayer&) = delete;
  ~FontLayer() = default;

  // Null when the layer has no data for c.
  const CharData* FindChar(char16_t c) const;
  CharData& GetOrCreateChar(char16_t c);
  // Calls visit(c, data) for every character the layer has, in character-code order.
  template <class Visitor>
  void ForEachChar(Visitor&& visit) const {
    for (size_t page = 0; page < pages.size(); ++page) {
      if (!pages[page]) continue;
      for (size_t index = 0; index < 256; ++index) {
        const std::optional<CharData>& data = (*pages[page])[index];
        if (data) visit(static_cast<char16_t>(page << 8 | index), *data);
      }
    }
  }

  // The layer's height: the lowest glyph bottom (rectangle height plus y offset) of its characters.
  void RecomputeHeight();
  // Whether the layer draws at a point size with the font's tags (upper-case, like the layer's own).
  bool IsActive(int32_t fontPointSize, const std::vector<std::u16string>& fontTags) const;

  std::vector<std::u16string> requiredTags;
  std::vector<std::u16string> excludedTags;
  Color colourMult = Color::White();
  Color colourAdd = Color{0, 0, 0, 0};
  std::shared_ptr<MemoryImage> image;
  // -1: the drawing context's mode.
  int32_t drawMode = -1;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  // Added after every character but the last.
  int32_t spacing = 0;
  // -1 for the maximum: no upper bound.
  int32_t minPointSize = -1;
  int32_t maxPointSize = -1;
  // 0: drawn at whatever point size the font has; otherwise the size the glyphs were made for.
  int32_t pointSize = 0;
  int32_t ascent = 0;
  int32_t ascentMargin = 0;
  int32_t height = 0;
  int32_t lineSpacingOffset = 0;
  int32_t baseOrder = 0;

 private:
  std::array<std::unique_ptr<Page>, 256> pages;
};

}  // namespace Quor
