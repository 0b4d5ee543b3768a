#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/board/FieldFrame.h"

// The closing of a level: the side panels slide out, then the bonus panel, then the field, each
// gathering speed and with its sound; the next screen follows once the field is gone. Offsets and
// speeds count hundredths of a pixel, so that each part sets off on the same update every run.
class CBoardClosing {
 public:
  static constexpr int32_t kUnitsPerPixel = 100;
  static constexpr int32_t kPanelOut = 300 * kUnitsPerPixel;
  static constexpr int32_t kFieldOut = 600 * kUnitsPerPixel;
  // A panel sets off once the one before it is halfway out.
  static constexpr int32_t kNextStarts = 150 * kUnitsPerPixel;
  // Per update; the speed grows by kSpeedGain every update up to kTopSpeed.
  static constexpr int32_t kTopSpeed = 3 * kUnitsPerPixel;
  static constexpr int32_t kSpeedGain = 4;

  explicit CBoardClosing(std::function<void(const std::string& path)> playSoundFile);

  // One update; true once the field is out.
  bool Update();
  bool IsDone() const { return field.offset >= kFieldOut; }
  // The slide offsets in pixels for drawing, without the shake.
  CFrameOffsets GetOffsets() const;

 private:
  struct Slide {
    int32_t offset = 0;
    int32_t speed = 0;
  };
  void Advance(Slide& slide, int32_t end, const char* sound);

  std::function<void(const std::string& path)> playSoundFile;
  Slide sidePanels;
  Slide bonusPanel;
  Slide field;
};
