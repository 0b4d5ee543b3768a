#pragma once

#include <set>

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// The eleven bitmap fonts: glyph pictures rendered from DejaVu and their descriptors. Fonts that show
// texts cover `textCharacters` and every character a player name may hold; number fonts cover digits
// and the signs the game prints with them.
void AddFonts(Kit& kit, const std::set<char32_t>& textCharacters);

}  // namespace Datakit
