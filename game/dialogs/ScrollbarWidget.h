#pragma once

#include <cstdint>

#include "framework/widgets/ScrollbarWidget.h"

namespace Quor {
class Image;
}  // namespace Quor

// A scrollbar that is only its thumb picture, sliding along a track the background already shows:
// no arrows (the dialog has its own), no drawn track or frame, and the thumb as long as its picture
// whatever the number of lines.
class CScrollbarWidget : public Quor::ScrollbarWidget {
 public:
  // The picture belongs to the image cache; without it the bar draws nothing and keeps the drawn
  // thumb's length.
  CScrollbarWidget(int32_t scrollbarId, Quor::ScrollListener* scrollListener, Quor::Image* thumbPicture);

  void Paint(Quor::Graphics& g) override;
  int32_t GetThumbSize() const override;

  Quor::Image* thumbImage = nullptr;
};
