/*
 * Resets each global game table: the maps and lists are cleared, the banners default-constructed,
 * the canvas reset and the effect frames cleared.
 */
#include "game/app/GameTables.h"

#include "game/app/Banners.h"
#include "game/app/BossLevels.h"
#include "game/app/EffectFrames.h"
#include "game/app/SpellBook.h"
#include "game/app/StatisticsCanvas.h"

void ClearGameTables() {
  gBossLevels.clear();
  gBossNumberByLevel.clear();
  gBookSpells.clear();
  gBookAwards.clear();
  gBanners = CBanners{};
  gStatisticsCanvas.reset();
  gEffectFrames.Clear();
}
