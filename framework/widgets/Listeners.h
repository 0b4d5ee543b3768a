#pragma once

#include <cstdint>
#include <string>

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

class CheckboxListener {
 public:
  virtual ~CheckboxListener() = default;
  virtual void CheckboxChecked(int32_t id, bool checked) {
    (void)id;
    (void)checked;
  }
};

class SliderListener {
 public:
  virtual ~SliderListener() = default;
  // value runs from 0 to 1.
  virtual void SliderValueChanged(int32_t id, double value) {
    (void)id;
    (void)value;
  }
};

class ScrollListener {
 public:
  virtual ~ScrollListener() = default;
  virtual void ScrollPositionChanged(int32_t id, double position) {
    (void)id;
    (void)position;
  }
};

class ListListener {
 public:
  virtual ~ListListener() = default;
  // Any mouse button on a line; clickCount as the manager reports it (negative: right button).
  virtual void ListClicked(int32_t id, int32_t index, int32_t clickCount) {
    (void)id;
    (void)index;
    (void)clickCount;
  }
  // A list that pops up was closed.
  virtual void ListClosed(int32_t id) { (void)id; }
  // -1 stands for no line.
  virtual void ListHighlightChanged(int32_t id, int32_t oldIndex, int32_t newIndex) {
    (void)id;
    (void)oldIndex;
    (void)newIndex;
  }
};

// Receives the events of a text field and may veto keys, characters and whole texts.
class EditListener {
 public:
  virtual ~EditListener() = default;
  // Enter was pressed.
  virtual void EditTextEntered(int32_t id, const std::u16string& text) {
    (void)id;
    (void)text;
  }
  // Asked before a key is acted on.
  virtual bool AllowKey(int32_t id, int32_t key) {
    (void)id;
    (void)key;
    return true;
  }
  // Asked before a character is inserted.
  virtual bool AllowChar(int32_t id, char16_t ch) {
    (void)id;
    (void)ch;
    return true;
  }
  // Asked after every change; false puts the previous text and cursor back.
  virtual bool AllowText(int32_t id, const std::u16string& text) {
    (void)id;
    (void)text;
    return true;
  }
};

}  // namespace Quor
