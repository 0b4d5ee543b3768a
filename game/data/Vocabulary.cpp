/*
 * Checks a name against the fixed colour or spell list by linear, case-sensitive search.
 */
#include "game/data/Vocabulary.h"

#include <algorithm>

bool IsBallColour(std::string_view name) {
  return std::find(kBallColours.begin(), kBallColours.end(), name) != kBallColours.end();
}

bool IsSpellId(std::string_view name) {
  return std::find(kSpellIds.begin(), kSpellIds.end(), name) != kSpellIds.end();
}
