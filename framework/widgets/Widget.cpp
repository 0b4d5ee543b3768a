/*
 * Implements behaviour every widget shares: redraw requests go to the parent, or mark the widget
 * dirty when it has none, and visibility, bounds and enabling changes redraw what they affect and
 * ask the manager to re-check hover. Raw mouse events carry a signed click count, which is decoded
 * into a button and a count before the OnButtonDown and OnButtonUp overrides see it. Also keeps
 * the colour palette and offers text and digit-strip drawing helpers, most of them passing through
 * to Graphics.
 */
#include "framework/widgets/Widget.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

struct ButtonClick {
  int32_t button = kMouseButtonLeft;
  int32_t clickCount = 1;
};

// Click counts carry the button: 3 is the middle button, negative counts the right one.
ButtonClick ToButtonClick(int32_t clickCount) {
  // Examples: 3 becomes the middle button with one click, -2 a right double-click, 2 a left
  // double-click; a count of 3 is therefore never read as a left triple-click.
  if (clickCount == 3) return ButtonClick{kMouseButtonMiddle, 1};
  if (clickCount < 0) return ButtonClick{kMouseButtonRight, -clickCount};
  return ButtonClick{kMouseButtonLeft, clickCount};
}

}  // namespace

Widget::~Widget() {
  if (parent != nullptr) parent->DetachChild(this);
}

void Widget::RequestRedraw() {
  if (parent != nullptr) {
    // The parent decides what to repaint; only a widget without a parent marks itself dirty.
    parent->RequestRedrawOf(this);
  } else {
    dirty = true;
  }
}

void Widget::RequestRedrawWithBeneath() {
  if (parent != nullptr) {
    parent->RequestRedrawBeneath(this);
  } else {
    dirty = true;
  }
}

void Widget::SetShown(bool flag) {
  if (shown == flag) return;
  shown = flag;
  // Hiding must also repaint what the widget covered, so the area beneath is redrawn; hover is
  // re-checked because the widget under the pointer may have changed.
  if (shown) {
    RequestRedraw();
  } else {
    RequestRedrawWithBeneath();
  }
  if (manager != nullptr) manager->ReevaluateHover();
}

void Widget::SetPalette(std::span<const std::array<uint8_t, 4>> rgbaQuads) {
  palette.clear();
  for (const auto& quad : rgbaQuads) palette.push_back(Color{quad[0], quad[1], quad[2], quad[3]});
  RequestRedraw();
}

void Widget::SetPalette(std::span<const std::array<uint8_t, 3>> rgbTriples) {
  palette.clear();
  // Triples become opaque colours; either overload replaces the whole palette.
  for (const auto& triple : rgbTriples) palette.push_back(Color{triple[0], triple[1], triple[2], 255});
  RequestRedraw();
}

void Widget::SetPaletteEntry(int32_t index, const Color& colour) {
  if (index < 0) return;
  const auto slot = static_cast<size_t>(index);
  // Writing past the end grows the palette and fills skipped slots with default Colors; negative
  // indices are ignored.
  if (palette.size() <= slot) palette.resize(slot + 1);
  palette[slot] = colour;
  RequestRedraw();
}

Color Widget::GetPaletteEntry(int32_t index, const Color& fallback) const {
  // Out-of-range reads return the fallback, which is black for the one-argument overload.
  if (index < 0 || static_cast<size_t>(index) >= palette.size()) return fallback;
  return palette[static_cast<size_t>(index)];
}

Color Widget::GetPaletteEntry(int32_t index) const { return GetPaletteEntry(index, Color::Black()); }

void Widget::SetDisabled(bool flag) {
  if (disabled == flag) return;
  disabled = flag;
  if (disabled) {
    // A disabled widget takes no input: drop its hover, press and focus.
    if (manager != nullptr) manager->ForgetWidget(this);
    RequestRedraw();
    return;
  }
  RequestRedraw();
  if (manager == nullptr) return;
  const Point origin = GetScreenPosition();
  // On re-enabling, hover is re-checked only if the last known pointer position lies within the
  // widget's screen rectangle.
  if (Rect{origin.x, origin.y, width, height}.Contains(manager->lastMouseX, manager->lastMouseY)) {
    manager->ReevaluateHover();
  }
}

void Widget::ShowHandCursor(bool flag) {
  if (manager != nullptr) {
    manager->SetCursorKind(flag ? WidgetManager::kCursorHand : WidgetManager::kCursorArrow);
  }
}

void Widget::SetBounds(const Rect& rect) { SetBounds(rect.x, rect.y, rect.width, rect.height); }

void Widget::SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  if (x == newX && y == newY && width == newWidth && height == newHeight) return;
  // The old place shows what was beneath it, the new one this widget.
  RequestRedrawWithBeneath();
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  RequestRedraw();
  if (manager != nullptr) manager->ReevaluateHover();
}

void Widget::MoveTo(int32_t newX, int32_t newY) { SetBounds(newX, newY, width, height); }

void Widget::PaintOverlay(Graphics& g, int32_t priority) {
  (void)priority;
  PaintOverlay(g);
}

