#pragma once

#include <cstdint>

// The game board's mode. The numbers are part of the state dump and the scripts that wait on it.
enum class BoardState : int32_t {
  Intro = 0,
  TipDialog = 1,
  Playing = 2,
  // No rule enters it; a click in it goes back to play.
  Tips = 3,
  BasketChoice = 4,
  RevertTime = 5,
  Leaving = 6,
  KeyAiming = 7,
  HammerAiming = 8,
  OptionsOpen = 9,
  OptionsClosed = 10,
  SpellGift = 11,
};

const char* BoardStateName(BoardState state);
