#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

// A framed box with a header, wrapped lines and a footer, registered with the application under
// an id. The button modes: 1 yes/no, 2 ok/cancel, 3 one button labelled with the footer.
class Dialog : public Widget {
 public:
  static constexpr int32_t kNoResult = std::numeric_limits<int32_t>::max();
  // Palette entries of the drawn box.
  static constexpr int32_t kPaletteHeader = 0;
  static constexpr int32_t kPaletteLines = 1;
  static constexpr int32_t kPaletteFooter = 2;
  static constexpr int32_t kPaletteBoxFill = 5;
  static constexpr int32_t kPaletteBoxOutline = 6;

  Dialog(int32_t id, bool modal, std::u16string headerText, std::u16string linesText,
         std::u16string footerText, int32_t mode);

  // The height the dialog wants at a given width.
  virtual int32_t GetPreferredHeight(int32_t forWidth);
  virtual bool IsModal() const { return isModal; }

  void Paint(Graphics& g) override;

  // --- Fields (declared order follows the framework's documentation) ---
  DialogListener* appListener = nullptr;
  std::u16string header;
  std::u16string footer;
  std::u16string lines;
  int32_t buttonMode = 0;
  int32_t dialogId = 0;
  bool isModal = false;
  // The button that closed the dialog, or kNoResult.
  int32_t result = kNoResult;
};

}  // namespace Quor
