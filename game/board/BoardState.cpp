/*
 * Gives each board mode a fixed lower-case name.
 */
#include "game/board/BoardState.h"

const char* BoardStateName(BoardState state) {
  switch (state) {
    case BoardState::Intro: return "intro";
    case BoardState::TipDialog: return "tip_dialog";
    case BoardState::Playing: return "playing";
    case BoardState::Tips: return "tips";
    case BoardState::BasketChoice: return "basket_choice";
    case BoardState::RevertTime: return "revert_time";
    case BoardState::Leaving: return "leaving";
    case BoardState::KeyAiming: return "key_aiming";
    case BoardState::HammerAiming: return "hammer_aiming";
    case BoardState::OptionsOpen: return "options_open";
    case BoardState::OptionsClosed: return "options_closed";
    case BoardState::SpellGift: return "spell_gift";
  }
  // This is reached only for a number cast to BoardState that names none of its modes.
  return "unknown";
}
