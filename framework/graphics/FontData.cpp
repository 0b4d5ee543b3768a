/*
 * Loads a font descriptor into named layers of glyph data. Load reads the file, treating unmarked
 * bytes as single-byte text, and the base parser splits and tokenizes it. HandleCommand looks each
 * command up in the Commands table and checks its token count. It then runs a member function,
 * finds the named layer first, or writes one integer field of that layer. Layers are owned by the
 * layers vector and found through layersByName by upper-case name. Images are cached by path, and
 * Finish records success and reports any failure through services.reportFatalError.
 */
#include "framework/graphics/FontData.h"

#include <algorithm>
#include <optional>

#include "framework/files/WideTextFile.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Utf.h"

namespace Quor {

namespace {

// DefineValue compares each upper-cased defined name against this to refresh charList.
constexpr std::u16string_view kDefineCharList = u"CHARLIST";

// The folder part of a path, with its last separator; the data uses either slash.
std::string FolderOf(const std::string& path) {
  // Keeps the separator, so "fonts\\main.txt" gives "fonts\\". A bare name gives an empty folder,
  // leaving image paths as written.
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// A list of quoted single characters, read without reporting anything: a CHARLIST definition that is
// not one is still a valid definition.
std::optional<std::u16string> CharacterListOf(const DataElement& value) {
  if (!value.IsList()) return std::nullopt;
  std::u16string characters;
  for (const auto& item : static_cast<const ListDataElement&>(value).elements) {
    if (item->IsList()) return std::nullopt;
    const auto& single = static_cast<const SingleDataElementW&>(*item);
    // A size of 3 means quote, character, quote. So ('a' 'b') gives "ab", while a character
    // written as two code units makes the whole list fail.
    if (!single.IsQuoted() || single.value.size() != 3) return std::nullopt;
    characters.push_back(single.value[1]);
  }
  return characters;
}

// Out-of-range channels clamp instead of failing: 300 becomes 255 and -5 becomes 0.
uint8_t ColourChannel(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The start of a command for an error text, never ending in half a surrogate pair.
std::u16string Excerpt(const std::u16string& command) {
  if (command.size() <= FontData::kCommandExcerptLength) return command;
  size_t length = FontData::kCommandExcerptLength;
  // If the last kept unit is a high surrogate, one unit fewer is kept so that its low half is not
  // cut away.
  if (command[length - 1] >= 0xD800 && command[length - 1] <= 0xDBFF) --length;
  return command.substr(0, length) + u"...";
}

}  // namespace

// Each table row sets exactly one of run, runOnLayer and layerField. HandleCommand tests run
// first, then layerField, then runOnLayer.
struct FontData::Command {
  // Upper case.
  std::u16string_view name;
  // Tokens including the command's name.
  size_t tokenCount;
  bool (FontData::*run)(Params);
  // Commands whose first argument names a layer.
  bool (FontData::*runOnLayer)(FontLayer&, Params);
  // Layer commands that set one integer field.
  int32_t FontLayer::*layerField;
};

const std::vector<FontData::Command>& FontData::Commands() {
  // Built once, on first use. Token counts include the command's name: LAYERSETPOINTSIZE has 3,
  // for the name, the layer and the value. The four-token layer commands take a key list and a
  // value list.
  static const std::vector<Command> commands = {
      {u"DEFINE", 3, &FontData::DefineValue, nullptr, nullptr},
      {u"CREATEHORZSPANRECTLIST", 4, &FontData::CreateHorzSpanRectList, nullptr, nullptr},
      {u"SETDEFAULTPOINTSIZE", 2, &FontData::SetDefaultPointSize, nullptr, nullptr},
      {u"SETCHARMAP", 3, &FontData::SetCharMap, nullptr, nullptr},
      {u"CREATELAYER", 2, &FontData::CreateLayer, nullptr, nullptr},
      {u"CREATELAYERFROM", 3, &FontData::CreateLayerFrom, nullptr, nullptr},
      {u"LAYERREQUIRETAGS", 3, nullptr, &FontData::LayerRequireTags, nullptr},
      {u"LAYEREXCLUDETAGS", 3, nullptr, &FontData::LayerExcludeTags, nullptr},
      {u"LAYERPOINTRANGE", 4, nullptr, &FontData::LayerPointRange, nullptr},
      {u"LAYERSETPOINTSIZE", 3, nullptr, nullptr, &FontLayer::pointSize},
      {u"LAYERSETIMAGE", 3, nullptr, &FontData::LayerSetImage, nullptr},
      {u"LAYERSETDRAWMODE", 3, nullptr, nullptr, &FontLayer::drawMode},
      {u"LAYERSETCOLORMULT", 3, nullptr, &FontData::LayerSetColorMult, nullptr},
      {u"LAYERSETCOLORADD", 3, nullptr, &FontData::LayerSetColorAdd, nullptr},
      {u"LAYERSETASCENT", 3, nullptr, nullptr, &FontLayer::ascent},
      {u"LAYERSETASCENTPADDING", 3, nullptr, nullptr, &FontLayer::ascentMargin},
      {u"LAYERSETLINESPACINGOFFSET", 3, nullptr, nullptr, &FontLayer::lineSpacingOffset},
      {u"LAYERSETOFFSET", 3, nullptr, &FontData::LayerSetOffset, nullptr},
      {u"LAYERSETCHARWIDTHS", 4, nullptr, &FontData::LayerSetCharWidths, nullptr},
      {u"LAYERSETSPACING", 3, nullptr, nullptr, &FontLayer::spacing},
      {u"LAYERSETIMAGEMAP", 4, nullptr, &FontData::LayerSetImageMap, nullptr},
      {u"LAYERSETCHAROFFSETS", 4, nullptr, &FontData::LayerSetCharOffsets, nullptr},
      {u"LAYERSETKERNINGPAIRS", 4, nullptr, &FontData::LayerSetKerningPairs, nullptr},
      {u"LAYERSETBASEORDER", 3, nullptr, nullptr, &FontLayer::baseOrder},
      {u"LAYERSETCHARORDERS", 4, nullptr, &FontData::LayerSetCharOrders, nullptr},
  };
  return commands;
}

FontData::FontData(FontServices fontServices) : services(std::move(fontServices)) {
  // Every code starts mapped to itself; SetCharMap overrides single entries.
  for (size_t c = 0; c < charMap.size(); ++c) charMap[c] = static_cast<char16_t>(c);
}

bool FontData::Load(const std::string& descriptorPath) {
  fontPath = descriptorPath;
  // Set before any command runs, because Finish prefixes every error with it, including "File Not
  // Found".
  errorPrefix = u"Font Descriptor Error in " + ToUtf16(descriptorPath) + u"\r\n";
  const std::optional<std::u16string> descriptor =
      ReadWideTextFile(descriptorPath, UnmarkedText::kSingleByte);
  if (!descriptor) return Finish(Fail(u"File Not Found"));
  return Finish(RunDescriptor(*descriptor));
}

bool FontData::LoadText(const std::string& descriptorPath, std::u16string_view descriptor) {
  fontPath = descriptorPath;
  errorPrefix = u"Font Descriptor Error in " + ToUtf16(descriptorPath) + u"\r\n";
  return Finish(RunDescriptor(descriptor));
}

bool FontData::Finish(bool succeeded) {
  // loaded follows the result of the latest load, so a failed reload clears it.
  loaded = succeeded;
  // Error text is built and reported only when a descriptor error was recorded.
  if (succeeded || !GetError()) return succeeded;
  const DescriptorError& failure = *GetError();
  errorText = errorPrefix + failure.message;
  if (failure.line > 0) {
    errorText +=
        u" on Line " + ToUtf16(std::to_string(failure.line)) + u":\r\n\r\n" + Excerpt(failure.command);
  }
  if (services.reportFatalError) services.reportFatalError(errorText);
  return false;
}

const FontLayer* FontData::FindLayer(std::u16string_view name) const {
  // Layer names are stored upper-cased, so "Main" finds a layer created as "MAIN".
  const auto found = layersByName.find(UpperCase(name));
  return found == layersByName.end() ? nullptr : found->second;
}

FontLayer* FontData::FindLayerForEdit(std::u16string_view name) {
  const auto found = layersByName.find(UpperCase(name));
  return found == layersByName.end() ? nullptr : found->second;
}

bool FontData::HandleCommand(Params params) {
  // The cast holds because RunCommand calls this only when params[0] is a plain word.
  const std::u16string name = UpperCase(static_cast<const SingleDataElementW&>(*params[0]).value);
  const auto& commands = Commands();
  const auto command =
      std::find_if(commands.begin(), commands.end(), [&name](const Command& c) { return c.name == name; });
  if (command == commands.end()) return Fail(u"Unknown Command");
  if (params.size() != command->tokenCount) return Fail(u"Invalid Number of Parameters");
  if (command->run != nullptr) return (this->*command->run)(params);

  std::u16string layerName;
  // The layer name is read as written, never through definitions.
  if (!ReadName(*params[1], layerName)) return false;
  FontLayer* layer = FindLayerForEdit(layerName);
  if (layer == nullptr) return Fail(u"Undefined Layer");
  // ReadInt writes the field only on success, so a bad value leaves it as it was.
  if (command->layerField != nullptr) return ReadInt(*params[2], layer->*command->layerField);
  return (this->*command->runOnLayer)(*layer, params);
}

template <class K, class V, class KeyReader, class ValueReader>
bool FontData::ReadPairs(Params params, std::vector<K>& keys, std::vector<V>& values, KeyReader readKey,
                         ValueReader readValue) {
  // Both lists are read in full before their sizes are compared; keys come from params[2] and
  // values from params[3].
  if (!ReadEach(*params[2], keys, readKey) || !ReadEach(*params[3], values, readValue)) return false;
  if (keys.size() != values.size()) return Fail(u"List Size Mismatch");
  return true;
}

template <class V, class ValueReader>
bool FontData::ReadCharsWith(Params params, std::vector<char16_t>& chars, std::vector<V>& values,
                             ValueReader read) {
  return ReadPairs(params, chars, values, CharReader(), read);
}

// --- Commands ---

bool FontData::DefineValue(Params params) {
  std::u16string name;
  if (!ReadName(*params[1], name)) return false;
  // Define stores the resolved value, so the CHARLIST check below sees the list even when the
  // definition names another definition. FindDefinition cannot return null here because the name
  // was just defined. A CHARLIST that is not a list of single characters leaves charList
  // unchanged.
  Define(name, *params[2]);
  if (UpperCase(name) == kDefineCharList) {
    if (const std::optional<std::u16string> characters = CharacterListOf(*FindDefinition(name)))
      charList = *characters;
  }
  return true;
}

bool FontData::CreateHorzSpanRectList(Params params) {
  std::u16string name;
  int32_t start[4] = {};
  std::vector<int32_t> widths;
  if (!ReadName(*params[1], name) || !ReadInts(*params[2], start) || !ReadIntList(*params[3], widths))
    return false;
  // Numbers go back in as decimal tokens, so later readers parse them like written ones.
  const auto number = [](int64_t value) {
    return std::make_unique<SingleDataElementW>(ToUtf16(std::to_string(value)));
  };
  ListDataElement rectangles;
  // x runs as int64, so the running sum of widths cannot overflow here. A start of (10 20 0 30)
  // with widths (5 7) defines ((10 20 5 30) (15 20 7 30)); start[2] is never used.
  int64_t x = start[0];
  for (const int32_t width : widths) {
    auto rectangle = std::make_unique<ListDataElement>();
    for (const int64_t value : {x, int64_t{start[1]}, int64_t{width}, int64_t{start[3]}})
      rectangle->elements.push_back(number(value));
    rectangles.elements.push_back(std::move(rectangle));
    x += width;
  }
  Define(name, rectangles);
  return true;
}

bool FontData::SetDefaultPointSize(Params params) { return ReadInt(*params[1], defaultPointSize); }

bool FontData::SetCharMap(Params params) {
  std::vector<char16_t> from;
  std::vector<char16_t> to;
  if (!ReadCharList(*params[1], from) || !ReadCharList(*params[2], to)) return false;
  if (from.size() != to.size()) return Fail(u"List Size Mismatch");
  // Only the low byte of each character is used on both sides, so U+0141 writes entry 0x41. A
  // later pair for the same entry wins.
  for (size_t i = 0; i < from.size(); ++i) charMap[from[i] & 0xFF] = static_cast<char16_t>(to[i] & 0xFF);
  return true;
}

bool FontData::CreateLayer(Params params) {
  std::u16string name;
  if (!ReadName(*params[1], name)) return false;
  // The check is case-insensitive through FindLayer, so "main" clashes with "MAIN".
  if (FindLayer(name) != nullptr) return Fail(u"Layer Already Exists");
  layers.push_back(std::make_unique<FontLayer>());
  // layersByName keeps raw pointers to heap layers, which stay in place when the vector grows.
  layersByName[UpperCase(name)] = layers.back().get();
  return true;
}

bool FontData::CreateLayerFrom(Params params) {
  std::u16string name;
  std::u16string sourceName;
  if (!ReadName(*params[1], name) || !ReadName(*params[2], sourceName)) return false;
  if (FindLayer(name) != nullptr) return Fail(u"Layer Already Exists");
  const FontLayer* source = FindLayer(sourceName);
  if (source == nullptr) return Fail(u"Undefined Layer");
  // The new layer starts from the source layer's state at this point in the descriptor.
  layers.push_back(std::make_unique<FontLayer>(*source));
  layersByName[UpperCase(name)] = layers.back().get();
  return true;
}

bool FontData::ReadTags(Params params, std::vector<std::u16string>& tags) {
  std::vector<std::u16string> added;
  if (!ReadStringList(*params[2], added)) return false;
  // Tags are appended, so repeated commands add to the list. They are upper-cased so they match in
  // any case.
  for (const std::u16string& tag : added) tags.push_back(UpperCase(tag));
  return true;
}

bool FontData::LayerRequireTags(FontLayer& layer, Params params) {
  return ReadTags(params, layer.requiredTags);
}

bool FontData::LayerExcludeTags(FontLayer& layer, Params params) {
  return ReadTags(params, layer.excludedTags);
}

bool FontData::LayerPointRange(FontLayer& layer, Params params) {
  int32_t minimum = 0;
  int32_t maximum = 0;
  if (!ReadInt(*params[2], minimum) || !ReadInt(*params[3], maximum)) return false;
  layer.minPointSize = minimum;
  layer.maxPointSize = maximum;
  return true;
}

bool FontData::LayerSetImage(FontLayer& layer, Params params) {
  std::u16string name;
  if (!ReadString(*params[2], name)) return false;
  // The image path is relative to the descriptor's folder, converted to UTF-8.
  const std::string path = FolderOf(fontPath) + ToUtf8(name);
  // Looking the path up creates an empty slot. A path already loaded reuses its image, so layers
  // naming the same file share it.
  std::shared_ptr<MemoryImage>& image = images[path];
  if (!image && services.loadImage) {
    image = services.loadImage(path);
    // Glyph pictures have few colours; the palette form is a quarter of the size.
    if (image) image->Palettise();
  }
  if (!image) {
    // The empty slot is removed so that a later command retries the load. Without
    // services.loadImage, every image fails.
    images.erase(path);
    return Fail(u"Failed to Load Image");
  }
  layer.image = image;
  return true;
}

bool FontData::ReadColour(const DataElement& element, Color& out) {
  int32_t channels[4] = {};
  if (!ReadInts(element, channels)) return false;
  // The four integers are red, green, blue and alpha, in that order.
  out = Color{ColourChannel(channels[0]), ColourChannel(channels[1]), ColourChannel(channels[2]),
              ColourChannel(channels[3])};
  return true;
}

bool FontData::LayerSetColorMult(FontLayer& layer, Params params) {
  return ReadColour(*params[2], layer.colourMult);
}

bool FontData::LayerSetColorAdd(FontLayer& layer, Params params) {
  return ReadColour(*params[2], layer.colourAdd);
}

bool FontData::LayerSetOffset(FontLayer& layer, Params params) {
  int32_t offset[2] = {};
  if (!ReadInts(*params[2], offset)) return false;
  layer.offsetX = offset[0];
  layer.offsetY = offset[1];
  return true;
}

bool FontData::LayerSetCharWidths(FontLayer& layer, Params params) {
  std::vector<char16_t> chars;
  std::vector<int32_t> widths;
  if (!ReadCharsWith(params, chars, widths, IntReader())) return false;
  for (size_t i = 0; i < chars.size(); ++i) layer.GetOrCreateChar(chars[i]).width = widths[i];
  return true;
}

bool FontData::LayerSetImageMap(FontLayer& layer, Params params) {
  // The image must be set first, since the rectangles are checked against its bounds.
  if (!layer.image) return Fail(u"Layer image not set");
  std::vector<char16_t> chars;
  std::vector<Rect> rects;
  const auto readRect = [this](const DataElement& item, Rect& rect) {
    int32_t values[4] = {};
    if (!ReadInts(item, values)) return false;
    rect = Rect{values[0], values[1], values[2], values[3]};
    return true;
  };
  if (!ReadCharsWith(params, chars, rects, readRect)) return false;
  const Rect bounds = layer.image->GetBounds();
  // Every rectangle is checked before any character changes, so a failure leaves the layer as it
  // was. With a 100-pixel-wide image, x 90 and width 20 reach 110 and fail. The sums run in int64
  // so that large values cannot wrap.
  for (const Rect& rect : rects) {
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        int64_t{rect.x} + rect.width <= bounds.width &&
                        int64_t{rect.y} + rect.height <= bounds.height;
    if (!inside) return Fail(u"Image rectangle out of bounds");
  }
  for (size_t i = 0; i < chars.size(); ++i) layer.GetOrCreateChar(chars[i]).imageRect = rects[i];
  layer.RecomputeHeight();
  return true;
}

bool FontData::LayerSetCharOffsets(FontLayer& layer, Params params) {
  std::vector<char16_t> chars;
  std::vector<Point> offsets;
  const auto readOffset = [this](const DataElement& item, Point& offset) {
    int32_t values[2] = {};
    if (!ReadInts(item, values)) return false;
    offset = Point{values[0], values[1]};
    return true;
  };
  if (!ReadCharsWith(params, chars, offsets, readOffset)) return false;
  for (size_t i = 0; i < chars.size(); ++i) {
    CharData& data = layer.GetOrCreateChar(chars[i]);
    data.offsetX = offsets[i].x;
    data.offsetY = offsets[i].y;
  }
  return true;
}

bool FontData::LayerSetKerningPairs(FontLayer& layer, Params params) {
  std::vector<std::u16string> pairs;
  std::vector<int32_t> amounts;
  const auto readPair = [this](const DataElement& item, std::u16string& pair) {
    if (!ReadString(item, pair)) return false;
    // Fail returns false, so a pair that is not exactly two units fails with the type error.
    return pair.size() == 2 || Fail(u"Invalid Paramater Type");
  };
  if (!ReadPairs(params, pairs, amounts, readPair, IntReader())) return false;
  for (size_t i = 0; i < pairs.size(); ++i)
    layer.GetOrCreateChar(pairs[i][0]).kerning.Set(pairs[i][1], amounts[i]);
  return true;
}

bool FontData::LayerSetCharOrders(FontLayer& layer, Params params) {
  std::vector<char16_t> chars;
  std::vector<int32_t> orders;
  if (!ReadCharsWith(params, chars, orders, IntReader())) return false;
  // Entries are applied in list order, so a character listed twice keeps its last order.
  for (size_t i = 0; i < chars.size(); ++i) layer.GetOrCreateChar(chars[i]).order = orders[i];
  return true;
}

}  // namespace Quor
