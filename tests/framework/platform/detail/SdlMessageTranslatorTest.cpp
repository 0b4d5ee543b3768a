/*
 * Tests SdlMessageTranslator, which turns one SDL event at a time into window messages for a given
 * SDL window id and passes each to a callback. The helpers build events for window 7. Feed runs a
 * list of events through the fixture's single translator, so state carried between events, such as
 * held buttons, shows up in later messages and across Feed calls. Expected messages pack points
 * into lParam, put button and modifier flags in wParam, count wheel notches in units of 120, and
 * deliver typed text as UTF-16 code units.
 */
#include <SDL_events.h>
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "framework/platform/detail/SdlMessageTranslator.h"

namespace Quor::Platform {

// Readable failure output; static, so other test files may print messages their own way.
static void PrintTo(const WindowMessage& message, std::ostream* out) {
  *out << std::hex << "{window " << message.window << ", message 0x" << message.message << ", wParam 0x"
       << message.wParam << ", lParam 0x" << message.lParam << "}";
}

namespace {

// The id every helper stamps on its events and passes to Translate as our window.
constexpr uint32_t kOurWindow = 7;
// Events carrying this id must produce nothing.
constexpr uint32_t kOtherWindow = 8;

// SDL_MouseMotionEvent's aggregate order is type, timestamp, windowID, which, state, x, y, xrel,
// yrel, so buttonState fills state.
SDL_Event Motion(int x, int y, uint32_t buttonState) {
  SDL_Event event{};
  event.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, 0, kOurWindow, 0, buttonState, x, y, 0, 0};
  return event;
}

// The default position (5, 6) is why the button tests expect PackPoint(5, 6); state follows from
// type.
SDL_Event Button(uint32_t type, uint8_t button, uint8_t clicks, int x = 5, int y = 6) {
  SDL_Event event{};
  event.button.type = type;
  event.button.windowID = kOurWindow;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Fixes the pointer at (40, 50), which becomes lParam. A flipped direction reverses the sign of y.
SDL_Event Wheel(int notches, uint32_t direction) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = kOurWindow;
  event.wheel.y = notches;
  event.wheel.direction = direction;
  event.wheel.mouseX = 40;
  event.wheel.mouseY = 50;
  return event;
}

// The modifier field defaults to none, so only the Alt tests set it.
SDL_Event Key(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
  SDL_Event event{};
  event.key.type = type;
  event.key.windowID = kOurWindow;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  return event;
}

// SDL_strlcpy truncates to the event's text buffer and always terminates it.
SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  event.text.windowID = kOurWindow;
  SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
  return event;
}

// data1 and data2 carry, for example, the position of a moved window.
SDL_Event Window(uint8_t what, int data1 = 0, int data2 = 0, uint32_t windowId = kOurWindow) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// Expected messages always address kMainWindow rather than SDL's id 7.
WindowMessage Msg(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
  return WindowMessage{kMainWindow, message, wParam, lParam};
}

class SdlMessageTranslatorTest : public testing::Test {
 protected:
  // The same translator is reused, so state from earlier calls in a test carries over.
  std::vector<WindowMessage> Feed(const std::vector<SDL_Event>& events) {
    std::vector<WindowMessage> messages;
    for (const SDL_Event& event : events) {
      translator.Translate(event, kOurWindow, [&](const WindowMessage& m) { messages.push_back(m); });
    }
    return messages;
  }

  SdlMessageTranslator translator;
};

TEST_F(SdlMessageTranslatorTest, MouseMoveCarriesPositionAndHeldButtons) {
  // Left plus middle maps to kMkLButton | kMkMButton. The negative x in (-3, 4) must survive
  // packing.
  EXPECT_EQ(Feed({Motion(10, 20, SDL_BUTTON_LMASK | SDL_BUTTON_MMASK), Motion(-3, 4, 0)}),
            (std::vector{Msg(kMsgMouseMove, kMkLButton | kMkMButton, PackPoint(10, 20)),
                         Msg(kMsgMouseMove, 0, PackPoint(-3, 4))}));
}

// A down with clicks 2 becomes a double-click, while an up with clicks 2 stays a plain up. The
// right button is never released, so the middle double-click still reports kMkRButton alongside
// kMkMButton.
TEST_F(SdlMessageTranslatorTest, SecondClickBecomesDoubleClick) {
  EXPECT_EQ(
      Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1),
            Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2),
            Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2),
            Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2)}),
      (std::vector{Msg(kMsgLButtonDown, kMkLButton, PackPoint(5, 6)), Msg(kMsgLButtonUp, 0, PackPoint(5, 6)),
                   Msg(kMsgLButtonDblClk, kMkLButton, PackPoint(5, 6)),
                   Msg(kMsgLButtonUp, 0, PackPoint(5, 6)),
                   Msg(kMsgRButtonDblClk, kMkRButton, PackPoint(5, 6)),
                   Msg(kMsgMButtonDblClk, kMkRButton | kMkMButton, PackPoint(5, 6))}));
}

TEST_F(SdlMessageTranslatorTest, ButtonMessagesTellWhichOtherButtonsAreHeld) {
  // wParam shows the buttons held after the event: left down gives L, right down gives L | R, left
  // up gives R, and right up gives 0.
  EXPECT_EQ(
      Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1),
            Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1)}),
      (std::vector{Msg(kMsgLButtonDown, kMkLButton, PackPoint(5, 6)),
                   Msg(kMsgRButtonDown, kMkLButton | kMkRButton, PackPoint(5, 6)),
                   Msg(kMsgLButtonUp, kMkRButton, PackPoint(5, 6)), Msg(kMsgRButtonUp, 0, PackPoint(5, 6))}));
}

