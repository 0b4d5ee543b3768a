#pragma once

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// Every picture of the game, by the screens and subsystems that show them.
void AddGameplayArt(Kit& kit);  // balls, bricks, locks, ice, baskets, tubes, bees, lives, cursors
void AddEffectArt(Kit& kit);    // frame-sequence effects and particle pictures
void AddFieldArt(Kit& kit);     // field backgrounds, frame parts, HUD, awards, banners
void AddMenuArt(Kit& kit);      // loading screen, menus, profile, result and information dialogs
void AddMapStoryArt(Kit& kit);  // world map, story screens, tutorial frames and arrows
void AddBossArt(Kit& kit);      // the seven guardians

}  // namespace Datakit
