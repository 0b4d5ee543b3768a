/*
 * Draws a box, from a picture or as an outlined fill with a shadow, holding a header, wrapped
 * lines and a footer. It owns up to two buttons, which it attaches to its manager as siblings,
 * places along its bottom and keeps just in front of itself. The buttons report back through
 * ButtonPressed and ButtonReleased, and a release sets the result. WaitForResult pumps the
 * application until that result arrives or the dialog dies. The destructor marks a shared life
 * record so the wait can tell when the dialog is gone. A left-button drag on the dialog moves it,
 * clamped near the screen.
 */
#include "framework/widgets/Dialog.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/app/QuorAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/FallbackFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

// Searches depth first in child order: each widget is checked before its own subtree, and the
// subtree before the next sibling.
ButtonWidget* FindButtonAmong(const WidgetContainer::ChildList& widgets, int32_t buttonId) {
  for (Widget* widget : widgets) {
    if (auto* button = dynamic_cast<ButtonWidget*>(widget); button != nullptr && button->id == buttonId) return button;
    if (ButtonWidget* below = FindButtonAmong(widget->children, buttonId)) return below;
  }
  return nullptr;
}

constexpr std::array<std::array<uint8_t, 3>, 7> kDefaultPalette{{
    {255, 255, 255},  // header
    {255, 255, 0},    // lines
    {255, 255, 255},  // footer
    {255, 255, 255},
    {255, 255, 255},
    {80, 80, 80},     // box fill
    {255, 255, 255},  // box outline
}};

// The drawn box sits this far inside the widget; the margin holds its shadow.
constexpr int32_t kBoxInset = 12;
// The shadow is as wide as the box's inset, so it fills the right and bottom margin without
// reaching past the widget.
constexpr int32_t kShadowSize = 12;
constexpr Color kShadowColour{0, 0, 0, 128};
// The wrapped lines keep this far from each side of the content area.
constexpr int32_t kLinesPadding = 2;

// Views on string literals, copied into each button's own label.
struct ButtonLabels {
  std::u16string_view yes;
  std::u16string_view no;
};

}  // namespace

Dialog::Dialog(Image* frameImage, Image* buttonImage, int32_t id, bool modal, std::u16string headerText,
               std::u16string linesText, std::u16string footerText, int32_t mode)
    : componentImage(frameImage),
      header(std::move(headerText)),
      footer(std::move(footerText)),
      lines(std::move(linesText)),
      buttonMode(mode),
      buttonHeight(buttonImage != nullptr ? buttonImage->GetHeight() : kDefaultButtonHeight),
      dialogId(id),
      isModal(modal) {
  SetPalette(kDefaultPalette);
  // The margin around the box is empty and the shadow translucent: what lies beneath shows.
  hasAlpha = true;

  // Both two-button modes report kButtonYes and kButtonNo and differ only in their labels. The
  // footer mode has one button labelled with the footer text, and any other mode has no buttons at
  // all.
  if (buttonMode == kButtonModeYesNo || buttonMode == kButtonModeOkCancel) {
    const ButtonLabels labels =
        buttonMode == kButtonModeYesNo ? ButtonLabels{u"YES", u"NO"} : ButtonLabels{u"OK", u"CANCEL"};
    yesButton = std::make_unique<DialogButton>(buttonImage, DialogListener::kButtonYes, this);
    yesButton->label = labels.yes;
    noButton = std::make_unique<DialogButton>(buttonImage, DialogListener::kButtonNo, this);
    noButton->label = labels.no;
  } else if (buttonMode == kButtonModeFooter) {
    yesButton = std::make_unique<DialogButton>(buttonImage, DialogListener::kButtonYes, this);
    yesButton->label = footer;
  }
}

// Marks the shared record so that a WaitForResult still running on this dialog stops touching it
// and returns the result it had.
Dialog::~Dialog() {
  life->deleted = true;
  life->lastResult = result;
  // Leaving here, while still a dialog, takes the buttons out of the manager with it.
  if (parent != nullptr) parent->DetachChild(this);
}

// Each button keeps its own copy of the font.
void Dialog::SetButtonFont(const Font* font) {
  if (yesButton) yesButton->SetFont(font);
  if (noButton) noButton->SetFont(font);
}

void Dialog::SetHeaderFont(const Font* font) {
  headerFont = font != nullptr ? font->Duplicate() : nullptr;
  RequestRedraw();
}

void Dialog::SetLinesFont(const Font* font) {
  linesFont = font != nullptr ? font->Duplicate() : nullptr;
  RequestRedraw();
}

Font& Dialog::HeaderFont() { return FontOrFallback(headerFont); }

Font& Dialog::LinesFont() { return FontOrFallback(linesFont); }

int32_t Dialog::LinesSpacing() { return LinesFont().GetLineSpacing() + lineSpacingOffset; }

