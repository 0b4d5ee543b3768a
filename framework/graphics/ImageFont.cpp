/*
 * Measures and draws text with a bitmap font whose descriptor data is shared, read-only, between
 * copies. Changing point size, scale or tags only marks the active layers stale; every measure or
 * draw rebuilds them first, picking the layers that apply and combining their scaled metrics.
 * Drawing walks the text with a pen that moves by the widest scaled advance among the layers. It
 * pushes each layer's glyph into a shared glyph queue held under its lock, then draws the queue in
 * order while a scoped state object sets each glyph's colour and draw mode and gives the context
 * its own state back.
 */
#include "framework/graphics/ImageFont.h"

#include <algorithm>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/GlyphQueue.h"

namespace Quor {

namespace {

// The data is handed out as const, so copies made by Duplicate can share it.
std::shared_ptr<const FontData> LoadDescriptorFile(const FontServices& services, const std::string& path) {
  auto data = std::make_shared<FontData>(services);
  data->Load(path);
  return data;
}

std::shared_ptr<const FontData> LoadDescriptorText(std::shared_ptr<MemoryImage> image,
                                                   std::u16string_view descriptor) {
  FontServices services;
  // Whatever image name the descriptor asks for, the callback returns the given image, so all
  // layers draw from it.
  services.loadImage = [image = std::move(image)](const std::string&) { return image; };
  auto data = std::make_shared<FontData>(std::move(services));
  data->LoadText(std::string(), descriptor);
  return data;
}

// Descriptors may hold any 32-bit values; sums are taken in 64 bits and brought back into range.
int32_t Saturate(int64_t value) {
  // For example 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Positions far outside any image are all the same to drawing; this keeps them convertible.
int ToPixel(float position) { return static_cast<int>(std::clamp(position, -1e9f, 1e9f)); }

// Per channel the result is mult * context / 255 + add, capped at 255: mult 255, context 128, add
// 0 gives 128, and mult 128, context 255, add 200 gives 128 + 200, capped to 255.
Color GlyphColour(const FontLayer& layer, const Color& colour) {
  const auto channel = [](uint8_t mult, uint8_t context, uint8_t add) {
    return static_cast<uint8_t>(std::min(255, mult * context / 255 + add));
  };
  const Color& mult = layer.colourMult;
  const Color& add = layer.colourAdd;
  return Color{channel(mult.red, colour.red, add.red), channel(mult.green, colour.green, add.green),
               channel(mult.blue, colour.blue, add.blue), channel(mult.alpha, colour.alpha, add.alpha)};
}

// Glyphs are drawn colourised with their own colour and draw mode inside the font's clip; the context
// gets its own state back afterwards.
class GlyphDrawingState {
 public:
  // The caller's colour, draw mode, colourising flag and clip are saved first; the font's clip is
  // cut to the destination's bounds so no glyph is drawn outside the image.
  GlyphDrawingState(Graphics& graphics, const Rect& clip)
      : g(graphics),
        colour(g.colour),
        drawMode(g.drawMode),
        colourizeImages(g.colourizeImages),
        clipRect(g.clipRect) {
    g.colourizeImages = true;
    g.clipRect = clip.Intersection(g.destImage->GetBounds());
  }
  GlyphDrawingState(const GlyphDrawingState&) = delete;
  GlyphDrawingState& operator=(const GlyphDrawingState&) = delete;
  ~GlyphDrawingState() {
    g.colour = colour;
    g.drawMode = drawMode;
    g.colourizeImages = colourizeImages;
    g.clipRect = clipRect;
  }

  void Prepare(const detail::QueuedGlyph& glyph) {
    // A glyph draw mode of -1 means the caller's mode saved at construction.
    g.drawMode = glyph.drawMode != -1 ? glyph.drawMode : drawMode;
    g.colour = glyph.colour;
  }

 private:
  Graphics& g;
  const Color colour;
  const int32_t drawMode;
  const bool colourizeImages;
  const Rect clipRect;
};

}  // namespace

// pointSize reads fontData, which works because fontData is declared, and so initialised, before
// it.
ImageFont::ImageFont(const FontServices& services, const std::string& descriptorPath)
    : fontData(LoadDescriptorFile(services, descriptorPath)), pointSize(fontData->GetDefaultPointSize()) {}

ImageFont::ImageFont(std::shared_ptr<MemoryImage> image, std::u16string_view descriptor)
    : fontData(LoadDescriptorText(std::move(image), descriptor)),
      pointSize(fontData->GetDefaultPointSize()) {}

// The copy shares fontData and keeps its own tags, scale, point size and active layers.
std::unique_ptr<Font> ImageFont::Duplicate() const { return std::make_unique<ImageFont>(*this); }

void ImageFont::EnsureActiveLayers() {
  if (!activeLayersValid) RebuildActiveLayers();
}

void ImageFont::RebuildActiveLayers() {
  // Metrics start at zero so that a font with no active layer reports zero for each.
  activeLayers.clear();
  ascent = 0;
  ascentMargin = 0;
  height = 0;
  lineSpacingOffset = 0;
  for (const auto& layer : fontData->GetLayers()) {
    if (!layer->IsActive(pointSize, tags)) continue;
    // Each layer's metrics are converted by that layer's own scale before they are combined.
    const detail::LayerScale layerScale = detail::LayerScale::For(scale, pointSize, layer->pointSize);
    const int32_t layerAscent = layerScale.Apply(layer->ascent);
    const int32_t layerMargin = layerScale.Apply(layer->ascentMargin);
    const int32_t layerHeight = layerScale.Apply(layer->height);
    const int32_t layerLineSpacingOffset = layerScale.Apply(layer->lineSpacingOffset);
    // The first layer sets each metric outright; otherwise margins 3 and 5 would give min(0, 3) =
    // 0 instead of 3. Ascent, height and line spacing offset keep the largest value, the margin
    // the smallest.
    const bool first = activeLayers.empty();
    ascent = first ? layerAscent : std::max(ascent, layerAscent);
    ascentMargin = first ? layerMargin : std::min(ascentMargin, layerMargin);
    height = first ? layerHeight : std::max(height, layerHeight);
    lineSpacingOffset = first ? layerLineSpacingOffset : std::max(lineSpacingOffset, layerLineSpacingOffset);
    activeLayers.emplace_back(*layer, layerScale);
  }
  activeLayersValid = true;
}

// The base getter reads the metric that RebuildActiveLayers sets, so the layers must be current
// first; the three getters below work the same way.
int32_t ImageFont::GetAscent() {
  EnsureActiveLayers();
  return Font::GetAscent();
}

int32_t ImageFont::GetAscentMargin() {
  EnsureActiveLayers();
  return Font::GetAscentMargin();
}

int32_t ImageFont::GetHeight() {
  EnsureActiveLayers();
  return Font::GetHeight();
}

int32_t ImageFont::GetLineSpacingOffset() {
  EnsureActiveLayers();
  return Font::GetLineSpacingOffset();
}

int32_t ImageFont::StringWidth(std::u16string_view text) {
  int64_t width = 0;
  // The first character is measured with previous 0, and the sum is kept in 64 bits; for "AV" it
  // is CharWidthKern('A', 0) + CharWidthKern('V', 'A').
  for (size_t i = 0; i < text.size(); ++i) width += CharWidthKern(text[i], i > 0 ? text[i - 1] : 0);
  return Saturate(width);
}

// Per active layer the advance is the character's width plus, when there is a previous character,
// that character's kerning toward this one and the layer's spacing, then scaled; the widest layer
// wins. Width 10, kerning -2 and spacing 1 give 9 before scaling; a character found in no layer
// measures 0.
int32_t ImageFont::CharWidthKern(char16_t ch, char16_t previous) {
  EnsureActiveLayers();
  const char16_t c = fontData->MapChar(ch);
  const char16_t before = fontData->MapChar(previous);
  std::optional<int32_t> widest;
  for (const detail::ActiveLayer& active : activeLayers) {
    const FontLayer& layer = active.Layer();
    const CharData* data = layer.FindChar(c);
    // Kerning and spacing belong to the character before, as when drawing, so that measuring and
    // drawing agree even where one of the two is missing from the layer.
    const CharData* previousData = previous != 0 ? layer.FindChar(before) : nullptr;
    // A layer holding neither character adds nothing to the width.
    if (data == nullptr && previousData == nullptr) continue;
    int64_t advance = data != nullptr ? data->width : 0;
    if (previousData != nullptr) advance += previousData->kerning.Get(c) + int64_t{layer.spacing};
    const int32_t scaled = active.Scale().Apply(Saturate(advance));
    widest = widest ? std::max(*widest, scaled) : scaled;
  }
  return widest.value_or(0);
}

void ImageFont::DrawString(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                           const Rect& clip) {
  DrawStringCore(g, x, y, text, colour, clip);
}

void ImageFont::DrawStringF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                            const Rect& clip) {
  DrawStringCoreF(g, x, y, text, colour, clip);
}

void ImageFont::DrawStringCore(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                               const Rect& clip) {
  QueueAndDraw(g, static_cast<float>(x), static_cast<float>(y), text, colour, clip, false);
}

void ImageFont::DrawStringCoreF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                                const Rect& clip) {
  QueueAndDraw(g, x, y, text, colour, clip, true);
}

