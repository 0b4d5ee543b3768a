/*
 * Paints a dialog button from one cell of a strip picture, pressed taking precedence over hovered
 * and hovered showing only on an enabled button. Without a picture, or when the button has its own
 * images, ButtonWidget's painting is used.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/graphics/Image.h"

namespace Quor {

namespace {

constexpr int32_t kNormalCell = 0;
constexpr int32_t kHoveredCell = 1;
constexpr int32_t kPressedCell = 2;

}  // namespace

DialogButton::DialogButton(Image* frameImage, int32_t buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), componentImage(frameImage) {}

void DialogButton::Paint(Graphics& g) {
  if (componentImage == nullptr || HasImages()) {
    ButtonWidget::Paint(g);
    return;
  }
  if (hideButton) return;
  const bool down = IsButtonDown();
  int32_t cell = kNormalCell;
  if (down) {
    cell = kPressedCell;
  } else if (isHovered && !disabled) {
    cell = kHoveredCell;
  }
  // A 90-pixel-wide picture gives 30-pixel cells, so the pressed cell starts at x 60; a pressed
  // label is shifted one pixel right and down.
  const int32_t cellWidth = componentImage->GetWidth() / kCellCount;
  g.DrawImageBox(Rect{0, 0, width, height}, Rect{cell * cellWidth, 0, cellWidth, componentImage->GetHeight()},
                 componentImage);
  PaintLabel(g, down ? 1 : 0, down ? 1 : 0);
}

}  // namespace Quor
