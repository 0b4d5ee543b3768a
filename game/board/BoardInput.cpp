/*
 * Turns a mouse click or a key press into a single board command, decided from the board's mode,
 * the click count or key code and, for one key, the player's name; the board then carries the
 * command out.
 */
#include "game/board/BoardInput.h"

namespace {

constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyDigitOne = 49;
constexpr int32_t kKeyDigitSix = 54;
constexpr int32_t kKeyF1 = 112;

// A negative count is the right button; only 1 and 2 are left clicks, so any other count routes to
// nothing.
bool IsRightClick(int32_t clickCount) { return clickCount < 0; }
bool IsLeftClick(int32_t clickCount) { return clickCount == 1 || clickCount == 2; }

}  // namespace

CBoardCommand RouteMouseDown(BoardState state, int32_t clickCount) {
  if (IsRightClick(clickCount)) {
    return state == BoardState::KeyAiming ? CBoardCommand{BoardAction::ReturnToPlay} : CBoardCommand{};
  }
  // This is tested before the left-click test, so any count that is not a right click lands the
  // blow.
  if (state == BoardState::HammerAiming) return {BoardAction::HammerBlow};
  if (!IsLeftClick(clickCount)) return {};
  switch (state) {
    case BoardState::TipDialog: return {BoardAction::PressDialog};
    case BoardState::Tips: return {BoardAction::ReturnToPlay};
    case BoardState::KeyAiming: return {BoardAction::UseKey};
    case BoardState::Playing: return {BoardAction::ClickField};
    default: return {};
  }
}

CBoardCommand RouteKeyDown(BoardState state, int32_t key, const std::u16string& player) {
  if (key == kKeyEscape) {
    // While the options are open or just closed, Escape does nothing, so the options cannot be
    // opened a second time.
    const bool optionsOpen = state == BoardState::OptionsOpen || state == BoardState::OptionsClosed;
    return optionsOpen ? CBoardCommand{} : CBoardCommand{BoardAction::OpenOptions};
  }
  if (key >= kKeyDigitOne && key <= kKeyDigitSix && state == BoardState::Playing) {
    // The digit keys map to buttons 0 .. 5; for example, the key three above kKeyDigitOne gives
    // button 3.
    return {BoardAction::PressSpellButton, key - kKeyDigitOne};
  }
  if (key == kKeyF1 && player == kLevelTesterName) return {BoardAction::WinNow};
  return {};
}
