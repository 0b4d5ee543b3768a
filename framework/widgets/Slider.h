#pragma once

#include <cstdint>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

class Image;

// A value from 0 to 1 chosen by dragging a thumb along a track. The track picture holds three equal
// cells (left end, middle repeated to fill, right end; rows top to bottom when vertical).
class Slider : public Widget {
 public:
  // The thumb drawn when there is no thumb picture.
  static constexpr int32_t kDrawnThumbLength = 10;

  Slider(Image* trackPicture, Image* thumbPicture, int32_t sliderId, SliderListener* sliderListener);

  // Clamped to 0..1; the listener is not told.
  virtual void SetValue(double newValue);

  WidgetFacts GetFacts() const override { return {id, std::nullopt, value}; }
  void Paint(Graphics& g) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;
  void OnMouseDrag(int32_t localX, int32_t localY) override;
  void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;

  // --- Fields (declared order follows the framework's documentation) ---
  SliderListener* listener = nullptr;
  double value = 0.0;
  int32_t id = 0;
  // Owned by the image cache.
  Image* trackImage = nullptr;
  Image* thumbImage = nullptr;
  bool dragging = false;
  // Where in the thumb it was grabbed.
  int32_t grabOffsetX = 0;
  int32_t grabOffsetY = 0;
  bool horizontal = true;

 private:
  // Measures along the slider's direction.
  int32_t Length() const { return horizontal ? width : height; }
  int32_t ThumbLength() const;
  int32_t ThumbPosition() const;
  void Notify();
  void PaintTrack(Graphics& g);
  void PaintThumb(Graphics& g);
};

}  // namespace Quor
