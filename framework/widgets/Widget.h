#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"
#include "framework/widgets/WidgetContainer.h"
#include "framework/widgets/WidgetFacts.h"

namespace Quor {

class Font;
class Image;

// Margins of a widget's inner rectangle, the part that takes mouse hits.
struct Insets {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  friend bool operator==(const Insets&, const Insets&) = default;
};

// Mouse buttons as widgets see them in OnButtonDown and OnButtonUp.
inline constexpr int32_t kMouseButtonLeft = 0;
inline constexpr int32_t kMouseButtonRight = 1;
inline constexpr int32_t kMouseButtonMiddle = 2;

// Virtual key codes the widget tree itself looks at.
inline constexpr int32_t kKeyTab = 9;
inline constexpr int32_t kKeyShift = 16;
inline constexpr int32_t kKeyControl = 17;
inline constexpr int32_t kKeyAlt = 18;

// A visible element of a screen: adds visibility, enablement, focus, hover and colours to the tree
// node, and the input callbacks the manager routes to it.
class Widget : public WidgetContainer {
 public:
  Widget() = default;
  // A widget still attached leaves its parent here, but its subclass's callbacks no longer run:
  // owners detach widgets before deleting them.
  ~Widget() override;

  // Through the parent, so the top level can repaint what overlaps; a free widget marks itself.
  void RequestRedraw() override;
  void RequestRedrawWithBeneath() override;

  // The widget's id, text and value for the state dump and the scripts; none for a plain widget.
  virtual WidgetFacts GetFacts() const { return {}; }
  // After BringToFront, SendToBack, PutBehind or PutInFront moved this widget.
  virtual void OnStackingChanged() {}
  virtual void SetShown(bool flag);
  virtual void SetPalette(std::span<const std::array<uint8_t, 4>> rgbaQuads);
  virtual void SetPalette(std::span<const std::array<uint8_t, 3>> rgbTriples);
  virtual void SetPaletteEntry(int32_t index, const Color& colour);
  virtual Color GetPaletteEntry(int32_t index, const Color& fallback) const;
  virtual Color GetPaletteEntry(int32_t index) const;
  virtual void SetDisabled(bool flag);
  virtual void ShowHandCursor(bool flag);
  virtual void SetBounds(const Rect& rect);
  virtual void SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight);
  virtual void MoveTo(int32_t newX, int32_t newY);
  virtual bool WantsFocus() const { return wantsFocus; }
  virtual void PaintOverlay(Graphics& g, int32_t priority);
  virtual void PaintOverlay(Graphics& g) { (void)g; }
  virtual void OnFocusGained() { hasFocus = true; }
  virtual void OnFocusLost() { hasFocus = false; }
  virtual void OnKeyChar(char16_t ch) { (void)ch; }
  // Tab moves the focus along tabNext, or tabPrevious while Shift is held.
  virtual void OnKeyDown(int32_t key);
  virtual void OnKeyUp(int32_t key) { (void)key; }
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  virtual void OnMouseMove(int32_t localX, int32_t localY);
  // button: kMouseButtonLeft, kMouseButtonRight or kMouseButtonMiddle.
  virtual void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount);
  // Click counts: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
  virtual void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount);
  virtual void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount);
  virtual void OnMouseUp(int32_t localX, int32_t localY, int32_t clickCount);
  virtual void OnMouseUpAt(int32_t localX, int32_t localY);
  virtual void OnMouseDrag(int32_t localX, int32_t localY);
  virtual void OnMouseWheel(int32_t delta) { (void)delta; }
  // Lets a subclass make parts of itself transparent to the mouse.
  virtual bool IsPointVisible(int32_t localX, int32_t localY) const;
  // The text helpers draw in g's font; without one they draw nothing and measure 0.
  // Centred across the widget with its baseline at `baseline`: first shifted by shadowOffset in
  // shadowColour, then in colour. Returns the rectangle the two cover.
  virtual Rect PaintCentredLine(Graphics& g, int32_t baseline, std::u16string_view text, const Color& colour,
                                const Color& shadowColour, const Point& shadowOffset);
  // Centred across the widget in g's colour; returns the line's rectangle (top at the ascent).
  virtual Rect PaintCentredLine(Graphics& g, int32_t baseline, std::u16string_view text);
  // Colour-coded text justified in areaWidth (see Graphics::WriteString); returns its width.
  virtual int32_t PaintText(Graphics& g, std::u16string_view text, int32_t left, int32_t baseline,
                            int32_t areaWidth, int32_t justification, bool draw = true, int32_t offset = 0,
                            int32_t length = -1);
  // Word-wrapped into the rectangle's width; lineSpacing -1 is the font's. Returns the height used.
  virtual int32_t PaintWrappedText(Graphics& g, const Rect& rect, std::u16string_view text,
                                   int32_t lineSpacing, int32_t justification);
  virtual int32_t MeasureWrappedTextHeight(Font* font, int32_t areaWidth, std::u16string_view text,
                                           int32_t lineSpacing) const;
  virtual int32_t CountDigits(int32_t n) const;
  // Draws n (0 or more) digit by digit from a strip holding the digits 0 to 9 in ten equal cells,
  // each followed by `spacing` pixels.
  virtual void PaintNumberFromStrip(Graphics& g, int32_t n, int32_t left, int32_t top, Image* strip,
                                    int32_t spacing);
  // In the parent's coordinates: x is inside, x + width is not.
  virtual bool Contains(int32_t px, int32_t py) const;
  // The bounds reduced by the insets, in the parent's coordinates.
  virtual Rect GetInnerBounds() const;

  // Asks for PaintOverlay(g, priority) once the dirty widgets of this frame are drawn, or before the
  // first widget with a higher paintPriority.
  void DeferOverlay(int32_t priority);

  // --- Fields (declared order follows the framework's documentation) ---
  bool shown = true;
  bool hitTestable = true;
  bool disabled = false;
  bool hasFocus = false;
  // A mouse button went down on this widget and is still down.
  bool isPressed = false;
  bool isHovered = false;
  // Does not fully cover what lies beneath, so it never ends a repaint-beneath walk.
  bool notOpaque = false;
  std::vector<Color> palette;
  Insets insets;
  bool handCursorOnHover = false;
  bool wantsFocus = false;
  Widget* tabPrevious = nullptr;
  Widget* tabNext = nullptr;
};

}  // namespace Quor
