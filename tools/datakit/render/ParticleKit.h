#pragma once

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// Every particle system the game starts by id: "particles/<id>.psi" and its picture
// "images/particles/<id>". Systems that follow a ball, a bee or a guardian never end on their own
// (their owner stops them); all others are finite bursts.
void AddParticles(Kit& kit);

}  // namespace Datakit
