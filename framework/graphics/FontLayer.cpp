/*
 * Keeps per-layer glyph data in two-level tables keyed by character code: the high byte picks one
 * of 256 pages or rows, made only when first needed, and the low byte picks the entry. FontLayer
 * uses this for its characters and KerningTable for each character's pairs. Copying either type
 * duplicates every allocated page or row, while a FontLayer copy shares its image. RecomputeHeight
 * walks the characters through ForEachChar, and IsActive checks point size and tags.
 */
#include "framework/graphics/FontLayer.h"

#include <algorithm>

namespace Quor {

// Construction reuses assignment, which starts from an empty table and copies only the rows that
// exist.
KerningTable::KerningTable(const KerningTable& other) { *this = other; }

KerningTable& KerningTable::operator=(const KerningTable& other) {
  if (this == &other) return *this;
  // The old rows go first, so copying a table that has no rows leaves this one empty too.
  rows.reset();
  if (!other.rows) return *this;
  rows = std::make_unique<std::array<std::unique_ptr<Row>, 256>>();
  for (size_t high = 0; high < 256; ++high) {
    if ((*other.rows)[high]) (*rows)[high] = std::make_unique<Row>(*(*other.rows)[high]);
  }
  return *this;
}

int32_t KerningTable::Get(char16_t next) const {
  if (!rows) return 0;
  // For 0x0141 the row is 1 and the entry 0x41.
  const std::unique_ptr<Row>& row = (*rows)[next >> 8];
  return row ? (*row)[next & 0xFF] : 0;
}

void KerningTable::Set(char16_t next, int32_t pixels) {
  // Each row is made on the first Set that needs it and starts all zero, which matches Get for
  // unset pairs; Set(c, 300) stores 127.
  if (!rows) rows = std::make_unique<std::array<std::unique_ptr<Row>, 256>>();
  std::unique_ptr<Row>& row = (*rows)[next >> 8];
  if (!row) row = std::make_unique<Row>(Row{});
  (*row)[next & 0xFF] = static_cast<int8_t>(std::clamp(pixels, -128, 127));
}

FontLayer::FontLayer(const FontLayer& other)
    : requiredTags(other.requiredTags),
      excludedTags(other.excludedTags),
      colourMult(other.colourMult),
      colourAdd(other.colourAdd),
      image(other.image),
      drawMode(other.drawMode),
      offsetX(other.offsetX),
      offsetY(other.offsetY),
      spacing(other.spacing),
      minPointSize(other.minPointSize),
      maxPointSize(other.maxPointSize),
      pointSize(other.pointSize),
      ascent(other.ascent),
      ascentMargin(other.ascentMargin),
      height(other.height),
      lineSpacingOffset(other.lineSpacingOffset),
      baseOrder(other.baseOrder) {
  // Pages absent from other stay null; each present page is copied whole, kerning included.
  for (size_t page = 0; page < pages.size(); ++page) {
    if (other.pages[page]) pages[page] = std::make_unique<Page>(*other.pages[page]);
  }
}

const CharData* FontLayer::FindChar(char16_t c) const {
  const std::unique_ptr<Page>& page = pages[c >> 8];
  if (!page) return nullptr;
  const std::optional<CharData>& data = (*page)[c & 0xFF];
  return data ? &*data : nullptr;
}

CharData& FontLayer::GetOrCreateChar(char16_t c) {
  std::unique_ptr<Page>& page = pages[c >> 8];
  if (!page) page = std::make_unique<Page>();
  std::optional<CharData>& data = (*page)[c & 0xFF];
  if (!data) data.emplace();
  return *data;
}

void FontLayer::RecomputeHeight() {
  // Starting at 0 means the height is never negative, even when every glyph bottom is.
  int64_t lowest = 0;
  ForEachChar([&lowest](char16_t, const CharData& data) {
    // Summed in 64 bits so a large height plus offset cannot overflow; a 20-pixel rectangle with
    // offsetY -3 gives 17.
    lowest = std::max(lowest, int64_t{data.imageRect.height} + data.offsetY);
  });
  height = static_cast<int32_t>(std::min<int64_t>(lowest, INT32_MAX));
}

bool FontLayer::IsActive(int32_t fontPointSize, const std::vector<std::u16string>& fontTags) const {
  // With the default of -1, any size of 0 or more passes the lower bound; maxPointSize -1 drops
  // the upper one.
  if (fontPointSize < minPointSize || (maxPointSize != -1 && fontPointSize > maxPointSize)) return false;
  const auto hasTag = [&fontTags](const std::u16string& tag) {
    return std::find(fontTags.begin(), fontTags.end(), tag) != fontTags.end();
  };
  // Tags compare exactly, case included; an empty required list accepts any tags and an empty
  // excluded list rejects none.
  return std::all_of(requiredTags.begin(), requiredTags.end(), hasTag) &&
         std::none_of(excludedTags.begin(), excludedTags.end(), hasTag);
}

}  // namespace Quor
