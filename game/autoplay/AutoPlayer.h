#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/graphics/Geometry.h"

class CBaseBoard;
class CGameBoard;
class CMapBoard;

namespace Quor {
class Dialog;
}

// The `-autoplay` player: it watches the falling balls and clicks bricks to steer each one to the
// basket of its colour, through the same queued input a person's clicks take. It clicks through what
// waits for a click and never uses the tester's instant win, so a level it wins is winnable by play.
// It answers the level's result dialog by its button that leaves the level (never the one that plays
// it again, so a run always ends), and the run is over once the level is being left.
// Given a number of levels to win, it goes on through the adventure instead: on the world map it
// clicks the point of the level to play next, after a loss too, and the run is over once the map shows
// the last of those wins.
class CAutoPlayer {
 public:
  using Clicker = std::function<void(Quor::Point logical)>;
  // The dialog open under an id; null when none is.
  using DialogFinder = std::function<Quor::Dialog*(int32_t dialogId)>;

  // With no levels to win, one level is played, whatever it is.
  CAutoPlayer(Clicker clicker, DialogFinder dialogFinder, int32_t levelsToWin = 0);

  // One tick with the board on show (any kind, or none). True once the run can end.
  bool Tick(const CBaseBoard* board, uint32_t tick);

  int32_t GetLevelsWon() const { return levelsWon; }

 private:
  void Click(Quor::Point at, const char* what);
  // The level on show; true once it is being left after its result.
  bool TickGame(const CGameBoard& game, uint32_t tick);
  // Presses the result dialog's way out once it can be pressed; true once the level is being left.
  bool AnswerResult(const CGameBoard& game, uint32_t tick);
  // The run through the map is over once the map has come to rest after the last win asked for, or
  // once the hall of fame shows (the adventure has ended) or the map has no level left to play.
  bool TickJourney(const CBaseBoard* board, uint32_t tick);

  Clicker clicker;
  DialogFinder findDialog;
  // The board the memory below belongs to; a new board starts afresh.
  const CBaseBoard* lastBoard = nullptr;
  // Bricks clicked lately and the tick of the click: a brick is given time to show what the click
  // did before it is judged again.
  std::map<size_t, uint32_t> lastClicks;
  uint32_t lastWaitClick = 0;
  const int32_t levelsToWin;
  int32_t levelsWon = 0;
  // The level on show has had its win counted.
  bool winCounted = false;
};
