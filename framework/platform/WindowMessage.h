#pragma once

#include <cstdint>

namespace Quor::Platform {

// The window-system messages the application understands. The numbers follow the classic desktop
// message set so saved scripts and traces stay readable; the key codes are the classic virtual-key codes.
enum Message : uint32_t {
  kMsgActivate = 0x0006,      // wParam: 0 inactive, 1 active
  kMsgMove = 0x0003,          // lParam: packed client position of the window
  kMsgSize = 0x0005,          // wParam: kSizeRestored, kSizeMinimised or kSizeMaximised
  kMsgClose = 0x0010,
  kMsgDestroy = 0x0002,       // the window was destroyed from outside; the application cannot go on
  kMsgEnable = 0x000A,        // wParam: 0 disabled, 1 enabled
  kMsgSysColourChange = 0x0015,
  kMsgDisplayChange = 0x007E,
  kMsgKeyDown = 0x0100,       // wParam: virtual-key code
  kMsgKeyUp = 0x0101,
  kMsgChar = 0x0102,          // wParam: UTF-16 code unit
  kMsgDeadChar = 0x0103,
  kMsgSysKeyDown = 0x0104,    // a key pressed while Alt is held
  kMsgSysKeyUp = 0x0105,
  kMsgTimer = 0x0113,         // wParam: timer id
  kMsgMouseMove = 0x0200,     // lParam: packed position; wParam: held-button mask
  kMsgLButtonDown = 0x0201,
  kMsgLButtonUp = 0x0202,
  kMsgLButtonDblClk = 0x0203,
  kMsgRButtonDown = 0x0204,
  kMsgRButtonUp = 0x0205,
  kMsgRButtonDblClk = 0x0206,
  kMsgMButtonDown = 0x0207,
  kMsgMButtonUp = 0x0208,
  kMsgMButtonDblClk = 0x0209,
  kMsgMouseWheel = 0x020A,    // wParam high word: signed delta, 120 per notch
  kMsgQueryEndSession = 0x0011,
  kMsgInstanceNotify = 0x8001,  // another copy of the game was started; wParam kind, lParam parameter
};

enum SizeKind : uint32_t { kSizeRestored = 0, kSizeMinimised = 1, kSizeMaximised = 2 };

// Held-button bits carried by mouse messages.
enum MouseKeyBits : uint32_t { kMkLButton = 0x1, kMkRButton = 0x2, kMkShift = 0x4, kMkControl = 0x8, kMkMButton = 0x10 };

// Virtual-key codes used by the game.
enum VirtualKey : uint32_t {
  kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12,
  kVkPause = 0x13, kVkEscape = 0x1B, kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
  kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkInsert = 0x2D,
  kVkDelete = 0x2E, kVk0 = 0x30, kVkA = 0x41, kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B,
  kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkF1 = 0x70, kVkF4 = 0x73, kVkF12 = 0x7B,
  kVkCapital = 0x14, kVkSnapshot = 0x2C, kVkLWin = 0x5B, kVkRWin = 0x5C, kVkApps = 0x5D, kVkF24 = 0x87,
  kVkNumLock = 0x90, kVkScroll = 0x91,
  // Punctuation keys, named after their characters on a US keyboard.
  kVkOem1 = 0xBA,       // ; :
  kVkOemPlus = 0xBB,    // = +
  kVkOemComma = 0xBC,   // , <
  kVkOemMinus = 0xBD,   // - _
  kVkOemPeriod = 0xBE,  // . >
  kVkOem2 = 0xBF,       // / ?
  kVkOem3 = 0xC0,       // ` ~
  kVkOem4 = 0xDB,       // [ {
  kVkOem5 = 0xDC,       // backslash |
  kVkOem6 = 0xDD,       // ] }
  kVkOem7 = 0xDE,       // ' "
  kVkOem102 = 0xE2,     // the extra key beside the left Shift on European keyboards
};

using WindowHandle = uint32_t;
inline constexpr WindowHandle kNoWindow = 0;
inline constexpr WindowHandle kMainWindow = 1;
inline constexpr WindowHandle kInvisibleWindow = 2;

// One message as the platform delivered it, before the application interprets it.
struct WindowMessage {
  WindowHandle window = kMainWindow;
  uint32_t message = 0;
  uint32_t wParam = 0;
  int32_t lParam = 0;

  friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// Positions travel as two signed 16-bit halves: x low, y high.
constexpr int32_t PackPoint(int x, int y) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                              static_cast<uint16_t>(x));
}
constexpr int PointX(int32_t lParam) { return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF); }
constexpr int PointY(int32_t lParam) { return static_cast<int16_t>(static_cast<uint32_t>(lParam) >> 16); }
// Wheel deltas travel in the high word of wParam.
constexpr uint32_t PackWheel(int delta, uint32_t keys) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16) | (keys & 0xFFFF);
}
constexpr int WheelDelta(uint32_t wParam) { return static_cast<int16_t>(wParam >> 16); }

}  // namespace Quor::Platform
