#pragma once

#include <cstdint>
#include <string>

#include "game/board/BoardState.h"

// What a mouse click or a key asks the board to do, decided from the board's mode alone.
enum class BoardAction {
  None,
  // Back to play: a right click while aiming a key (the spell is spent), a click on the tips.
  ReturnToPlay,
  // A click while aiming the hammer: the blow lands at the pointer, play goes on.
  HammerBlow,
  UseKey,
  ClickField,
  OpenOptions,
  PressSpellButton,
  WinNow,
  // A click while a dialog holds play goes to the dialog, not to the field.
  PressDialog,
};

struct CBoardCommand {
  BoardAction action = BoardAction::None;
  // PressSpellButton: the button, 0 .. 5.
  int32_t spellButton = -1;
};

// The player whose F1 wins a level at once, for trying levels out.
inline constexpr const char16_t* kLevelTesterName = u"zorquib";

// A mouse button went down; click counts as the widgets give them (1 left, 2 double, -1 right).
CBoardCommand RouteMouseDown(BoardState state, int32_t clickCount);
// A key went down (virtual key code); `player` is the current player's name.
CBoardCommand RouteKeyDown(BoardState state, int32_t key, const std::u16string& player);