// For a width of 400 with content insets of 10 and background insets of 20 on each side, the lines
// get 400 - 20 - 40 - 4 = 336.
int32_t Dialog::LinesWidth(int32_t forWidth) const {
  return forWidth - contentInsets.left - contentInsets.right - backgroundInsets.left -
         backgroundInsets.right - 2 * kLinesPadding;
}

// Adds a gap only between sections that are present, plus one gap below the buttons. It follows
// the same steps as Paint, so changes to the layout belong in both.
int32_t Dialog::GetPreferredHeight(int32_t forWidth) {
  int32_t total = contentInsets.top + contentInsets.bottom + backgroundInsets.top + backgroundInsets.bottom;
  bool somethingAbove = false;
  if (!header.empty()) {
    // Matches Paint, which moves top down by the header's height less its ascent margin.
    total += HeaderFont().GetHeight() - HeaderFont().GetAscentMargin();
    somethingAbove = true;
  }
  if (!lines.empty()) {
    if (somethingAbove) total += spaceAfterHeader;
    total += MeasureWrappedTextHeight(&LinesFont(), LinesWidth(forWidth), lines, LinesSpacing());
    somethingAbove = true;
  }
  if (DrawsFooter()) {
    if (somethingAbove) total += kSectionGap;
    total += HeaderFont().GetLineSpacing();
    somethingAbove = true;
  }
  if (HasButtons()) {
    if (somethingAbove) total += kSectionGap;
    total += buttonHeight + kSectionGap;
  }
  return total;
}

void Dialog::Paint(Graphics& g) {
  const Rect background{backgroundInsets.left, backgroundInsets.top,
                        width - backgroundInsets.left - backgroundInsets.right,
                        height - backgroundInsets.top - backgroundInsets.bottom};
  // The picture is drawn over the background rect, while the drawn box ignores backgroundInsets
  // and uses its fixed inset.
  if (componentImage != nullptr) {
    g.DrawImageBox(componentImage, background);
  } else {
    PaintDrawnBox(g);
  }

  int32_t top = backgroundInsets.top + contentInsets.top;
  if (!header.empty()) {
    Font& font = HeaderFont();
    // Places the header so that its ascent margin starts exactly at top.
    const int32_t baseline = top - font.GetAscentMargin() + font.GetAscent();
    g.SetFont(&font);
    g.SetColour(GetPaletteEntry(kPaletteHeader));
    PaintCentredLine(g, baseline, header);
    top = baseline - font.GetAscent() + font.GetHeight() + spaceAfterHeader;
  }
  int32_t linesHeight = 0;
  if (!lines.empty()) {
    g.SetFont(&LinesFont());
    g.SetColour(GetPaletteEntry(kPaletteLines));
    // The height is zero because PaintWrappedText returns the height it used, and that height
    // places the footer.
    const Rect area{contentInsets.left + backgroundInsets.left + kLinesPadding, top, LinesWidth(width), 0};
    linesHeight = PaintWrappedText(g, area, lines, LinesSpacing(), textJustification);
  }
  if (DrawsFooter()) {
    Font& font = HeaderFont();
    g.SetFont(&font);
    g.SetColour(GetPaletteEntry(kPaletteFooter));
    PaintCentredLine(g, top + linesHeight + font.GetLineSpacing() + kSectionGap, footer);
  }
}

void Dialog::PaintDrawnBox(Graphics& g) {
  g.SetColour(GetPaletteEntry(kPaletteBoxOutline));
  g.DrawRect(kBoxInset, kBoxInset, width - 2 * kBoxInset - 1, height - 2 * kBoxInset - 1);
  g.SetColour(GetPaletteEntry(kPaletteBoxFill));
  g.FillRect(kBoxInset + 1, kBoxInset + 1, width - 2 * kBoxInset - 2, height - 2 * kBoxInset - 2);
  // The shadow falls to the right and below, offset by its own size.
  g.SetColour(kShadowColour);
  g.FillRect(width - kShadowSize, 2 * kShadowSize, kShadowSize, height - 3 * kShadowSize);
  g.FillRect(2 * kShadowSize, height - kShadowSize, width - 2 * kShadowSize, kShadowSize);
}

// The buttons are siblings rather than children, so they do not move with the dialog: every change
// of bounds lays them out again.
void Dialog::SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  LayoutButtons();
}

void Dialog::LayoutButtons() {
  if (!HasButtons()) return;
  // Manager coordinates, using x and y, since the buttons are positioned in the manager rather
  // than inside the dialog.
  const int32_t top = y + height - contentInsets.bottom - backgroundInsets.bottom - buttonHeight;
  const int32_t left = x + backgroundInsets.left + contentInsets.left;
  const int32_t across =
      width - contentInsets.left - contentInsets.right - backgroundInsets.left - backgroundInsets.right;
  if (!noButton) {
    yesButton->SetBounds(left, top, across, buttonHeight);
    return;
  }
  // For across 300, spacing 10 and side gap 20, each button is 130 wide. Yes starts at left + 10
  // and No at left + 160, ending 10 short of the right edge.
  const int32_t each = (across - 2 * buttonHorizontalSpacing - buttonSideGap) / 2;
  const int32_t firstLeft = left + buttonHorizontalSpacing;
  yesButton->SetBounds(firstLeft, top, each, buttonHeight);
  noButton->SetBounds(firstLeft + each + buttonSideGap, top, each, buttonHeight);
}

