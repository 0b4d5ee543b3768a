#pragma once

#include <cstdint>

namespace Quor::Platform {

// The classic virtual-key code of an SDL key event, 0 for keys the game has no code for.
// The keycode, which follows the keyboard layout, decides first (so letters move with the layout as
// players expect); keys whose layout yields a character without a code of its own (accented
// letters, other scripts, shifted digits) fall back to the key's position, the scancode.
uint32_t VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode);

}  // namespace Quor::Platform
