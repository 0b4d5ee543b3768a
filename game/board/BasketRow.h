#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/GameTables.h"
#include "game/board/BoardGeometry.h"

namespace Quor {
class Graphics;
}

// The row of baskets at the bottom of the field, one per colour, left to right: their colours,
// columns and pictures. Judging the balls that fall in is the baskets' own work, still to come; until
// then the row stands where it belongs and shows each basket.
class CBasketRow {
 public:
  CBasketRow(std::vector<std::string> colours, const CBasketRowPlace& place, const ImageGetter& getImage);

  const std::vector<std::string>& GetColours() const { return colours; }
  // The basket whose column holds x, or -1.
  int32_t ColumnAt(double x) const;

  void Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY, float yOffset) const;
  void Dump(Quor::JsonValue& out, const std::map<std::string, int32_t>& need,
            const std::map<std::string, int32_t>& collected) const;

 private:
  std::vector<std::string> colours;
  CBasketRowPlace place;
  std::vector<Quor::DDImage*> pictures;
};
