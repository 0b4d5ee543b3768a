// The win's bookkeeping: what the level earned, and what the current player's profile keeps of it.

#include <algorithm>
#include <vector>

#include "game/board/GameBoard.h"
#include "game/data/LevelReader.h"
#include "game/data/TextNumber.h"
#include "game/entities/Brick.h"
#include "game/players/ProfileManager.h"
#include "game/players/WinRecord.h"

CLevelStatistics CGameBoard::LevelStatistics() const {
  CLevelStatistics statistics;
  statistics.lives = counters.GetLives();
  statistics.iceHits = counters.GetIceHits();
  statistics.beesHit = counters.GetBeesHit();
  statistics.coinsCollected = counters.GetCoinsCollected();
  // The locks the field could place, not those the level file asked for: a lock on no brick never counts.
  const std::vector<CBrick*>& locks = field->GetLockedBricks();
  statistics.locksAtStart = static_cast<int32_t>(locks.size());
  statistics.locksStillLocked = static_cast<int32_t>(
      std::count_if(locks.begin(), locks.end(), [](const CBrick* brick) { return brick->IsLocked(); }));
  statistics.spellsUsed = counters.GetSpellsUsed();
  statistics.bossLevel = level.isBossLevel;
  statistics.survival = level.isSurvival;
  return statistics;
}

void CGameBoard::StoreWin() {
  awards = DecideAwards(LevelStatistics());
  CProfileManager* profiles = services.GetProfiles();
  if (profiles == nullptr) return;
  CWonLevel won;
  won.levelNumber = level.levelNumber;
  won.score = counters.GetScore();
  won.bossLevel = level.isBossLevel;
  won.awards = *awards;
  // Asked before the win moves the frontier on.
  winOpenedLevel = TextToInt(LevelNumberText(profiles->GetCurrentLevelFile())).value == level.levelNumber;
  RecordWin(*profiles, won);
}
