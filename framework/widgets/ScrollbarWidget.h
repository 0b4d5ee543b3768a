#pragma once

#include <cstdint>
#include <memory>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Widget.h"

namespace Quor {

// Scrolls through maxValue units of which pageSize show at a time: arrow buttons at both ends step
// by one (repeating while held), a click on the track pages, the thumb can be dragged. The value
// runs from 0 to maxValue - pageSize; every change is reported to the listener.
class ScrollbarWidget : public Widget, public ButtonListener {
 public:
  // Palette entries.
  static constexpr int32_t kPaletteTrack = 0;
  static constexpr int32_t kPaletteThumb = 1;
  static constexpr int32_t kPaletteThumbOutline = 2;
  // Ids of the arrow buttons, as they report to the scrollbar.
  static constexpr int32_t kBackButtonId = 0;
  static constexpr int32_t kForwardButtonId = 1;
  static constexpr int32_t kMinThumbLength = 8;
  // Held down, an arrow waits this many ticks before it repeats, then steps every kRepeatTicks.
  static constexpr int32_t kRepeatDelayTicks = 30;
  static constexpr int32_t kRepeatTicks = 4;

  ScrollbarWidget(int32_t scrollbarId, ScrollListener* scrollListener);

  // Clamped to 0..maxValue - pageSize.
  virtual void SetValue(double newValue);
  virtual void SetMaxValue(double newMaxValue);
  virtual void SetPageSize(double newPageSize);
  virtual void SetHorizontal(bool flag);
  // Without its arrow buttons the track takes the whole length.
  virtual void ShowButtons(bool flag);
  // The thumb's length along the bar.
  virtual int32_t GetThumbSize() const;
  // Where the thumb starts, from the bar's top (left when horizontal).
  int32_t GetThumbPosition() const;
  // More units than fit on a page: the thumb has somewhere to go.
  bool CanScroll() const { return maxValue > pageSize; }

  void SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
  using Widget::SetBounds;
  WidgetFacts GetFacts() const override { return {id, std::nullopt, value}; }
  void Paint(Graphics& g) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;
  void OnMouseDrag(int32_t localX, int32_t localY) override;
  void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;

  // The arrow buttons.
  void ButtonPressed(int32_t buttonId) override;
  void ButtonHeldTick(int32_t buttonId) override;

  // --- Fields (declared order follows the framework's documentation) ---
  // Children of the scrollbar: up and down, or left and right when horizontal.
  std::unique_ptr<ScrollbuttonWidget> upButton;
  std::unique_ptr<ScrollbuttonWidget> downButton;
  double value = 0.0;
  double maxValue = 0.0;
  double pageSize = 0.0;
  bool horizontal = false;
  ScrollListener* listener = nullptr;
  int32_t id = 0;
  bool buttonsShown = true;
  bool dragging = false;
  // Where in the thumb it was grabbed, along the bar.
  int32_t grabOffset = 0;
  int32_t heldTicks = 0;

 protected:
  int32_t Length() const { return horizontal ? width : height; }
  int32_t Breadth() const { return horizontal ? height : width; }
  int32_t TrackStart() const { return buttonsShown ? Breadth() : 0; }
  int32_t TrackLength() const;

 private:
  void LayoutButtons();
  void Step(int32_t buttonId);
};

}  // namespace Quor
