#pragma once

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// Every sound effect the game plays, synthesised: short, clean and distinct per event. Effects are WAV
// (the first extension the game tries); loops repeat without a seam.
void AddSounds(Kit& kit);

// The music loops (menu, three play themes, guardian) and the win and defeat melodies, in Ogg Vorbis.
void AddMusic(Kit& kit);

}  // namespace Datakit
