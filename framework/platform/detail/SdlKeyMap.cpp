/*
 * Maps an SDL key event to a classic virtual-key code in two stages: the keycode first, then the
 * physical scancode only when the keycode gives 0. Contiguous SDL ranges (letters, digits,
 * function keys, keypad 1-9) map by offset into virtual-key ranges, other keys go through
 * switches, and unmapped keys give 0.
 */
#include "framework/platform/detail/SdlKeyMap.h"

#include <SDL_keycode.h>

#include "framework/platform/WindowMessage.h"

namespace Quor::Platform {

namespace {

// Adds the distance from the range's first code to the target base. Callers check the range first,
// so from - first is never negative. For example, SDLK_c is 2 past SDLK_a and maps to kVkA + 2.
uint32_t Offset(uint32_t base, int32_t from, int32_t first) {
  return base + static_cast<uint32_t>(from - first);
}

uint32_t VirtualKeyFromKeycode(SDL_Keycode key) {
  // Letter keycodes are the lower-case characters, so this one range covers letters with or
  // without Shift.
  if (key >= SDLK_a && key <= SDLK_z) return Offset(kVkA, key, SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(kVk0, key, SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(kVkF1, key, SDLK_F1);
  // F13-F24 form a separate SDL range, so they continue from kVkF12 + 1 instead of from kVkF1.
  if (key >= SDLK_F13 && key <= SDLK_F24) return Offset(kVkF12 + 1, key, SDLK_F13);
  // Keypad 0 does not precede keypad 1 in SDL's ordering, so it gets its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(kVkNumpad0 + 1, key, SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return kVkBack;
    case SDLK_TAB:
      return kVkTab;
    // Both Enter keys, and both sides of Shift, Ctrl and Alt, collapse into one code each, so the
    // game can't tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kVkReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kVkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kVkControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kVkMenu;
    case SDLK_PAUSE:
      return kVkPause;
    case SDLK_CAPSLOCK:
      return kVkCapital;
    case SDLK_ESCAPE:
      return kVkEscape;
    case SDLK_SPACE:
      return kVkSpace;
    case SDLK_PAGEUP:
      return kVkPrior;
    case SDLK_PAGEDOWN:
      return kVkNext;
    case SDLK_END:
      return kVkEnd;
    case SDLK_HOME:
      return kVkHome;
    case SDLK_LEFT:
      return kVkLeft;
    case SDLK_UP:
      return kVkUp;
    case SDLK_RIGHT:
      return kVkRight;
    case SDLK_DOWN:
      return kVkDown;
    case SDLK_PRINTSCREEN:
      return kVkSnapshot;
    case SDLK_INSERT:
      return kVkInsert;
    case SDLK_DELETE:
      return kVkDelete;
    // Unlike the other modifiers, the two GUI keys keep separate codes.
    case SDLK_LGUI:
      return kVkLWin;
    case SDLK_RGUI:
      return kVkRWin;
    case SDLK_APPLICATION:
      return kVkApps;
    case SDLK_KP_0:
      return kVkNumpad0;
    case SDLK_KP_MULTIPLY:
      return kVkMultiply;
    case SDLK_KP_PLUS:
      return kVkAdd;
    case SDLK_KP_MINUS:
      return kVkSubtract;
    case SDLK_KP_PERIOD:
      return kVkDecimal;
    case SDLK_KP_DIVIDE:
      return kVkDivide;
    case SDLK_NUMLOCKCLEAR:
      return kVkNumLock;
    case SDLK_SCROLLLOCK:
      return kVkScroll;
    case SDLK_SEMICOLON:
      return kVkOem1;
    case SDLK_EQUALS:
      return kVkOemPlus;
    case SDLK_COMMA:
      return kVkOemComma;
    case SDLK_MINUS:
      return kVkOemMinus;
    case SDLK_PERIOD:
      return kVkOemPeriod;
    case SDLK_SLASH:
      return kVkOem2;
    case SDLK_BACKQUOTE:
      return kVkOem3;
    case SDLK_LEFTBRACKET:
      return kVkOem4;
    case SDLK_BACKSLASH:
      return kVkOem5;
    case SDLK_RIGHTBRACKET:
      return kVkOem6;
    case SDLK_QUOTE:
      return kVkOem7;
    default:
      return 0;
  }
}

// Only the keys whose keycode depends on the layout need a fallback by position.
uint32_t VirtualKeyFromScancode(SDL_Scancode code) {
  // Scancodes name the position on a US layout, so this yields the US letter of that key whatever
  // the active layout prints on it.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(kVkA, code, SDL_SCANCODE_A);
  // The digit row runs 1..9, then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(kVk0 + 1, code, SDL_SCANCODE_1);
  switch (code) {
    case SDL_SCANCODE_0:
      return kVk0;
    case SDL_SCANCODE_SEMICOLON:
      return kVkOem1;
    case SDL_SCANCODE_EQUALS:
      return kVkOemPlus;
    case SDL_SCANCODE_COMMA:
      return kVkOemComma;
    case SDL_SCANCODE_MINUS:
      return kVkOemMinus;
    case SDL_SCANCODE_PERIOD:
      return kVkOemPeriod;
    case SDL_SCANCODE_SLASH:
      return kVkOem2;
    case SDL_SCANCODE_GRAVE:
      return kVkOem3;
    case SDL_SCANCODE_LEFTBRACKET:
      return kVkOem4;
    case SDL_SCANCODE_BACKSLASH:
    // The ISO hash key shares backslash's code, while the extra key beside left Shift has its own
    // kVkOem102.
    case SDL_SCANCODE_NONUSHASH:
      return kVkOem5;
    case SDL_SCANCODE_RIGHTBRACKET:
      return kVkOem6;
    case SDL_SCANCODE_APOSTROPHE:
      return kVkOem7;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return kVkOem102;
    default:
      return 0;
  }
}

}  // namespace

// Example: a digit key whose layout yields é gives a keycode outside every range, so the first
// stage returns 0; SDL_SCANCODE_2 then maps to kVk0 + 2.
uint32_t VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode) {
  const uint32_t byKeycode = VirtualKeyFromKeycode(sdlKeycode);
  if (byKeycode != 0) return byKeycode;
  // Bounds the raw int before the cast to SDL_Scancode; SDL_SCANCODE_UNKNOWN and out-of-range
  // values give 0.
  if (sdlScancode <= SDL_SCANCODE_UNKNOWN || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return VirtualKeyFromScancode(static_cast<SDL_Scancode>(sdlScancode));
}

}  // namespace Quor::Platform
