/*
 * Turns SDL events into window messages and passes each one to a Sink callback, so one event can
 * give none, one or several messages. Translate filters by window and dispatches by event type to
 * helpers for window, button and key events. The only state kept between events is heldButtons:
 * TranslateButton updates it and focus loss clears it, so that wheel messages can report which
 * buttons are held.
 */
#include "framework/platform/detail/SdlMessageTranslator.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <algorithm>

#include "framework/platform/detail/SdlKeyMap.h"
#include "framework/platform/Utf.h"

namespace Quor::Platform {

namespace {

// One wheel notch is worth 120 in the delta that kMsgMouseWheel carries.
constexpr int kWheelDeltaPerNotch = 120;

// Every message is addressed to kMainWindow, and wParam and lParam default to 0.
WindowMessage Make(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
  return WindowMessage{kMainWindow, message, wParam, lParam};
}

uint32_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kMkLButton;
    case SDL_BUTTON_RIGHT:
      return kMkRButton;
    case SDL_BUTTON_MIDDLE:
      return kMkMButton;
    default:
      return 0;
  }
}

// Motion events carry SDL's own button state, so moves use it directly instead of heldButtons.
uint32_t ButtonBits(uint32_t sdlButtonState) {
  uint32_t bits = 0;
  if (sdlButtonState & SDL_BUTTON_LMASK) bits |= kMkLButton;
  if (sdlButtonState & SDL_BUTTON_RMASK) bits |= kMkRButton;
  if (sdlButtonState & SDL_BUTTON_MMASK) bits |= kMkMButton;
  return bits;
}

// Mouse messages also tell whether Shift and Ctrl are held.
uint32_t ModifierBits() {
  const SDL_Keymod mod = SDL_GetModState();
  uint32_t bits = 0;
  if (mod & KMOD_SHIFT) bits |= kMkShift;
  if (mod & KMOD_CTRL) bits |= kMkControl;
  return bits;
}

// Down, up and double-click messages of one button are consecutive numbers.
uint32_t FirstButtonMessage(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kMsgLButtonDown;
    case SDL_BUTTON_RIGHT:
      return kMsgRButtonDown;
    default:
      return kMsgMButtonDown;
  }
}

// Keys whose characters SDL leaves out of its text events, but which text fields expect as characters.
uint32_t ControlCharacter(uint32_t virtualKey) {
  switch (virtualKey) {
    case kVkReturn:
      return 13;
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    case kVkEscape:
      return 27;
    default:
      return 0;
  }
}

// Events without a window (0) come from the system as a whole and are ours too.
bool IsForWindow(uint32_t eventWindowId, uint32_t mainWindowId) {
  return eventWindowId == 0 || eventWindowId == mainWindowId;
}

}  // namespace

void SdlMessageTranslator::Translate(const SDL_Event& event, uint32_t mainWindowId, const Sink& sink) {
  switch (event.type) {
    case SDL_QUIT:
      sink(Make(kMsgClose));
      return;
    case SDL_DISPLAYEVENT:
      sink(Make(kMsgDisplayChange));
      return;
    case SDL_WINDOWEVENT:
      // Window events always name a window, so unlike input events they must match the main window
      // exactly.
      if (event.window.windowID == mainWindowId) TranslateWindowEvent(event, sink);
      return;
    case SDL_MOUSEMOTION:
      if (!IsForWindow(event.motion.windowID, mainWindowId)) return;
      sink(Make(kMsgMouseMove, ButtonBits(event.motion.state) | ModifierBits(),
                PackPoint(event.motion.x, event.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (IsForWindow(event.button.windowID, mainWindowId)) TranslateButton(event, sink);
      return;
    case SDL_MOUSEWHEEL: {
      if (!IsForWindow(event.wheel.windowID, mainWindowId)) return;
      // A flipped direction means y comes with its sign reversed, so negating restores the usual
      // sense. Three notches give 360, while 300 notches would give 36000, which clamps to 32767.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // The delta travels as a signed 16-bit value.
      const int delta = std::clamp(notches * kWheelDeltaPerNotch, -32768, 32767);
      // Wheel events carry no button state, so the buttons tracked from button events stand in.
      sink(Make(kMsgMouseWheel, PackWheel(delta, heldButtons | ModifierBits()),
                PackPoint(event.wheel.mouseX, event.wheel.mouseY)));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (IsForWindow(event.key.windowID, mainWindowId)) TranslateKey(event, sink);
      return;
    case SDL_TEXTINPUT:
      if (!IsForWindow(event.text.windowID, mainWindowId)) return;
      // Each char16_t unit from ToUtf16 becomes its own kMsgChar, so a character needing two units
      // arrives as two messages.
      for (const char16_t unit : ToUtf16(event.text.text)) sink(Make(kMsgChar, unit));
      return;
    default:
      return;
  }
}

void SdlMessageTranslator::TranslateWindowEvent(const SDL_Event& event, const Sink& sink) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      sink(Make(kMsgActivate, 1));
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Buttons released while another window has the focus are never reported to us.
      heldButtons = 0;
      sink(Make(kMsgActivate, 0));
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      sink(Make(kMsgSize, kSizeMinimised));
      return;
    case SDL_WINDOWEVENT_MAXIMIZED:
      sink(Make(kMsgSize, kSizeMaximised));
      return;
    case SDL_WINDOWEVENT_RESTORED:
      sink(Make(kMsgSize, kSizeRestored));
      return;
    case SDL_WINDOWEVENT_MOVED:
      sink(Make(kMsgMove, 0, PackPoint(event.window.data1, event.window.data2)));
      return;
    case SDL_WINDOWEVENT_CLOSE:
      sink(Make(kMsgClose));
      return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_ICCPROF_CHANGED:
      sink(Make(kMsgDisplayChange));
      return;
    default:
      return;
  }
}

void SdlMessageTranslator::TranslateButton(const SDL_Event& event, const Sink& sink) {
  const uint32_t bit = ButtonBit(event.button.button);
  if (bit == 0) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Updated before the message is built, so a down message already includes its own button and an
  // up message no longer does.
  heldButtons = down ? heldButtons | bit : heldButtons & ~bit;
  const uint32_t first = FirstButtonMessage(event.button.button);
  // Down, up and double-click are first, first + 1 and first + 2. Only clicks == 2 gives the
  // double-click; a third quick click (clicks == 3) is a plain down again.
  const uint32_t message = !down ? first + 1 : event.button.clicks == 2 ? first + 2 : first;
  sink(Make(message, heldButtons | ModifierBits(), PackPoint(event.button.x, event.button.y)));
}

// Keeps no state, so repeated key-downs from SDL's auto-repeat each produce their own messages.
void SdlMessageTranslator::TranslateKey(const SDL_Event& event, const Sink& sink) const {
  const uint32_t key = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
  if (key == 0) return;
  // Alt turns every key into a system key, Alt itself included (its release no longer shows Alt held).
  const bool system = (event.key.keysym.mod & KMOD_ALT) != 0 || key == kVkMenu;
  if (event.type == SDL_KEYUP) {
    sink(Make(system ? kMsgSysKeyUp : kMsgKeyUp, key));
    return;
  }
  // Return, Backspace, Tab and Escape also send a kMsgChar right after the key-down, because SDL
  // sends no text event for them; with Alt held they send none.
  sink(Make(system ? kMsgSysKeyDown : kMsgKeyDown, key));
  const uint32_t character = ControlCharacter(key);
  if (character != 0 && !system) sink(Make(kMsgChar, character));
}

}  // namespace Quor::Platform
