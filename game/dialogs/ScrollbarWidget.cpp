/*
 * Draws a picture-only scrollbar: the thumb image is drawn at the base class's thumb position, and
 * the picture's height replaces the computed thumb size, so dragging follows the picture's length.
 */
#include "game/dialogs/ScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

CScrollbarWidget::CScrollbarWidget(int32_t scrollbarId, Quor::ScrollListener* scrollListener,
                                   Quor::Image* thumbPicture)
    : Quor::ScrollbarWidget(scrollbarId, scrollListener), thumbImage(thumbPicture) {
  ShowButtons(false);
  // The background shows through where the thumb is not.
  hasAlpha = true;
}

void CScrollbarWidget::Paint(Quor::Graphics& g) {
  if (thumbImage != nullptr) g.DrawImage(thumbImage, 0, GetThumbPosition());
}

int32_t CScrollbarWidget::GetThumbSize() const {
  return thumbImage != nullptr ? thumbImage->GetHeight() : Quor::ScrollbarWidget::GetThumbSize();
}
