#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

// A push button, drawn from up to four pictures (normal, hovered, pressed, disabled) or, without
// pictures, as a bevelled box. Reports to its listener under its id: hovering, pressing, holding and
// the click, which is a release over the button while the application has focus.
class ButtonWidget : public Widget {
 public:
  // Palette entries.
  static constexpr int32_t kPaletteLabel = 0;
  static constexpr int32_t kPaletteLabelHovered = 1;
  static constexpr int32_t kPaletteDarkFrame = 2;
  static constexpr int32_t kPaletteLightFrame = 3;
  static constexpr int32_t kPaletteMediumFrame = 4;
  static constexpr int32_t kPaletteBackground = 5;
  static constexpr float kOpaqueImages = 255.0f;

  ButtonWidget(int32_t buttonId, ButtonListener* buttonListener);

  // Draws a picture (sourceRect empty: all of it) in the context's tint.
  virtual void PaintButtonImage(Graphics& g, Image* image, const Rect& sourceRect, int32_t left, int32_t top);
  // Keeps a copy of the font; null goes back to the fallback font.
  virtual void SetFont(const Font* newFont);
  // Whether the button shows its pressed look: pressed with the mouse over it and enabled, the other
  // way round when inverted.
  virtual bool IsButtonDown() const;

  WidgetFacts GetFacts() const override { return {id, label, std::nullopt}; }
  void Paint(Graphics& g) override;
  void Tick() override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseMove(int32_t localX, int32_t localY) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;
  void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;

  // --- Fields (declared order follows the framework's documentation) ---
  int32_t id = 0;
  std::u16string label;
  // Graphics::kJustifyLeft, kJustifyCentre or kJustifyRight.
  int32_t labelJustification = Graphics::kJustifyCentre;
  // Created from the fallback font on the first paint when nobody set one.
  std::unique_ptr<Font> font;
  // Pictures are owned by the image cache, not by the button.
  Image* normalImage = nullptr;
  Image* overImage = nullptr;
  Image* downImage = nullptr;
  Image* disabledImage = nullptr;
  // Parts of the pictures to draw; empty means the whole picture.
  Rect normalRect;
  Rect overRect;
  Rect downRect;
  Rect disabledRect;
  // Exchanges the pressed and the released look.
  bool inverted = false;
  // Draws nothing at all: an invisible hot spot.
  bool hideButton = false;
  // Without pictures, no background and no bevel: only the label.
  bool hideFrame = false;
  ButtonListener* listener = nullptr;
  // How strongly the hovered picture shows over the normal one while it fades (0..1).
  double overAlpha = 0.0;
  // Per tick; 0 switches at once.
  double overFadeOutSpeed = 0.0;
  double overFadeInSpeed = 0.0;
  // Below 255 every picture is drawn that translucent.
  float imageAlpha = kOpaqueImages;

 protected:
  bool HasImages() const;
  // The label in the hovered or normal label colour, moved by the offset.
  void PaintLabel(Graphics& g, int32_t offsetX, int32_t offsetY);

 private:
  // A picture drawn at the widget's origin with its part, at a strength of 0..1.
  void PaintImageAt(Graphics& g, Image* image, const Rect& sourceRect, double strength);
  void PaintImages(Graphics& g, bool down);
  void PaintBevel(Graphics& g, bool down);
};

}  // namespace Quor
