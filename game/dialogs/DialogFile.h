#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CXmlElement;

// A picture, or an arrow, placed by a dialog file: a name and where it goes.
struct CPlacedName {
  std::string name;
  int32_t x = 0;
  int32_t y = 0;
};

// What a story dialog file says; everything in it is optional.
struct CDialogFile {
  static constexpr int32_t kDefaultPosY = 216;
  // The longest dialog of the game has a handful of pages; a file with more is damaged or hostile, and
  // the player is spared the rest.
  static constexpr size_t kMostPages = 100;
  // Far off the 800 x 600 screen; a position beyond is taken as this, so drawing stays clear of overflow.
  static constexpr int32_t kFarthestPosition = 10000;

  bool bigDialog = false;
  // "need_draw_bottle" or "need_draw_bottle_2" show a bottle from the second page on.
  std::string specialMarker;
  // The picture drawn with the pages; no name for none.
  CPlacedName image;
  int32_t posY = kDefaultPosY;
  CPlacedName arrow;
  // The game text of each page, in file order.
  std::vector<int32_t> pageTextIds;
};

// The file's contents; a missing or broken file reads as one without pages.
CDialogFile ReadDialogFile(const std::string& path);
CDialogFile ReadDialogXml(const CXmlElement& root);
