/*
 * Implements a scrollbar whose value runs from 0 to maxValue minus pageSize. Every setter funnels
 * through SetValue, which clamps and then redraws and notifies the listener only when the value
 * actually changes. The two arrow buttons are children that report back to this scrollbar as their
 * ButtonListener, told apart by kBackButtonId and kForwardButtonId. Thumb size and position are
 * worked out on demand from track length, pageSize, maxValue and value, and presses and drags map
 * pixels back into values by the inverse formula.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include <algorithm>
#include <array>

#include "framework/graphics/Graphics.h"

namespace Quor {

namespace {

// Three RGB triples in the order of kPaletteTrack, kPaletteThumb and kPaletteThumbOutline;
// SetPalette gives each an alpha of 255.
constexpr std::array<std::array<uint8_t, 3>, 3> kDefaultPalette{{
    {232, 232, 232},  // track
    {192, 192, 192},  // thumb
    {96, 96, 96},     // thumb outline
}};

}  // namespace

ScrollbarWidget::ScrollbarWidget(int32_t scrollbarId, ScrollListener* scrollListener)
    : upButton(std::make_unique<ScrollbuttonWidget>(kBackButtonId, this, ScrollbuttonWidget::Arrow::kUp)),
      downButton(
          std::make_unique<ScrollbuttonWidget>(kForwardButtonId, this, ScrollbuttonWidget::Arrow::kDown)),
      listener(scrollListener),
      id(scrollbarId) {
  SetPalette(kDefaultPalette);
  AttachChild(upButton.get());
  AttachChild(downButton.get());
}

void ScrollbarWidget::SetValue(double newValue) {
  // Example: maxValue 100 and pageSize 20 allow 0..80, so 95 becomes 80; when pageSize is not
  // below maxValue the upper bound is 0. Setting the value it already has causes no redraw and no
  // callback, and SetMaxValue and SetPageSize rely on this to re-clamp quietly.
  const double clamped = std::clamp(newValue, 0.0, std::max(0.0, maxValue - pageSize));
  if (clamped == value) return;
  value = clamped;
  RequestRedraw();
  if (listener != nullptr) listener->ScrollPositionChanged(id, value);
}

void ScrollbarWidget::SetMaxValue(double newMaxValue) {
  maxValue = newMaxValue;
  RequestRedraw();
  SetValue(value);
}

void ScrollbarWidget::SetPageSize(double newPageSize) {
  pageSize = newPageSize;
  RequestRedraw();
  SetValue(value);
}

void ScrollbarWidget::SetHorizontal(bool flag) {
  horizontal = flag;
  upButton->arrow = horizontal ? ScrollbuttonWidget::Arrow::kLeft : ScrollbuttonWidget::Arrow::kUp;
  downButton->arrow = horizontal ? ScrollbuttonWidget::Arrow::kRight : ScrollbuttonWidget::Arrow::kDown;
  LayoutButtons();
  RequestRedraw();
}

void ScrollbarWidget::ShowButtons(bool flag) {
  buttonsShown = flag;
  upButton->SetShown(flag);
  downButton->SetShown(flag);
  RequestRedraw();
}

// With buttons shown, each end gives up a square as deep as the bar: a 16-wide, 100-high vertical
// bar has a 68-pixel track.
int32_t ScrollbarWidget::TrackLength() const { return std::max(0, Length() - 2 * TrackStart()); }

int32_t ScrollbarWidget::GetThumbSize() const {
  const int32_t track = TrackLength();
  if (!CanScroll() || maxValue <= 0.0) return track;
  // Example: track 68, pageSize 20, maxValue 100 gives 13, kept between kMinThumbLength and the
  // whole track.
  const auto proportional = static_cast<int32_t>(track * pageSize / maxValue);
  return std::min(track, std::max(kMinThumbLength, proportional));
}

int32_t ScrollbarWidget::GetThumbPosition() const {
  if (!CanScroll()) return TrackStart();
  const int32_t travel = TrackLength() - GetThumbSize();
  // CanScroll keeps maxValue - pageSize positive here. Continuing the example, travel is 55 and
  // value 40 of 80 gives 16 + 27 = 43, the 27.5 truncated.
  return TrackStart() + static_cast<int32_t>(travel * value / (maxValue - pageSize));
}

void ScrollbarWidget::SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  LayoutButtons();
}

void ScrollbarWidget::LayoutButtons() {
  // Square buttons at both ends, as thick as the bar.
  const int32_t side = Breadth();
  if (horizontal) {
    upButton->SetBounds(0, 0, side, side);
    downButton->SetBounds(width - side, 0, side, side);
  } else {
    upButton->SetBounds(0, 0, side, side);
    downButton->SetBounds(0, height - side, side, side);
  }
}

void ScrollbarWidget::Paint(Graphics& g) {
  const int32_t trackStart = TrackStart();
  const int32_t trackLength = TrackLength();
  g.SetColour(GetPaletteEntry(kPaletteTrack));
  if (horizontal) {
    g.FillRect(trackStart, 0, trackLength, height);
  } else {
    g.FillRect(0, trackStart, width, trackLength);
  }
  if (!CanScroll()) return;
  const int32_t thumbStart = GetThumbPosition();
  const int32_t thumbLength = GetThumbSize();
  const Rect thumb =
      horizontal ? Rect{thumbStart, 0, thumbLength, height} : Rect{0, thumbStart, width, thumbLength};
  g.SetColour(GetPaletteEntry(kPaletteThumb));
  g.FillRect(thumb);
  g.SetColour(GetPaletteEntry(kPaletteThumbOutline));
  g.DrawRect(thumb.x, thumb.y, thumb.width - 1, thumb.height - 1);
}

void ScrollbarWidget::OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t) {
  if (button != kMouseButtonLeft || !CanScroll()) return;
  const int32_t along = horizontal ? localX : localY;
  const int32_t thumbStart = GetThumbPosition();
  // Outside the thumb a press pages by pageSize toward the side clicked; on the thumb a drag
  // starts, and grabOffset keeps the thumb from jumping to the pointer.
  if (along < thumbStart) {
    SetValue(value - pageSize);
  } else if (along >= thumbStart + GetThumbSize()) {
    SetValue(value + pageSize);
  } else {
    dragging = true;
    grabOffset = along - thumbStart;
  }
}

void ScrollbarWidget::OnMouseDrag(int32_t localX, int32_t localY) {
  if (!dragging) return;
  const int32_t travel = TrackLength() - GetThumbSize();
  if (travel <= 0) return;
  const int32_t thumbStart = (horizontal ? localX : localY) - grabOffset;
  // Inverse of GetThumbPosition: with track start 16, travel 55 and range 80, a thumb start of 55
  // gives (55 - 16) * 80 / 55, about 56.7; SetValue clamps drags past either end.
  SetValue(static_cast<double>(thumbStart - TrackStart()) * (maxValue - pageSize) / travel);
}

void ScrollbarWidget::OnButtonUp(int32_t, int32_t, int32_t button, int32_t) {
  if (button == kMouseButtonLeft) dragging = false;
}

void ScrollbarWidget::Step(int32_t buttonId) { SetValue(value + (buttonId == kBackButtonId ? -1.0 : 1.0)); }

void ScrollbarWidget::ButtonPressed(int32_t buttonId) {
  heldTicks = 0;
  Step(buttonId);
}

void ScrollbarWidget::ButtonHeldTick(int32_t buttonId) {
  ++heldTicks;
  // ButtonPressed zeroes the counter and steps at once; while the arrow is held, further steps
  // come at ticks 30, 34, 38 and so on.
  if (heldTicks >= kRepeatDelayTicks && (heldTicks - kRepeatDelayTicks) % kRepeatTicks == 0) Step(buttonId);
}

}  // namespace Quor
