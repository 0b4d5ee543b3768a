/*
 * Reads a story dialog's XML into a CDialogFile. ReadDialogFile loads the file under tight size
 * and depth limits and hands the root to ReadDialogXml. ReadDialogXml fills each field only when
 * its attribute is present, so every absent attribute keeps the struct's default. Placed names
 * come from space-separated "name x y" attributes, and their positions pass through Position. Each
 * child of the root is one page and contributes its "text" attribute as a text id.
 */
#include "game/dialogs/DialogFile.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "game/data/TextNumber.h"
#include "game/data/XmlDocument.h"
#include "game/data/XmlElement.h"

namespace {

// A dialog file is a root and a list of pages: shallow, with a few attributes each, a few kilobytes.
constexpr CXmlLimits kDialogFileLimits = {.depth = 8,
                                          .attributeChecks = 100'000,
                                          .attributesPerElement = 64,
                                          .bytes = 256 * 1024,
                                          .strictMarkup = true};

// Clamps the number to plus or minus kFarthestPosition: "25000" becomes 10000, while "-12" stays
// -12.
int32_t Position(std::string_view text) {
  return std::clamp(TextToInt(text).value, -CDialogFile::kFarthestPosition, CDialogFile::kFarthestPosition);
}

// "name x y"; anything but three parts places nothing.
std::optional<CPlacedName> ReadPlacedName(const CXmlElement& root, std::string_view attribute) {
  const std::string* value = root.FindAttribute(attribute);
  if (value == nullptr) return std::nullopt;
  std::vector<std::string_view> parts;
  const std::string_view text = *value;
  // Runs of spaces count as one separator, and leading or trailing spaces make no empty parts, so
  // "arrow  120 40 " still gives three parts.
  size_t start = text.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    // For the last part find returns npos; the min turns that into the text's end, so the final
    // part reaches the last character.
    const size_t end = std::min(text.find(' ', start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  // "arrow 120" or "arrow 1 2 3" places nothing, and the field keeps its empty name.
  if (parts.size() != 3) return std::nullopt;
  return CPlacedName{std::string(parts[0]), Position(parts[1]), Position(parts[2])};
}

}  // namespace

CDialogFile ReadDialogXml(const CXmlElement& root) {
  CDialogFile file;
  // Any nonzero number turns the big dialog on, so "2" counts as well as "1".
  if (const std::string* big = root.FindAttribute("big_dialog")) file.bigDialog = TextToInt(*big).value != 0;
  // Misspelt in every dialog file of the game, so read as written there.
  file.specialMarker = root.GetText("specail_marker", "");
  if (std::optional<CPlacedName> image = ReadPlacedName(root, "draw_image")) file.image = std::move(*image);
  if (const std::string* posY = root.FindAttribute("pos_y")) file.posY = Position(*posY);
  if (std::optional<CPlacedName> arrow = ReadPlacedName(root, "arrow")) file.arrow = std::move(*arrow);
  for (const CXmlElement& child : root.GetChildren()) {
    // Children past kMostPages are ignored rather than read.
    if (file.pageTextIds.size() == CDialogFile::kMostPages) break;
    const std::string* text = child.FindAttribute("text");
    // A page without text keeps its slot as -1, so the pages after it keep their file positions.
    file.pageTextIds.push_back(text == nullptr ? -1 : TextToInt(*text).value);
  }
  return file;
}

CDialogFile ReadDialogFile(const std::string& path) {
  const std::optional<CXmlElement> root = LoadXmlFile(path, kDialogFileLimits);
  return root ? ReadDialogXml(*root) : CDialogFile{};
}
