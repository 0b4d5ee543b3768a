#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/Matrix3.h"
#include "game/app/ImageGetter.h"
#include "game/board/Basket.h"
#include "game/board/BoardGeometry.h"

namespace Quor {
class Graphics;
}

// What happens to a ball at the basket line.
enum class BallVerdict {
  // Still above the line.
  Falling,
  // Inside its window: it counts.
  Collected,
  // Outside its window and not caught: it is gone, and usually a life with it.
  Lost,
  // A caught ball outside its window: it is on its way somewhere else and is left alone.
  Passing,
};

struct CBallJudgement {
  BallVerdict verdict = BallVerdict::Falling;
  // The basket the ball fell into, counted from the left; -1 outside the row.
  int32_t basket = -1;
};

// The row of baskets at the bottom of the field, one per colour, left to right, and the judge of
// every ball that sinks below the basket line.
class CBasketRow {
 public:
  CBasketRow(const std::vector<std::string>& colours, const std::map<std::string, int32_t>& need,
             const CBasketRowPlace& place, const ImageGetter& getImage);

  const std::vector<CBasket>& GetBaskets() const { return baskets; }
  // The basket whose column holds x, or -1.
  int32_t ColumnAt(double x) const;
  // The top centre of basket `column`.
  Quor::Vec2 TopCentreOf(int32_t column) const;

  // A coin or key may drop into any basket, a colour ball only into its own; the other kinds have no
  // basket at all.
  CBallJudgement Judge(const std::string& kind, bool caught, double x, double y) const;

  // One update with the collected counts; returns the colours that have just filled up.
  std::vector<std::string> Update(const std::map<std::string, int32_t>& collected);
  void StartCollect(int32_t column);

  void Draw(Quor::Graphics& g, int32_t shakeX, int32_t shakeY, float yOffset) const;
  void Dump(Quor::JsonValue& out) const;

 private:
  double LeftOf(int32_t column) const { return place.left + CBasketRowPlace::kBasketWidth * column; }

  CBasketRowPlace place;
  std::vector<CBasket> baskets;
};
