#pragma once

#include <cstdint>

// The ids the game's dialogs are registered under with the application, so that a board can find
// the dialog it opened and tell whether one is still open.
enum DialogId : int32_t {
  kWinDialogId = 0,
  kLoseDialogId = 1,
  kLoseBossDialogId = 2,
  kOptionsDialogId = 3,
  kUserManagerDialogId = 4,
  kCreateUserDialogId = 5,
  kDeleteUserDialogId = 6,
  kWinBossDialogId = 7,
  kBookDialogId = 8,
  kCreditsDialogId = 9,
  kSurviveStatsDialogId = 10,
  kAchievementsDialogId = 11,
  kReplayLevelsDialogId = 12,
  kReplayBossDialogId = 13,
};
