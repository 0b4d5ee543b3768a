#pragma once

#include <string>
#include <vector>

#include "game/app/ImageGetter.h"

class CGameTexts;

// One page entry of the spell book: an icon with a header and a text.
struct CBookEntry {
  std::string iconPath;
  Quor::DDImage* icon = nullptr;
  std::u16string header;
  std::u16string text;
};

extern std::vector<CBookEntry> gBookSpells;
extern std::vector<CBookEntry> gBookAwards;

// Fills the spell book's two lists from "data/book.xml"; a missing file or section leaves a list empty.
void LoadBook(const std::string& path, const ImageGetter& getImage, const CGameTexts& texts);
