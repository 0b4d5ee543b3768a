#include "game/players/WinRecord.h"

#include <string>

#include "game/data/BoardLayout.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr const char* kLevelCompleteFlag = "level_complete_flag";

}  // namespace

void RecordWin(CProfileManager& profiles, const CWonLevel& won) {
  // A level file outside the adventure (a tester's own, or one without a number) has no place in the
  // profile: its marks would count towards the achievements and its key could be one the game uses
  // for its own marks.
  if (won.levelNumber < 1 || won.levelNumber > kFinalLevelNumber) return;
  const std::string key = LevelKey(won.levelNumber);
  profiles.ClearLevelMedals(key);
  profiles.AddLevelMedal(key, kLevelCompleteFlag);
  profiles.CompleteLevel(won.levelNumber);
  if (won.bossLevel) return;
  if (!won.awards.levelMedal.empty()) profiles.AddLevelMedal(key, won.awards.levelMedal);
  profiles.SetLevelScore(won.levelNumber, won.score);
  for (const std::string& award : won.awards.achievements) profiles.AddLevelMedal(key, award);
}
