/*
 * Lays out one CBasket per listed colour, left to right, each of width kBasketWidth from
 * place.left. A basket's need comes from the need map, or 0 if its colour is missing. ColumnAt
 * maps an x to a basket. Judge uses it to give a ball centre its verdict. Update passes each
 * basket its colour's count. Draw and Dump walk the baskets in column order, placing each with
 * LeftOf.
 */
#include "game/board/BasketRow.h"

#include <cmath>

#include "game/entities/BallKind.h"

namespace {

// A colour missing from the map counts as 0. A basket whose need is 0 never becomes full.
int32_t CountOf(const std::map<std::string, int32_t>& counts, const std::string& colour) {
  const auto found = counts.find(colour);
  return found != counts.end() ? found->second : 0;
}

}  // namespace

CBasketRow::CBasketRow(const std::vector<std::string>& colours, const std::map<std::string, int32_t>& need,
                       const CBasketRowPlace& rowPlace, const ImageGetter& getImage)
    : place(rowPlace) {
  baskets.reserve(colours.size());
  for (const std::string& colour : colours) baskets.emplace_back(colour, CountOf(need, colour), getImage);
}

int32_t CBasketRow::ColumnAt(double x) const {
  // A NaN or infinite x, or any x left of the row, maps to no basket.
  if (!std::isfinite(x) || x < place.left) return -1;
  // For example, an x of place.left plus 2.5 basket widths gives column 2. Since x is not below
  // left here, truncation rounds down.
  const auto column = static_cast<int64_t>((x - place.left) / CBasketRowPlace::kBasketWidth);
  // An x past the last basket's right edge also gives -1.
  return column < static_cast<int64_t>(baskets.size()) ? static_cast<int32_t>(column) : -1;
}

Quor::Vec2 CBasketRow::TopCentreOf(int32_t column) const {
  return {static_cast<float>(LeftOf(column) + CBasketRowPlace::kBasketWidth / 2),
          static_cast<float>(place.top)};
}

CBallJudgement CBasketRow::Judge(const std::string& kind, bool caught, double x, double y) const {
  // A NaN centre never passes the line; such a ball is the physics' problem, not the row's.
  if (!(y > place.judgeLine)) return {};
  const int32_t column = ColumnAt(x);
  bool inWindow = false;
  if (column >= 0) {
    if (kind == BallKind::kBonus || kind == BallKind::kKey) {
      inWindow = true;
    } else if (IsColourKind(kind)) {
      inWindow = baskets[static_cast<size_t>(column)].GetColour() == kind;
    }
  }
  if (inWindow) return {BallVerdict::Collected, column};
  // The column is reported even when the verdict is not Collected. The judge uses it to tell a
  // wrong basket from a miss outside the row.
  return {caught ? BallVerdict::Passing : BallVerdict::Lost, column};
}

std::vector<std::string> CBasketRow::Update(const std::map<std::string, int32_t>& collected) {
  std::vector<std::string> filled;
  for (CBasket& basket : baskets) {
    // If a colour is listed twice, both baskets get the same count, and the colour can appear
    // twice in the result.
    if (basket.Update(CountOf(collected, basket.GetColour()))) filled.push_back(basket.GetColour());
  }
  return filled;
}

// A column of -1 or one past the last basket is ignored.
void CBasketRow::StartCollect(int32_t column) {
  if (column >= 0 && static_cast<size_t>(column) < baskets.size())
    baskets[static_cast<size_t>(column)].StartCollect();
}

void CBasketRow::Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY, float yOffset) const {
  // The offset is added before rounding toward zero; the shake is added after.
  const auto top = static_cast<int32_t>(place.top + yOffset) + shakeY;
  for (size_t column = 0; column < baskets.size(); ++column) {
    baskets[column].Draw(g, static_cast<int32_t>(LeftOf(static_cast<int32_t>(column))) + shakeX, top);
  }
}

void CBasketRow::Dump(Quor::JsonValue& out) const {
  out = Quor::JsonValue::MakeArray();
  for (size_t column = 0; column < baskets.size(); ++column) {
    const CBasket& basket = baskets[column];
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    const double left = LeftOf(static_cast<int32_t>(column));
    entry["colour"] = basket.GetColour();
    entry["left"] = left;
    entry["right"] = left + CBasketRowPlace::kBasketWidth;
    entry["need"] = basket.GetNeed();
    entry["collected"] = basket.GetCount();
    entry["full"] = basket.IsFull();
    entry["glow"] = static_cast<double>(basket.GetGlow());
    out.Push(std::move(entry));
  }
}
