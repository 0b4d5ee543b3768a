#include "framework/widgets/ButtonWidget.h"

#include <algorithm>
#include <array>

#include "framework/graphics/Image.h"
#include "framework/widgets/FallbackFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

constexpr std::array<std::array<uint8_t, 3>, 6> kDefaultPalette{{
    {0, 0, 0},        // label
    {0, 0, 160},      // label while hovered
    {64, 64, 64},     // dark frame
    {255, 255, 255},  // light frame
    {160, 160, 160},  // medium frame
    {212, 212, 212},  // background
}};

}  // namespace

ButtonWidget::ButtonWidget(int32_t buttonId, ButtonListener* buttonListener)
    : id(buttonId), listener(buttonListener) {
  SetPalette(kDefaultPalette);
  handCursorOnHover = true;
  // Pictures may be partly transparent and a frameless button is only its label: whatever lies
  // beneath has to be drawn again with it.
  hasAlpha = true;
}

void ButtonWidget::PaintButtonImage(Graphics& g, Image* image, const Rect& sourceRect, int32_t left,
                                    int32_t top) {
  if (image == nullptr) return;
  g.DrawImage(image, left, top, sourceRect.IsEmpty() ? image->GetBounds() : sourceRect);
}

void ButtonWidget::SetFont(const Font* newFont) {
  font = newFont != nullptr ? newFont->Duplicate() : nullptr;
  RequestRedraw();
}

bool ButtonWidget::IsButtonDown() const { return (isPressed && isHovered && !disabled) != inverted; }

bool ButtonWidget::HasImages() const {
  return normalImage != nullptr || overImage != nullptr || downImage != nullptr;
}

void ButtonWidget::Paint(Graphics& g) {
  if (hideButton) return;
  const bool down = IsButtonDown();
  if (HasImages()) {
    PaintImages(g, down);
    // The label sinks with the pressed picture.
    PaintLabel(g, down ? 1 : 0, down ? 1 : 0);
    return;
  }
  if (!hideFrame) PaintBevel(g, down);
  PaintLabel(g, 0, 0);
}

void ButtonWidget::PaintImageAt(Graphics& g, Image* image, const Rect& sourceRect, double strength) {
  const double alpha = std::clamp(strength * imageAlpha, 0.0, 255.0);
  if (alpha >= 255.0) {
    PaintButtonImage(g, image, sourceRect, 0, 0);
    return;
  }
  g.PushState();
  g.SetColourizeImages(true);
  g.SetColour(Color{255, 255, 255, static_cast<uint8_t>(alpha)});
  PaintButtonImage(g, image, sourceRect, 0, 0);
  g.PopState();
}

void ButtonWidget::PaintImages(Graphics& g, bool down) {
  if (down) {
    if (downImage != nullptr) {
      PaintImageAt(g, downImage, downRect, 1.0);
    } else if (overImage != nullptr) {
      PaintImageAt(g, overImage, overRect, 1.0);
    } else {
      PaintImageAt(g, normalImage, normalRect, 1.0);
    }
  } else if (disabled && disabledImage != nullptr) {
    PaintImageAt(g, disabledImage, disabledRect, 1.0);
  } else if (overAlpha > 0.0 && overImage != nullptr) {
    // Fading: the hovered picture over the normal one.
    if (overAlpha < 1.0) PaintImageAt(g, normalImage, normalRect, 1.0);
    PaintImageAt(g, overImage, overRect, overAlpha);
  } else if ((isHovered || isPressed) && overImage != nullptr) {
    PaintImageAt(g, overImage, overRect, 1.0);
  } else {
    PaintImageAt(g, normalImage, normalRect, 1.0);
  }
}

void ButtonWidget::PaintBevel(Graphics& g, bool down) {
  g.SetColour(GetPaletteEntry(kPaletteBackground));
  g.FillRect(0, 0, width, height);
  // Lit from the top left; pressed, the light comes from the other side.
  const Color light = GetPaletteEntry(kPaletteLightFrame);
  const Color dark = GetPaletteEntry(kPaletteDarkFrame);
  g.SetColour(down ? dark : light);
  g.FillRect(0, 0, width, 1);
  g.FillRect(0, 0, 1, height);
  g.SetColour(down ? light : dark);
  g.FillRect(0, height - 1, width, 1);
  g.FillRect(width - 1, 0, 1, height);
  if (down) return;
  g.SetColour(GetPaletteEntry(kPaletteMediumFrame));
  g.FillRect(1, height - 2, width - 2, 1);
  g.FillRect(width - 2, 1, 1, height - 2);
}

void ButtonWidget::PaintLabel(Graphics& g, int32_t offsetX, int32_t offsetY) {
  if (label.empty()) return;
  Font& labelFont = FontOrFallback(font);
  const int32_t textWidth = labelFont.StringWidth(label);
  int32_t left = (width - textWidth) / 2;
  if (labelJustification == Graphics::kJustifyRight) {
    left = width - textWidth;
  } else if (labelJustification == Graphics::kJustifyLeft) {
    left = 0;
  }
  // Centres the capitals rather than the whole cell: the descent and a sixth of the ascent stay out.
  const int32_t ascent = labelFont.GetAscent();
  const int32_t baseline = (ascent + height - ascent / 6 - 1) / 2;
  g.SetFont(&labelFont);
  g.SetColour(GetPaletteEntry(isHovered ? kPaletteLabelHovered : kPaletteLabel));
  g.DrawString(label, left + offsetX, baseline + offsetY);
}

void ButtonWidget::Tick() {
  if (isPressed && isHovered && listener != nullptr) {
    listener->ButtonHeldTick(id);
    RequestRedraw();
  }
  const double before = overAlpha;
  if (isHovered) {
    overAlpha = std::min(1.0, overAlpha + overFadeInSpeed);
  } else {
    overAlpha = std::max(0.0, overAlpha - overFadeOutSpeed);
  }
  if (overAlpha != before) RequestRedraw();
}

void ButtonWidget::OnMouseEnter() {
  if (overFadeInSpeed == 0.0) overAlpha = 0.0;
  RequestRedraw();
  if (listener != nullptr) listener->ButtonHoverStart(id);
}

void ButtonWidget::OnMouseLeave() {
  // With a fade-out the hovered picture starts fully shown and fades from there.
  overAlpha = overFadeOutSpeed == 0.0 ? 0.0 : 1.0;
  RequestRedraw();
  if (listener != nullptr) listener->ButtonHoverEnd(id);
}

void ButtonWidget::OnMouseMove(int32_t localX, int32_t localY) {
  RequestRedraw();
  if (listener != nullptr) listener->ButtonHoverMove(id, localX, localY);
}

void ButtonWidget::OnButtonDown(int32_t, int32_t, int32_t, int32_t clickCount) {
  RequestRedraw();
  if (listener != nullptr) listener->ButtonPressedCount(id, clickCount);
}

void ButtonWidget::OnButtonUp(int32_t, int32_t, int32_t, int32_t) {
  RequestRedraw();
  // Released away from the button, or while the window lost focus, it was no click.
  const bool click = isHovered && manager != nullptr && manager->appHasFocus;
  if (click && listener != nullptr) listener->ButtonReleased(id);
}

}  // namespace Quor
