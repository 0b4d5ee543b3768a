#pragma once

#include <cstdint>

#include "framework/widgets/ButtonWidget.h"

namespace Quor {

// The arrow button at an end of a scrollbar: a plain button with an arrow in the label colour.
class ScrollbuttonWidget : public ButtonWidget {
 public:
  enum class Arrow { kUp, kDown, kLeft, kRight };

  ScrollbuttonWidget(int32_t buttonId, ButtonListener* buttonListener, Arrow pointing);

  void Paint(Graphics& g) override;

  Arrow arrow;

 private:
  void PaintArrow(Graphics& g);
};

}  // namespace Quor
