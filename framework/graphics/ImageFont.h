#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/detail/ActiveLayer.h"

namespace Quor {

// A bitmap font described by a font descriptor. It draws the layers that apply to its point size,
// scale and tags (its active layers), glyph by glyph in drawing order. Copies share the descriptor's
// data and keep their own rendition.
class ImageFont : public Font {
 public:
  // Loads the descriptor file; errors go to services.reportFatalError, and the font keeps what the
  // descriptor defined before the error.
  ImageFont(const FontServices& services, const std::string& descriptorPath);
  // A font from a descriptor in memory whose layers all take their glyphs from `image`.
  ImageFont(std::shared_ptr<MemoryImage> image, std::u16string_view descriptor);
  ImageFont(const ImageFont& other) = default;

  int32_t GetAscent() override;
  int32_t GetAscentMargin() override;
  int32_t GetHeight() override;
  int32_t GetLineSpacingOffset() override;
  // The sum of CharWidthKern over the text.
  int32_t StringWidth(std::u16string_view text) override;
  int32_t CharWidthKern(char16_t ch, char16_t previous) override;
  void DrawString(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                  const Rect& clip) override;
  void DrawStringF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                   const Rect& clip) override;
  std::unique_ptr<Font> Duplicate() const override;

  // Chooses the layers for the current point size, scale and tags and takes the font's metrics from
  // them. Runs by itself before the next measure or draw after a change.
  virtual void RebuildActiveLayers();
  virtual void DrawStringCore(Graphics& g, int x, int y, std::u16string_view text, const Color& colour,
                              const Rect& clip);
  virtual void DrawStringCoreF(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                               const Rect& clip);
  virtual void SetPointSize(int32_t size);
  virtual int32_t GetPointSize() const { return pointSize; }
  virtual void SetScale(double factor);
  virtual int32_t GetDefaultPointSize() const { return fontData->GetDefaultPointSize(); }
  // Tags match in any case. False when the tag was already there.
  virtual bool AddTag(std::u16string_view tag);
  // False when the tag was not there.
  virtual bool RemoveTag(std::u16string_view tag);
  virtual bool HasTag(std::u16string_view tag) const;

  const FontData& GetFontData() const { return *fontData; }

 private:
  void EnsureActiveLayers();
  // Queues the glyphs of the text at (x, y) and draws them; positions are whole pixels unless subPixel.
  void QueueAndDraw(Graphics& g, float x, float y, std::u16string_view text, const Color& colour,
                    const Rect& clip, bool subPixel);

  std::shared_ptr<const FontData> fontData;
  int32_t pointSize = 0;
  // Upper-case.
  std::vector<std::u16string> tags;
  std::vector<detail::ActiveLayer> activeLayers;
  bool activeLayersValid = false;
  double scale = 1.0;
};

}  // namespace Quor