// The dialog's own buttons come first because they are not among its children.
ButtonWidget* Dialog::FindButton(int32_t buttonId) {
  for (DialogButton* own : {yesButton.get(), noButton.get()}) {
    if (own != nullptr && own->id == buttonId) return own;
  }
  return FindButtonAmong(children, buttonId);
}

// Gives each attached button the dialog's z order and stacks it directly in front of the previous
// one, so Yes sits just over the dialog and No over Yes.
void Dialog::KeepButtonsInFront() {
  if (manager == nullptr) return;
  Widget* behind = this;
  for (DialogButton* button : {yesButton.get(), noButton.get()}) {
    if (button == nullptr || !manager->HasChild(button)) continue;
    button->zOrder = zOrder;
    manager->PutInFront(button, behind);
    behind = button;
  }
}

void Dialog::OnStackingChanged() { KeepButtonsInFront(); }

// The buttons join the same manager, at the dialog's z order.
void Dialog::OnAttachedToManager(WidgetManager* newManager) {
  Widget::OnAttachedToManager(newManager);
  for (DialogButton* button : {yesButton.get(), noButton.get()}) {
    if (button == nullptr) continue;
    button->zOrder = zOrder;
    newManager->AttachChild(button);
  }
  KeepButtonsInFront();
}

void Dialog::OnDetachedFromManager(WidgetManager* oldManager) {
  Widget::OnDetachedFromManager(oldManager);
  for (DialogButton* button : {yesButton.get(), noButton.get()}) {
    if (button != nullptr) oldManager->DetachChild(button);
  }
  // A drag in progress ends here because its button-up will no longer arrive, and the cursor goes
  // back to the arrow.
  if (dragging) {
    dragging = false;
    oldManager->SetCursorKind(WidgetManager::kCursorArrow);
  }
}

void Dialog::OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) {
  // Only a single left click starts a drag; double clicks are ignored.
  if (button != kMouseButtonLeft || clickCount != 1) return;
  dragging = true;
  dragGrabX = localX;
  dragGrabY = localY;
  if (manager != nullptr) manager->SetCursorKind(WidgetManager::kCursorDragging);
}

void Dialog::OnMouseDrag(int32_t localX, int32_t localY) {
  if (!dragging || manager == nullptr) return;
  // Keeps the grabbed point under the cursor while clamping the position to between
  // -kDragAllowance and screen - size + kDragAllowance.
  const auto keepOnScreen = [](int32_t position, int32_t size, int32_t screen) {
    return std::max(-kDragAllowance, std::min(position, screen - size + kDragAllowance));
  };
  MoveTo(keepOnScreen(x + localX - dragGrabX, width, manager->width),
         keepOnScreen(y + localY - dragGrabY, height, manager->height));
}

void Dialog::OnButtonUp(int32_t, int32_t, int32_t button, int32_t) {
  if (button != kMouseButtonLeft || !dragging) return;
  dragging = false;
  if (manager != nullptr) manager->SetCursorKind(WidgetManager::kCursorArrow);
}

void Dialog::ButtonPressed(int32_t buttonId) {
  // Only the Yes and No ids are passed on. A press alone leaves the result unchanged.
  if (buttonId != DialogListener::kButtonYes && buttonId != DialogListener::kButtonNo) return;
  if (appListener != nullptr) appListener->DialogButtonPressed(dialogId, buttonId);
}

void Dialog::ButtonReleased(int32_t buttonId) {
  if (buttonId != DialogListener::kButtonYes && buttonId != DialogListener::kButtonNo) return;
  // Setting the result ends the loop in WaitForResult.
  result = buttonId;
  if (appListener != nullptr) appListener->DialogButtonReleased(dialogId, buttonId);
}

int32_t Dialog::WaitForResult(bool autoClose) {
  QuorAppBase* const app = manager != nullptr ? manager->application : nullptr;
  // Without an application to pump, the current result is returned at once.
  if (app == nullptr) return result;
  // A copy of the shared pointer keeps the record alive even if the dialog is deleted during the
  // loop.
  const std::shared_ptr<const LifeRecord> watched = life;
  const int32_t id = dialogId;
  bool ticked = false;
  // The loop may close and delete this dialog: after every pass, look at its life record first.
  while (!watched->deleted && result == kNoResult && manager != nullptr && app->PumpOnce(ticked)) {
  }
  // Once the dialog is deleted no member may be read, so the result comes from the record.
  if (watched->deleted) return watched->lastResult;
  const int32_t answer = result;
  // Closes the dialog only if the application still finds this dialog under its id, so a different
  // dialog with the same id is left open.
  if (autoClose && app->FindDialog(id) == this) app->CloseDialog(id);
  return answer;
}

}  // namespace Quor
