#pragma once

#include <vector>

#include "game/players/SaveFailure.h"

// Makes the players' store's failed saves known: each failed file goes to the trace ("save_failed", with
// the file and the reason) and to stderr at once, and the player is told once in the run. A full disk fails
// every save, and every change saves, so a message each time would bury the game; the store keeps the
// progress and writes it at its next save that succeeds.
class CSaveFailureNotice {
 public:
  void Report(const std::vector<CSaveFailure>& failures);
  // True once, at the first call after a failure. Saves happen in the middle of a board's update or a
  // widget's handler, so the application asks here when a message box can safely interrupt.
  bool TakePlayerMessage();

 private:
  bool failed = false;
  bool playerTold = false;
};
