#pragma once

#include "tools/datakit/core/Kit.h"
#include "tools/datakit/texts/GameTexts.h"

namespace Datakit {

// The 35 adventure levels in their three difficulty files, the level intro dialogs, and the three
// survival files. Texts of the intro dialogs go into `texts`.
void AddLevels(Kit& kit, GameTexts& texts);

}  // namespace Datakit
