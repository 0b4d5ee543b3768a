#include "game/board/BasketRow.h"

#include <cmath>

#include "framework/graphics/Graphics.h"

namespace {

int32_t CountOf(const std::map<std::string, int32_t>& counts, const std::string& colour) {
  const auto found = counts.find(colour);
  return found != counts.end() ? found->second : 0;
}

}  // namespace

CBasketRow::CBasketRow(std::vector<std::string> basketColours, const CBasketRowPlace& rowPlace,
                       const ImageGetter& getImage)
    : colours(std::move(basketColours)), place(rowPlace) {
  for (const std::string& colour : colours) {
    pictures.push_back(getImage ? getImage("images/baskets/basket_" + colour + "_over") : nullptr);
  }
}

int32_t CBasketRow::ColumnAt(double x) const {
  if (!std::isfinite(x) || x < place.left) return -1;
  const auto column = static_cast<int64_t>((x - place.left) / CBasketRowPlace::kBasketWidth);
  return column < static_cast<int64_t>(colours.size()) ? static_cast<int32_t>(column) : -1;
}

void CBasketRow::Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY, float yOffset) const {
  const auto top = static_cast<int32_t>(place.top + yOffset) + shakeY;
  for (size_t column = 0; column < pictures.size(); ++column) {
    if (pictures[column] == nullptr) continue;
    const auto left = static_cast<int32_t>(place.left + CBasketRowPlace::kBasketWidth * static_cast<double>(column));
    g.DrawImage(pictures[column], left + shakeX, top);
  }
}

void CBasketRow::Dump(Quor::JsonValue& out, const std::map<std::string, int32_t>& need,
                      const std::map<std::string, int32_t>& collected) const {
  out = Quor::JsonValue::MakeArray();
  for (size_t column = 0; column < colours.size(); ++column) {
    Quor::JsonValue basket = Quor::JsonValue::MakeObject();
    const double left = place.left + CBasketRowPlace::kBasketWidth * static_cast<double>(column);
    basket["colour"] = colours[column];
    basket["left"] = left;
    basket["right"] = left + CBasketRowPlace::kBasketWidth;
    basket["need"] = CountOf(need, colours[column]);
    basket["collected"] = CountOf(collected, colours[column]);
    out.Push(std::move(basket));
  }
}
