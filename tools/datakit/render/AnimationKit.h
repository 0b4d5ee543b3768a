#pragma once

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// The sprite animations (".anm"): the title on the loading screen, the swaying plants of the main
// menu and the story's curtain. Each is one textured quad whose corners move between keyframes; their
// sheet pictures are drawn with the screens they belong to.
void AddAnimations(Kit& kit);

}  // namespace Datakit
