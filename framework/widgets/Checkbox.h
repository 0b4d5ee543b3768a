#pragma once

#include <cstdint>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

class Image;

// A box a click ticks and unticks. Drawn from two pictures stretched to the widget, from two parts
// of the first picture, or, without pictures, as a box with a tick of two lines.
class Checkbox : public Widget {
 public:
  Checkbox(Image* uncheckedPicture, Image* checkedPicture, int32_t checkboxId,
           CheckboxListener* checkboxListener);

  // With notify the listener hears of it, changed or not.
  virtual void SetChecked(bool flag, bool notify);

  WidgetFacts GetFacts() const override { return {id, std::nullopt, checked ? 1.0 : 0.0}; }
  void Paint(Graphics& g) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;

  // --- Fields (declared order follows the framework's documentation) ---
  CheckboxListener* listener = nullptr;
  int32_t id = 0;
  bool checked = false;
  // Owned by the image cache.
  Image* uncheckedImage = nullptr;
  Image* checkedImage = nullptr;
  // When set, both looks are these parts of uncheckedImage.
  Rect uncheckedRect;
  Rect checkedRect;
  Color outlineColour = Color::White();
  Color insideColour{80, 80, 80, 255};
  Color checkColour{255, 255, 0, 255};

 private:
  void PaintDrawnBox(Graphics& g);
};

}  // namespace Quor