void Widget::OnKeyDown(int32_t key) {
  if (key != kKeyTab || manager == nullptr) return;
  // Tab moves focus to tabNext and Shift+Tab to tabPrevious; a missing neighbour or any other key
  // leaves focus unchanged.
  Widget* const target = manager->IsKeyDown(kKeyShift) ? tabPrevious : tabNext;
  if (target != nullptr) manager->SetFocus(target);
}

void Widget::OnMouseMove(int32_t, int32_t) {}

void Widget::OnButtonDown(int32_t, int32_t, int32_t, int32_t) {}

void Widget::OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) {
  const ButtonClick click = ToButtonClick(clickCount);
  OnButtonDown(localX, localY, click.button, click.clickCount);
}

void Widget::OnButtonUp(int32_t, int32_t, int32_t, int32_t) {}

void Widget::OnMouseUp(int32_t localX, int32_t localY, int32_t clickCount) {
  // OnMouseUpAt gets the raw position before the decoded button release reaches OnButtonUp.
  OnMouseUpAt(localX, localY);
  const ButtonClick click = ToButtonClick(clickCount);
  OnButtonUp(localX, localY, click.button, click.clickCount);
}

void Widget::OnMouseUpAt(int32_t, int32_t) {}

void Widget::OnMouseDrag(int32_t, int32_t) {}

bool Widget::IsPointVisible(int32_t, int32_t) const { return true; }

Rect Widget::PaintCentredLine(Graphics& g, int32_t baseline, std::u16string_view text, const Color& colour,
                              const Color& shadowColour, const Point& shadowOffset) {
  g.SetColour(shadowColour);
  // The shadow is drawn first so the text covers it. Its horizontal offset goes through a
  // translation and its vertical offset into the baseline. The result is the union: a line at
  // {10,2,50,12} with offset (1,1) gives {10,2,51,13}.
  g.Translate(shadowOffset.x, 0);
  const Rect shadow = PaintCentredLine(g, baseline + shadowOffset.y, text).Offset(shadowOffset.x, 0);
  g.Translate(-shadowOffset.x, 0);
  g.SetColour(colour);
  const Rect line = PaintCentredLine(g, baseline, text);
  const int32_t left = std::min(line.x, shadow.x);
  const int32_t top = std::min(line.y, shadow.y);
  return Rect{left, top, std::max(line.x + line.width, shadow.x + shadow.width) - left,
              std::max(line.y + line.height, shadow.y + shadow.height) - top};
}

Rect Widget::PaintCentredLine(Graphics& g, int32_t baseline, std::u16string_view text) {
  Font* const font = g.GetFont();
  // Without a font nothing is drawn and an empty rectangle is returned; text wider than the widget
  // gets a negative left.
  if (font == nullptr) return Rect{};
  const int32_t textWidth = font->StringWidth(text);
  const int32_t left = (width - textWidth) / 2;
  g.DrawString(text, left, baseline);
  return Rect{left, baseline - font->GetAscent(), textWidth, font->GetHeight()};
}

int32_t Widget::PaintText(Graphics& g, std::u16string_view text, int32_t left, int32_t baseline,
                          int32_t areaWidth, int32_t justification, bool draw, int32_t offset,
                          int32_t length) {
  return g.WriteString(text, left, baseline, areaWidth, justification, draw, offset, length);
}

int32_t Widget::PaintWrappedText(Graphics& g, const Rect& rect, std::u16string_view text, int32_t lineSpacing,
                                 int32_t justification) {
  return g.WriteWrappedText(rect, text, lineSpacing, justification);
}

int32_t Widget::MeasureWrappedTextHeight(Font* font, int32_t areaWidth, std::u16string_view text,
                                         int32_t lineSpacing) const {
  if (font == nullptr) return 0;
  return Graphics::GetWrappedHeight(font, areaWidth, text, lineSpacing);
}

void Widget::PaintNumberFromStrip(Graphics& g, int32_t n, int32_t left, int32_t top, Image* strip,
                                  int32_t spacing) {
  if (strip == nullptr || n < 0) return;
  // The strip holds ten equal cells for 0 to 9 in order: a 100-wide strip gives 10-pixel cells, so
  // 42 draws the cell at 40, then the one at 20, each further right by cellWidth + spacing;
  // negative numbers draw nothing.
  const int32_t cellWidth = strip->GetWidth() / 10;
  const std::string digits = std::to_string(n);
  int32_t pen = left;
  for (const char digit : digits) {
    g.DrawImage(strip, pen, top, Rect{(digit - '0') * cellWidth, 0, cellWidth, strip->GetHeight()});
    pen += cellWidth + spacing;
  }
}

int32_t Widget::CountDigits(int32_t n) const {
  int32_t digits = 1;
  // A 64-bit power cannot overflow when n is near the int32 maximum. Examples: 0 and 9 give 1,
  // 1000 gives 4, and any negative number gives 1.
  for (int64_t power = 10; power <= n; power *= 10) ++digits;
  return digits;
}

bool Widget::Contains(int32_t px, int32_t py) const { return GetBounds().Contains(px, py); }

Rect Widget::GetInnerBounds() const {
  // The rectangle shrunk by the insets, in the same coordinates as x and y.
  return Rect{x + insets.left, y + insets.top, width - insets.left - insets.right,
              height - insets.top - insets.bottom};
}

void Widget::DeferOverlay(int32_t priority) {
  if (manager != nullptr) manager->AddOverlayRequest(this, priority);
}

}  // namespace Quor
