#pragma once

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// Runs every module into `kit`, then the whole-kit checks. The kit's failures say what went wrong.
void GenerateKit(Kit& kit);

}  // namespace Datakit
