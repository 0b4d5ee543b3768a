#pragma once

#include <functional>
#include <string>

#include "game/board/FieldFrame.h"

// The closing of a level: the side panels slide out, then the bonus panel, then the field, each
// gathering speed and with its sound; the next screen follows once the field is gone.
class CBoardClosing {
 public:
  static constexpr float kPanelOut = 300.0f;
  static constexpr float kFieldOut = 600.0f;
  // A panel sets off once the one before it is halfway out.
  static constexpr float kNextStarts = 150.0f;
  static constexpr float kTopSpeed = 3.0f;
  static constexpr float kSpeedGain = 4.0f * 0.01f;

  explicit CBoardClosing(std::function<void(const std::string& path)> playSoundFile);

  // One update; true once the field is out.
  bool Update();
  bool IsDone() const { return field.offset >= kFieldOut; }
  // The slide offsets for drawing, without the shake.
  CFrameOffsets GetOffsets() const;

 private:
  struct Slide {
    float offset = 0.0f;
    float speed = 0.0f;
  };
  void Advance(Slide& slide, float end, const char* sound);

  std::function<void(const std::string& path)> playSoundFile;
  Slide sidePanels;
  Slide bonusPanel;
  Slide field;
};
