#pragma once

#include <cstdint>

namespace Quor {

// Receives the events of buttons; every operation does nothing unless overridden.
class ButtonListener {
 public:
  virtual ~ButtonListener() = default;
  virtual void ButtonPressedCount(int32_t id, int32_t clickCount) {
    (void)clickCount;
    ButtonPressed(id);
  }
  // The mouse went down on the button.
  virtual void ButtonPressed(int32_t id) { (void)id; }
  // The mouse went up over the button while the application had focus: the click.
  virtual void ButtonReleased(int32_t id) { (void)id; }
  // Every tick while the button is pressed and hovered.
  virtual void ButtonHeldTick(int32_t id) { (void)id; }
  virtual void ButtonHoverStart(int32_t id) { (void)id; }
  virtual void ButtonHoverEnd(int32_t id) { (void)id; }
  virtual void ButtonHoverMove(int32_t id, int32_t x, int32_t y) {
    (void)id;
    (void)x;
    (void)y;
  }
};

// Receives the button events of dialogs. Framework dialogs use 1000 for yes/ok and 1001 for no/cancel.
class DialogListener {
 public:
  static constexpr int32_t kButtonYes = 1000;
  static constexpr int32_t kButtonNo = 1001;

  virtual ~DialogListener() = default;
  virtual void DialogButtonPressed(int32_t dialogId, int32_t buttonId) {
    (void)dialogId;
    (void)buttonId;
  }
  virtual void DialogButtonReleased(int32_t dialogId, int32_t buttonId) {
    (void)dialogId;
    (void)buttonId;
  }
};

}  // namespace Quor
