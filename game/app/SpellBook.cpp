/*
 * Reads an XML book file into the two global lists, spells and awards. Each child element of a
 * section becomes one entry, with its icon looked up by path and its header and text taken from
 * the text table by number.
 */
#include "game/app/SpellBook.h"

#include <optional>
#include <utility>

#include "game/app/GameTexts.h"
#include "game/data/XmlDocument.h"

std::vector<CBookEntry> gBookSpells;
std::vector<CBookEntry> gBookAwards;

namespace {

void LoadBookSection(const CXmlElement* section, const ImageGetter& getImage, const CGameTexts& texts,
                     std::vector<CBookEntry>& entries) {
  if (section == nullptr) return;
  for (const CXmlElement& child : section->GetChildren()) {
    CBookEntry entry;
    entry.iconPath = child.GetText("icon", "");
    entry.icon = getImage(entry.iconPath);
    // A missing "header" or "text" attribute reads as 0 and is looked up under that number.
    entry.header = texts.GetText(child.GetInt("header", 0));
    entry.text = texts.GetText(child.GetInt("text", 0));
    // Entries are appended, so a list keeps whatever it already held.
    entries.push_back(std::move(entry));
  }
}

}  // namespace

void LoadBook(const std::string& path, const ImageGetter& getImage, const CGameTexts& texts) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root) return;
  LoadBookSection(root->FindChild("Spells"), getImage, texts, gBookSpells);
  LoadBookSection(root->FindChild("Awards"), getImage, texts, gBookAwards);
}
