/*
 * Table-driven tests of VirtualKeyFromSdl, which turns an SDL keycode together with its scancode
 * into the framework's numeric virtual-key code. The suites cover a US layout, the numeric keypad,
 * punctuation, and layouts where keycode and key position disagree. In those layouts a letter
 * keycode wins, as with AZERTY a on the Q key giving 0x41. A character with no code of its own,
 * such as Cyrillic on the A key or an accented letter on the digit row, falls back to the key's
 * position. Keys with no virtual key give 0.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <ostream>

#include "framework/platform/WindowMessage.h"
#include "framework/platform/detail/SdlKeyMap.h"

namespace Quor::Platform {
namespace {

struct KeyCase {
  const char* name;
  SDL_Keycode keycode;
  SDL_Scancode scancode;
  // The virtual key expected; 0 means the key has none.
  uint32_t expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KeyCase& testCase, std::ostream* out) { *out << testCase.name; }

class SdlKeyMapTest : public testing::TestWithParam<KeyCase> {};

// Both SDL values are passed because the mapping can use either the keycode or the scancode.
TEST_P(SdlKeyMapTest, GivesTheClassicVirtualKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(VirtualKeyFromSdl(c.keycode, c.scancode), c.expected);
}

// Letters and digits map to their uppercase ASCII codes. Function keys run on from 0x70, so F12 is
// 0x70 + 11 = 0x7B and F24 is 0x70 + 23 = 0x87. Left and right modifiers share one code, as Shift
// does with 0x10, and keypad Enter shares 0x0D with Enter.
INSTANTIATE_TEST_SUITE_P(
    UsLayout, SdlKeyMapTest,
    testing::Values(
        KeyCase{"LetterA", SDLK_a, SDL_SCANCODE_A, 0x41}, KeyCase{"LetterZ", SDLK_z, SDL_SCANCODE_Z, 0x5A},
        KeyCase{"Digit0", SDLK_0, SDL_SCANCODE_0, 0x30}, KeyCase{"Digit9", SDLK_9, SDL_SCANCODE_9, 0x39},
        KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, 0x70}, KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        KeyCase{"F13", SDLK_F13, SDL_SCANCODE_F13, 0x7C}, KeyCase{"F24", SDLK_F24, SDL_SCANCODE_F24, 0x87},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25}, KeyCase{"Up", SDLK_UP, SDL_SCANCODE_UP, 0x26},
        KeyCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        KeyCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        KeyCase{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        KeyCase{"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        KeyCase{"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
        KeyCase{"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11},
        KeyCase{"RightCtrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        KeyCase{"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
        KeyCase{"RightAlt", SDLK_RALT, SDL_SCANCODE_RALT, 0x12},
        KeyCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        KeyCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0x24}, KeyCase{"End", SDLK_END, SDL_SCANCODE_END, 0x23},
        KeyCase{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        KeyCase{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        KeyCase{"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0x13}),
    [](const testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

// Keypad digits are 0x60 plus the digit, so they stay distinct from the top-row digits 0x30 to
// 0x39.
INSTANTIATE_TEST_SUITE_P(Numpad, SdlKeyMapTest,
                         testing::Values(KeyCase{"Keypad0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
                                         KeyCase{"Keypad1", SDLK_KP_1, SDL_SCANCODE_KP_1, 0x61},
                                         KeyCase{"Keypad9", SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
                                         KeyCase{"Multiply", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY,
                                                 0x6A},
                                         KeyCase{"Add", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
                                         KeyCase{"Subtract", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D},
                                         KeyCase{"Decimal", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E},
                                         KeyCase{"Divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F}),
                         [](const testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

// These codes are not the characters' ASCII values. The backquote and quote keycodes pair with
// SDL's grave and apostrophe scancodes.
INSTANTIATE_TEST_SUITE_P(
    Punctuation, SdlKeyMapTest,
    testing::Values(KeyCase{"Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
                    KeyCase{"Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB},
                    KeyCase{"Comma", SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
                    KeyCase{"Minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
                    KeyCase{"Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
                    KeyCase{"Slash", SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF},
                    KeyCase{"Backquote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
                    KeyCase{"LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB},
                    KeyCase{"Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
                    KeyCase{"RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD},
                    KeyCase{"Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE}),
    [](const testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

// Letters follow the layout; characters without a code of their own fall back to the key's position.
INSTANTIATE_TEST_SUITE_P(
    OtherLayouts, SdlKeyMapTest,
    testing::Values(KeyCase{"AzertyAOnTheQKey", SDLK_a, SDL_SCANCODE_Q, 0x41},
                    KeyCase{"CyrillicLetterUsesPosition", 0x0444, SDL_SCANCODE_A, 0x41},
                    KeyCase{"AzertyDigitRowUsesPosition", SDLK_AMPERSAND, SDL_SCANCODE_1, 0x31},
                    KeyCase{"AccentedLetterOnDigitRow", 0xE9, SDL_SCANCODE_2, 0x32},
                    KeyCase{"GermanUmlautOnSemicolonKey", 0xF6, SDL_SCANCODE_SEMICOLON, 0xBA},
                    KeyCase{"KeyBesideLeftShift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
                    KeyCase{"KeyWithoutCode", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
                    KeyCase{"UnknownScancode", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0}),
    [](const testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace Quor::Platform
