#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

class Image;

// A framed box with a header, word-wrapped lines, a footer and up to two buttons, registered with
// the application under its dialog id. Button modes: 1 "YES" and "NO", 2 "OK" and "CANCEL", 3 one
// button labelled with the footer; anything else, no buttons. The buttons (ids kButtonYes and
// kButtonNo) are top-level widgets that join the manager with the dialog and stay just in front
// of it. The dialog can be dragged about by its frame.
class Dialog : public Widget, public ButtonListener {
 public:
  static constexpr int32_t kNoResult = std::numeric_limits<int32_t>::max();
  // Palette entries.
  static constexpr int32_t kPaletteHeader = 0;
  static constexpr int32_t kPaletteLines = 1;
  static constexpr int32_t kPaletteFooter = 2;
  static constexpr int32_t kPaletteBoxFill = 5;
  static constexpr int32_t kPaletteBoxOutline = 6;
  static constexpr int32_t kButtonModeYesNo = 1;
  static constexpr int32_t kButtonModeOkCancel = 2;
  static constexpr int32_t kButtonModeFooter = 3;
  static constexpr int32_t kDefaultButtonHeight = 24;
  // The gap between the lines, the footer and the buttons, and below the buttons.
  static constexpr int32_t kSectionGap = 8;
  // A dragged dialog may leave the screen by this much on every side.
  static constexpr int32_t kDragAllowance = 8;

  // Both pictures may be null: the frame is then drawn, and the buttons are plain buttons. The
  // frame picture is drawn as a nine-patch; the button picture is the DialogButton's.
  Dialog(Image* frameImage, Image* buttonImage, int32_t id, bool modal, std::u16string headerText,
         std::u16string linesText, std::u16string footerText, int32_t mode);
  ~Dialog() override;

  // Each keeps a copy of the font; null goes back to the fallback font.
  virtual void SetButtonFont(const Font* font);
  virtual void SetHeaderFont(const Font* font);
  virtual void SetLinesFont(const Font* font);
  // The height the dialog needs at a width for its texts and buttons.
  virtual int32_t GetPreferredHeight(int32_t forWidth);
  virtual bool IsModal() const { return isModal; }
  // Runs the application's loop until a button gave a result or the dialog left the widget tree,
  // then, with autoClose, closes the dialog through the application. Returns the result (kNoResult
  // when there was none). Safe even when the dialog is deleted while it waits.
  virtual int32_t WaitForResult(bool autoClose);
  // The button that answers to `buttonId`, among the dialog's own and its children's (depth first);
  // null when there is none. Scripts press buttons through it, by id rather than by position.
  virtual ButtonWidget* FindButton(int32_t buttonId);

  using Widget::SetBounds;
  // Also places the buttons, in the manager's coordinates.
  void SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
  WidgetFacts GetFacts() const override { return {dialogId, header, std::nullopt}; }
  void Paint(Graphics& g) override;
  void OnStackingChanged() override;
  void OnAttachedToManager(WidgetManager* newManager) override;
  void OnDetachedFromManager(WidgetManager* oldManager) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;
  void OnMouseDrag(int32_t localX, int32_t localY) override;
  void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;

  // The dialog's own buttons.
  void ButtonPressed(int32_t buttonId) override;
  void ButtonReleased(int32_t buttonId) override;

  // --- Fields (declared order follows the framework's documentation) ---
  // Owned by the image cache.
  Image* componentImage = nullptr;
  DialogListener* appListener = nullptr;
  std::unique_ptr<DialogButton> yesButton;
  std::unique_ptr<DialogButton> noButton;
  std::u16string header;
  std::u16string footer;
  std::u16string lines;
  int32_t buttonMode = 0;
  // Created from the fallback font when first needed.
  std::unique_ptr<Font> headerFont;
  std::unique_ptr<Font> linesFont;
  int32_t textJustification = 0;
  // Added to the lines font's line spacing.
  int32_t lineSpacingOffset = 0;
  int32_t buttonHeight = kDefaultButtonHeight;
  // Where the frame is drawn, and where the text and buttons go, inside the widget.
  Insets backgroundInsets;
  Insets contentInsets{24, 24, 24, 24};
  int32_t spaceAfterHeader = 10;
  bool dragging = false;
  int32_t dragGrabX = 0;
  int32_t dragGrabY = 0;
  int32_t dialogId = 0;
  bool isModal = false;
  // The button that answered the dialog, or kNoResult.
  int32_t result = kNoResult;
  int32_t buttonSideGap = 8;
  int32_t buttonHorizontalSpacing = 0;

 private:
  // Outlives the dialog, so a WaitForResult running on it learns that it was deleted meanwhile.
  struct LifeRecord {
    bool deleted = false;
    int32_t lastResult = kNoResult;
  };

  Font& HeaderFont();
  Font& LinesFont();
  int32_t LinesSpacing();
  int32_t LinesWidth(int32_t forWidth) const;
  bool DrawsFooter() const { return !footer.empty() && buttonMode != kButtonModeFooter; }
  bool HasButtons() const { return yesButton != nullptr; }
  void LayoutButtons();
  void KeepButtonsInFront();
  void PaintDrawnBox(Graphics& g);

  std::shared_ptr<LifeRecord> life = std::make_shared<LifeRecord>();
};

}  // namespace Quor
