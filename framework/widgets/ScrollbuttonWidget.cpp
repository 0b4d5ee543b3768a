/*
 * Draws a scrollbar's arrow button: the inherited button painting comes first, then a filled
 * triangle pointing the way arrow says, unless the button is hidden or has pictures.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include <algorithm>
#include <array>

namespace Quor {

ScrollbuttonWidget::ScrollbuttonWidget(int32_t buttonId, ButtonListener* buttonListener, Arrow pointing)
    : ButtonWidget(buttonId, buttonListener), arrow(pointing) {
  // A scrollbar's arrows are part of a control, not links.
  handCursorOnHover = false;
}

void ScrollbuttonWidget::Paint(Graphics& g) {
  ButtonWidget::Paint(g);
  if (!hideButton && !HasImages()) PaintArrow(g);
}

void ScrollbuttonWidget::PaintArrow(Graphics& g) {
  // A triangle half the button's size, centred, sunk by a pixel while pressed.
  const int32_t sink = IsButtonDown() ? 1 : 0;
  // A 16-by-16 button gives half 4 and, pointing up, corners (8,4), (13,12) and (4,12); the
  // minimum of 1 keeps very small buttons from collapsing the triangle to a point.
  const int32_t half = std::max(1, std::min(width, height) / 4);
  const int32_t cx = width / 2 + sink;
  const int32_t cy = height / 2 + sink;
  std::array<Point, 3> corners;
  switch (arrow) {
    case Arrow::kUp:
      corners = {Point{cx, cy - half}, Point{cx + half + 1, cy + half}, Point{cx - half, cy + half}};
      break;
    case Arrow::kDown:
      corners = {Point{cx - half, cy - half}, Point{cx + half + 1, cy - half}, Point{cx, cy + half}};
      break;
    case Arrow::kLeft:
      corners = {Point{cx - half, cy}, Point{cx + half, cy - half}, Point{cx + half, cy + half + 1}};
      break;
    case Arrow::kRight:
      corners = {Point{cx - half, cy - half}, Point{cx + half, cy}, Point{cx - half, cy + half + 1}};
      break;
  }
  // Disabled arrows take the medium frame palette entry instead of the label colour.
  g.SetColour(GetPaletteEntry(disabled ? kPaletteMediumFrame : kPaletteLabel));
  g.FillPolygon(corners);
}

}  // namespace Quor
