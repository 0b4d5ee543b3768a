#pragma once

#include <cstdint>

#include "framework/widgets/ButtonWidget.h"

namespace Quor {

// The button of dialogs: a frame picture stretched to any size. The picture holds three equal cells
// side by side (normal, hovered, pressed), each drawn as a nine-patch. Without the picture it looks
// like a plain button.
class DialogButton : public ButtonWidget {
 public:
  static constexpr int32_t kCellCount = 3;

  DialogButton(Image* frameImage, int32_t buttonId, ButtonListener* buttonListener);

  void Paint(Graphics& g) override;

  // Owned by the image cache.
  Image* componentImage = nullptr;
};

}  // namespace Quor
