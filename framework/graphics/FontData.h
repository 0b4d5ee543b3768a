#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/DescParser.h"
#include "framework/graphics/FontLayer.h"

namespace Quor {

class MemoryImage;

// What a font needs from the application: its pictures, and somewhere to report a broken descriptor.
struct FontServices {
  // Loads the picture at a path below the data root; null when it cannot be read.
  std::function<std::shared_ptr<MemoryImage>(const std::string& path)> loadImage;
  // Takes the whole text of a descriptor error; the application shows it as a fatal error.
  std::function<void(const std::u16string& text)> reportFatalError;
};

// A font as its descriptor describes it: named layers with images, glyph rectangles, widths, offsets,
// kerning and drawing orders, a character map and a default point size. Fonts drawn from one
// descriptor share one FontData, which does not change after loading.
class FontData : public DescParserW {
 public:
  // The error text quotes at most this much of the failing command: enough to find it, and a damaged
  // descriptor's megabyte-long line does not become a megabyte-long message box.
  static constexpr size_t kCommandExcerptLength = 160;

  explicit FontData(FontServices fontServices = {});

  // Reads the descriptor, a real file and never an archived one (UTF-16 with a byte-order mark, else one
  // byte per character), and runs it. On an error the first one is reported and the commands before it
  // stay done.
  bool Load(const std::string& descriptorPath);
  // Runs a descriptor already in memory. The path names it in error texts, and its folder is where the
  // descriptor's picture names are looked up.
  bool LoadText(const std::string& descriptorPath, std::u16string_view descriptor);

  // True when the descriptor ran to its end without an error.
  bool IsLoaded() const { return loaded; }
  // "Font Descriptor Error in " + path + "\r\n" + the error, then, when it was in a command,
  // " on Line " + its line + ":\r\n\r\n" + its text, cut to kCommandExcerptLength characters and "..."
  // when longer. Empty while there was no error.
  const std::u16string& GetErrorText() const { return errorText; }

  int32_t GetDefaultPointSize() const { return defaultPointSize; }
  // Characters below 256 go through the character map before they are looked up.
  char16_t MapChar(char16_t c) const { return c < 256 ? charMap[c] : c; }
  // In creation order.
  const std::vector<std::unique_ptr<FontLayer>>& GetLayers() const { return layers; }
  // Null when there is no layer of that name (names match in any case).
  const FontLayer* FindLayer(std::u16string_view name) const;
  // The characters a "CHARLIST" definition listed.
  const std::u16string& GetCharList() const { return charList; }

 protected:
  bool HandleCommand(Params params) override;

 private:
  struct Command;
  static const std::vector<Command>& Commands();

  bool Finish(bool succeeded);
  FontLayer* FindLayerForEdit(std::u16string_view name);
  // Two lists of equal length: params[2] read by readKey, params[3] by readValue.
  template <class K, class V, class KeyReader, class ValueReader>
  bool ReadPairs(Params params, std::vector<K>& keys, std::vector<V>& values, KeyReader readKey,
                 ValueReader readValue);
  template <class V, class ValueReader>
  bool ReadCharsWith(Params params, std::vector<char16_t>& chars, std::vector<V>& values, ValueReader read);

  // --- Commands ---
  bool DefineValue(Params params);
  bool CreateHorzSpanRectList(Params params);
  bool SetDefaultPointSize(Params params);
  bool SetCharMap(Params params);
  bool CreateLayer(Params params);
  bool CreateLayerFrom(Params params);
  bool LayerRequireTags(FontLayer& layer, Params params);
  bool LayerExcludeTags(FontLayer& layer, Params params);
  bool LayerPointRange(FontLayer& layer, Params params);
  bool LayerSetImage(FontLayer& layer, Params params);
  bool LayerSetColorMult(FontLayer& layer, Params params);
  bool LayerSetColorAdd(FontLayer& layer, Params params);
  bool LayerSetOffset(FontLayer& layer, Params params);
  bool LayerSetCharWidths(FontLayer& layer, Params params);
  bool LayerSetImageMap(FontLayer& layer, Params params);
  bool LayerSetCharOffsets(FontLayer& layer, Params params);
  bool LayerSetKerningPairs(FontLayer& layer, Params params);
  bool LayerSetCharOrders(FontLayer& layer, Params params);
  bool ReadTags(Params params, std::vector<std::u16string>& tags);
  bool ReadColour(const DataElement& element, Color& out);

  FontServices services;
  int32_t defaultPointSize = 0;
  std::array<char16_t, 256> charMap{};
  std::vector<std::unique_ptr<FontLayer>> layers;
  // By upper-case name.
  std::map<std::u16string, FontLayer*, std::less<>> layersByName;
  // Pictures by path, so layers naming one picture share it.
  std::map<std::string, std::shared_ptr<MemoryImage>> images;
  std::string fontPath;
  std::u16string errorPrefix;
  std::u16string errorText;
  std::u16string charList;
  bool loaded = false;
};

}  // namespace Quor
