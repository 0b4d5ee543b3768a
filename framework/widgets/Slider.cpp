/*
 * Implements a slider holding a value from 0 to 1. The thumb's pixel position is the value times
 * the travel, which is the length minus the thumb length. A press on the thumb starts a drag that
 * maps the thumb's start back through that travel; a press elsewhere jumps to the clicked fraction
 * of the whole length. The listener hears of each jump, each drag step that changes the value and
 * every left-button release, while SetValue alone stays silent.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

constexpr int32_t kTrackCells = 3;
constexpr int32_t kDrawnTrackThickness = 4;
constexpr Color kDrawnTrackColour{128, 128, 128, 255};
constexpr Color kDrawnThumbColour{220, 220, 220, 255};
constexpr Color kDrawnThumbOutline{0, 0, 0, 255};

}  // namespace

Slider::Slider(Image* trackPicture, Image* thumbPicture, int32_t sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(trackPicture), thumbImage(thumbPicture) {
  // The track does not cover the whole widget: where the thumb was must be drawn again from beneath.
  hasAlpha = true;
}

void Slider::SetValue(double newValue) {
  value = std::clamp(newValue, 0.0, 1.0);
  RequestRedraw();
}

int32_t Slider::ThumbLength() const {
  if (thumbImage == nullptr) return kDrawnThumbLength;
  return horizontal ? thumbImage->GetWidth() : thumbImage->GetHeight();
}

int32_t Slider::ThumbPosition() const {
  // Example: width 200, a thumb picture 10 wide and value 0.5 give (200 - 10) * 0.5 = 95.
  return static_cast<int32_t>(value * static_cast<double>(Length() - ThumbLength()));
}

void Slider::Notify() {
  if (listener != nullptr) listener->SliderValueChanged(id, value);
}

void Slider::OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t) {
  if (button != kMouseButtonLeft) return;
  const int32_t along = horizontal ? localX : localY;
  const int32_t thumbStart = ThumbPosition();
  if (along >= thumbStart && along < thumbStart + ThumbLength()) {
    dragging = true;
    // The offset along the slider is measured from the thumb's start, so a drag keeps the grabbed
    // point under the pointer.
    grabOffsetX = localX - (horizontal ? thumbStart : 0);
    grabOffsetY = localY - (horizontal ? 0 : thumbStart);
    if (manager != nullptr) manager->SetCursorKind(WidgetManager::kCursorDragging);
    return;
  }
  // A zero-length slider would divide by zero below. Otherwise the value jumps to the clicked
  // fraction of the whole length: 50 of 200 gives 0.25.
  if (Length() <= 0) return;
  SetValue(static_cast<double>(along) / Length());
  Notify();
}

void Slider::OnMouseDrag(int32_t localX, int32_t localY) {
  if (!dragging) return;
  const int32_t travel = Length() - ThumbLength();
  // A thumb as long as the slider has no travel to map onto.
  if (travel <= 0) return;
  const int32_t thumbStart = horizontal ? localX - grabOffsetX : localY - grabOffsetY;
  const double before = value;
  SetValue(static_cast<double>(thumbStart) / travel);
  // Drag steps that leave the value unchanged, such as moves past an end after clamping, are not
  // reported.
  if (value != before) Notify();
}

void Slider::OnButtonUp(int32_t, int32_t, int32_t button, int32_t) {
  if (button != kMouseButtonLeft) return;
  if (dragging) {
    dragging = false;
    if (manager != nullptr) manager->SetCursorKind(WidgetManager::kCursorArrow);
  }
  // The final value, for listeners that act only when the mouse lets go.
  Notify();
}

void Slider::Paint(Graphics& g) {
  PaintTrack(g);
  PaintThumb(g);
}

void Slider::PaintTrack(Graphics& g) {
  if (trackImage == nullptr) {
    g.SetColour(kDrawnTrackColour);
    if (horizontal) {
      g.FillRect(0, (height - kDrawnTrackThickness) / 2, width, kDrawnTrackThickness);
    } else {
      g.FillRect((width - kDrawnTrackThickness) / 2, 0, kDrawnTrackThickness, height);
    }
    return;
  }
  const int32_t imageWidth = trackImage->GetWidth();
  const int32_t imageHeight = trackImage->GetHeight();
  if (horizontal) {
    // A 30-wide picture gives 10-pixel cells: the left cap at 0, the middle cell tiled from 10,
    // and the right cap at width - 10; the clip keeps the last tile off the right cap.
    const int32_t cell = imageWidth / kTrackCells;
    const int32_t top = (height - imageHeight) / 2;
    g.DrawImage(trackImage, 0, top, Rect{0, 0, cell, imageHeight});
    g.PushState();
    g.ClipRect(cell, top, width - 2 * cell, imageHeight);
    // The cell > 0 test stops an endless loop when the picture is narrower than three pixels.
    for (int32_t left = cell; cell > 0 && left < width - cell; left += cell) {
      g.DrawImage(trackImage, left, top, Rect{cell, 0, cell, imageHeight});
    }
    g.PopState();
    g.DrawImage(trackImage, width - cell, top, Rect{2 * cell, 0, cell, imageHeight});
    return;
  }
  // The vertical track does the same with rows: top cap, tiled middle, bottom cap.
  const int32_t cell = imageHeight / kTrackCells;
  const int32_t left = (width - imageWidth) / 2;
  g.DrawImage(trackImage, left, 0, Rect{0, 0, imageWidth, cell});
  g.PushState();
  g.ClipRect(left, cell, imageWidth, height - 2 * cell);
  for (int32_t top = cell; cell > 0 && top < height - cell; top += cell) {
    g.DrawImage(trackImage, left, top, Rect{0, cell, imageWidth, cell});
  }
  g.PopState();
  g.DrawImage(trackImage, left, height - cell, Rect{0, 2 * cell, imageWidth, cell});
}

void Slider::PaintThumb(Graphics& g) {
  const int32_t position = ThumbPosition();
  // A pictured thumb is centred across the slider; a drawn one fills the whole breadth.
  if (thumbImage != nullptr) {
    if (horizontal) {
      g.DrawImage(thumbImage, position, (height - thumbImage->GetHeight()) / 2);
    } else {
      g.DrawImage(thumbImage, (width - thumbImage->GetWidth()) / 2, position);
    }
    return;
  }
  const Rect thumb =
      horizontal ? Rect{position, 0, kDrawnThumbLength, height} : Rect{0, position, width, kDrawnThumbLength};
  g.SetColour(kDrawnThumbColour);
  g.FillRect(thumb);
  g.SetColour(kDrawnThumbOutline);
  g.DrawRect(thumb.x, thumb.y, thumb.width - 1, thumb.height - 1);
}

}  // namespace Quor