TEST_F(SdlMessageTranslatorTest, LosingFocusForgetsHeldButtons) {
  // Leaves the left button held. Losing focus sends activate 0 and clears it, so the right press
  // reports only R.
  Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1)});
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1)}),
            (std::vector{Msg(kMsgActivate, 0), Msg(kMsgRButtonDown, kMkRButton, PackPoint(5, 6))}));
}

TEST_F(SdlMessageTranslatorTest, ShiftAndCtrlShowInMouseMessages) {
  // Modifiers come from SDL's global state, not from the event. The state is reset at once so
  // later tests start without modifiers.
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL));
  const auto messages = Feed({Motion(1, 2, 0)});
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(messages, (std::vector{Msg(kMsgMouseMove, kMkShift | kMkControl, PackPoint(1, 2))}));
}

TEST_F(SdlMessageTranslatorTest, WheelNotchesAreWorth120) {
  // 1 notch gives 120, -2 gives -240, and flipped 1 gives -120. 1000 would be 120000, which is
  // clamped to 32767, the int16 maximum.
  EXPECT_EQ(Feed({Wheel(1, SDL_MOUSEWHEEL_NORMAL), Wheel(-2, SDL_MOUSEWHEEL_NORMAL),
                  Wheel(1, SDL_MOUSEWHEEL_FLIPPED), Wheel(1000, SDL_MOUSEWHEEL_NORMAL)}),
            (std::vector{Msg(kMsgMouseWheel, PackWheel(120, 0), PackPoint(40, 50)),
                         Msg(kMsgMouseWheel, PackWheel(-240, 0), PackPoint(40, 50)),
                         Msg(kMsgMouseWheel, PackWheel(-120, 0), PackPoint(40, 50)),
                         Msg(kMsgMouseWheel, PackWheel(32767, 0), PackPoint(40, 50))}));
}

TEST_F(SdlMessageTranslatorTest, AltMakesSystemKeys) {
  // With Alt in the modifiers, keys become system keys. Alt itself is kVkMenu, and its release,
  // sent without the modifier, is still a system key up. The play key has no virtual key, so it
  // yields no message.
  EXPECT_EQ(
      Feed({Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A),
            Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT),
            Key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
            Key(SDL_KEYUP, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT),
            Key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)}),
      (std::vector{Msg(kMsgKeyDown, kVkA), Msg(kMsgKeyUp, kVkA), Msg(kMsgSysKeyDown, kVkMenu),
                   Msg(kMsgSysKeyDown, kVkF4), Msg(kMsgSysKeyUp, kVkF4), Msg(kMsgSysKeyUp, kVkMenu)}));
}

TEST_F(SdlMessageTranslatorTest, EditingKeysAlsoTypeTheirControlCharacters) {
  // Each down of Return, Backspace, Tab or Escape adds a character 13, 8, 9 or 27; a key up adds
  // none. With right Alt, Return becomes a system key down with no character.
  EXPECT_EQ(
      Feed({Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN),
            Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
            Key(SDL_KEYDOWN, SDLK_TAB, SDL_SCANCODE_TAB), Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
            Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
            Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT)}),
      (std::vector{Msg(kMsgKeyDown, kVkReturn), Msg(kMsgChar, 13), Msg(kMsgKeyDown, kVkBack),
                   Msg(kMsgChar, 8), Msg(kMsgKeyDown, kVkTab), Msg(kMsgChar, 9), Msg(kMsgKeyDown, kVkEscape),
                   Msg(kMsgChar, 27), Msg(kMsgKeyUp, kVkEscape), Msg(kMsgSysKeyDown, kVkReturn)}));
}

TEST_F(SdlMessageTranslatorTest, TypedTextArrivesAsUtf16Characters) {
  // a and é are one code unit each, and the four-byte character splits into a surrogate pair.
  EXPECT_EQ(
      Feed({Text("a\xC3\xA9\xF0\x9F\x98\x80")}),
      (std::vector{Msg(kMsgChar, 'a'), Msg(kMsgChar, 0xE9), Msg(kMsgChar, 0xD83D), Msg(kMsgChar, 0xDE00)}));
}

TEST_F(SdlMessageTranslatorTest, WindowChangesBecomeWindowMessages) {
  // Focus gained gives activate 1, and minimise, restore and maximise give size messages. A move
  // packs (30, -5). Both window close and SDL_QUIT give close, and both display events give
  // display change.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event display{};
  display.type = SDL_DISPLAYEVENT;
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_MINIMIZED),
                  Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_MAXIMIZED),
                  Window(SDL_WINDOWEVENT_MOVED, 30, -5), Window(SDL_WINDOWEVENT_CLOSE),
                  Window(SDL_WINDOWEVENT_DISPLAY_CHANGED, 1), display, quit}),
            (std::vector{Msg(kMsgActivate, 1), Msg(kMsgSize, kSizeMinimised), Msg(kMsgSize, kSizeRestored),
                         Msg(kMsgSize, kSizeMaximised), Msg(kMsgMove, 0, PackPoint(30, -5)), Msg(kMsgClose),
                         Msg(kMsgDisplayChange), Msg(kMsgDisplayChange), Msg(kMsgClose)}));
}

TEST_F(SdlMessageTranslatorTest, EventsOfOtherWindowsAreDropped) {
  // Clicks, keys and even a close for window 8 yield no messages at all.
  SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1);
  click.button.windowID = kOtherWindow;
  SDL_Event key = Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
  key.key.windowID = kOtherWindow;
  EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_CLOSE, 0, 0, kOtherWindow), click, key}).empty());
}

}  // namespace
}  // namespace Quor::Platform
