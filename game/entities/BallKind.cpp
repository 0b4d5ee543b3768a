/*
 * Answers questions about colour kinds by lookup in kBallColours; a number outside 0..3 gives an
 * empty string.
 */
#include "game/entities/BallKind.h"

#include <algorithm>

bool IsColourKind(std::string_view kind) {
  return std::find(kBallColours.begin(), kBallColours.end(), kind) != kBallColours.end();
}

std::string ColourByNumber(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kBallColours.size())) return {};
  return std::string(kBallColours[static_cast<size_t>(index)]);
}