void ImageFont::QueueAndDraw(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                             const Rect& clip, bool subPixel) {
  EnsureActiveLayers();
  // The queue is shared, so its lock stays held through queueing and drawing; Clear drops glyphs
  // left from an earlier string.
  detail::GlyphQueue& queue = detail::GlyphQueue::Shared();
  const std::unique_lock lock = queue.Lock();
  queue.Clear();

  float pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = fontData->MapChar(text[i]);
    const bool hasNext = i + 1 < text.size();
    const char16_t next = hasNext ? fontData->MapChar(text[i + 1]) : 0;
    std::optional<int32_t> widest;
    for (const detail::ActiveLayer& active : activeLayers) {
      const FontLayer& layer = active.Layer();
      const CharData* data = layer.FindChar(c);
      if (data == nullptr) continue;
      const detail::LayerScale& layerScale = active.Scale();
      int64_t advance = data->width;
      // The last character advances by its width alone; the others add their kerning toward the
      // next character plus spacing, the same pairs CharWidthKern measures from the other side.
      if (hasNext) advance += data->kerning.Get(next) + int64_t{layer.spacing};
      const int32_t scaledAdvance = layerScale.Apply(Saturate(advance));
      widest = widest ? std::max(*widest, scaledAdvance) : scaledAdvance;

      const Rect glyphRect = active.GlyphRect(c, *data);
      // An empty glyph rectangle or missing layer image is skipped only after it has counted
      // toward the advance, so such characters still move the pen.
      if (glyphRect.IsEmpty() || active.Image() == nullptr) continue;
      detail::QueuedGlyph glyph;
      glyph.image = active.Image();
      glyph.srcRect = glyphRect;
      glyph.x = pen + static_cast<float>(layerScale.Apply(Saturate(int64_t{data->offsetX} + layer.offsetX)));
      // The layer's ascent is subtracted from the summed offsets in 64 bits before scaling.
      glyph.y = y + static_cast<float>(layerScale.Apply(
                        Saturate(int64_t{data->offsetY} + layer.offsetY - int64_t{layer.ascent})));
      glyph.colour = GlyphColour(layer, colour);
      glyph.drawMode = layer.drawMode;
      // A full pool drops the rest of the string's glyphs.
      queue.Push(Saturate(int64_t{data->order} + layer.baseOrder), glyph);
    }
    // The pen moves by the widest layer advance, or not at all when no layer has the character.
    pen += static_cast<float>(widest.value_or(0));
  }

  // The state object is declared after the lock, so it restores the context before the queue is
  // unlocked.
  GlyphDrawingState state(g, clip);
  queue.ForEachInOrder([&](const detail::QueuedGlyph& glyph) {
    state.Prepare(glyph);
    if (subPixel) {
      g.DrawImageF(glyph.image, glyph.x, glyph.y, glyph.srcRect);
    } else {
      // ToPixel truncates toward zero: 10.7 draws at 10 and -0.5 at 0.
      g.DrawImage(glyph.image, ToPixel(glyph.x), ToPixel(glyph.y), glyph.srcRect);
    }
  });
}

void ImageFont::SetPointSize(int32_t size) {
  // The setters only mark the layers stale; the rebuild waits for the next measure or draw.
  pointSize = size;
  activeLayersValid = false;
}

void ImageFont::SetScale(double factor) {
  scale = factor;
  activeLayersValid = false;
}

bool ImageFont::AddTag(std::u16string_view tag) {
  // Tags are stored and compared upper-cased, so bold and BOLD count as one tag and are stored
  // once.
  if (HasTag(tag)) return false;
  tags.push_back(DescParserW::UpperCase(tag));
  activeLayersValid = false;
  return true;
}

bool ImageFont::RemoveTag(std::u16string_view tag) {
  // AddTag never stores duplicates, so erasing the first match removes the tag entirely.
  const auto found = std::find(tags.begin(), tags.end(), DescParserW::UpperCase(tag));
  if (found == tags.end()) return false;
  tags.erase(found);
  activeLayersValid = false;
  return true;
}

bool ImageFont::HasTag(std::u16string_view tag) const {
  return std::find(tags.begin(), tags.end(), DescParserW::UpperCase(tag)) != tags.end();
}

}  // namespace Quor
