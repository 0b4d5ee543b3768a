/*
 * A left click flips the box through SetChecked, which always redraws and, when asked, tells the
 * listener the new state. Paint then picks one of three looks from the pictures and parts that are
 * set.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"

namespace Quor {

Checkbox::Checkbox(Image* uncheckedPicture, Image* checkedPicture, int32_t checkboxId,
                   CheckboxListener* checkboxListener)
    : listener(checkboxListener),
      id(checkboxId),
      uncheckedImage(uncheckedPicture),
      checkedImage(checkedPicture) {
  // The pictures may be partly transparent.
  hasAlpha = true;
}

void Checkbox::SetChecked(bool flag, bool notify) {
  checked = flag;
  RequestRedraw();
  if (notify && listener != nullptr) listener->CheckboxChecked(id, checked);
}

void Checkbox::OnButtonDown(int32_t, int32_t, int32_t button, int32_t) {
  if (button == kMouseButtonLeft) SetChecked(!checked, true);
}

void Checkbox::Paint(Graphics& g) {
  // Parts are used only when both are set, and both are cut from uncheckedImage alone, so
  // checkedImage may be null in that case.
  const bool usesParts = !uncheckedRect.IsEmpty() && !checkedRect.IsEmpty();
  if (usesParts && uncheckedImage != nullptr) {
    g.DrawImage(uncheckedImage, 0, 0, checked ? checkedRect : uncheckedRect);
  } else if (uncheckedImage != nullptr && checkedImage != nullptr) {
    // Each picture is stretched over the whole widget, whatever its own size.
    g.DrawImageStretched(checked ? checkedImage : uncheckedImage, 0, 0, width, height);
  } else {
    PaintDrawnBox(g);
  }
}

void Checkbox::PaintDrawnBox(Graphics& g) {
  g.SetColour(outlineColour);
  g.DrawRect(0, 0, width - 1, height - 1);
  g.SetColour(insideColour);
  g.FillRect(1, 1, width - 2, height - 2);
  if (!checked) return;
  // A tick: a short stroke down to the bottom third, a long one up to the top right.
  const int32_t left = width / 4;
  // For a 20 by 20 box the tick runs from (5, 10) down to (8, 15) and then up to (15, 5).
  const int32_t bottomX = width * 2 / 5;
  const int32_t bottomY = height * 3 / 4;
  g.SetColour(checkColour);
  g.DrawLine(left, height / 2, bottomX, bottomY);
  g.DrawLine(bottomX, bottomY, width * 3 / 4, height / 4);
}

}  // namespace Quor
