#pragma once

#include "tools/datakit/core/Kit.h"
#include "tools/datakit/texts/GameTexts.h"

namespace Datakit {

// The game's XML besides the levels: settings with the world-map points, the tutorial and story
// dialogs, the two story files, the spell book and the two banners. Their texts go into `texts`.
void AddGameData(Kit& kit, GameTexts& texts);

}  // namespace Datakit
