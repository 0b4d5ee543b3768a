#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/graphics/Geometry.h"

class CBaseBoard;

// The `-autoplay` player: it watches the falling balls and clicks bricks to steer each one to the
// basket of its colour, through the same queued input a person's clicks take. It clicks through what
// waits for a click and never uses the tester's instant win, so a level it wins is winnable by play.
// Once the level hands over to its result the run is over.
class CAutoPlayer {
 public:
  using Clicker = std::function<void(Quor::Point logical)>;

  explicit CAutoPlayer(Clicker clicker);

  // One tick with the board on show (any kind, or none). True once the level has handed over to its
  // result dialog: the run can end.
  bool Tick(const CBaseBoard* board, uint32_t tick);

 private:
  void Click(Quor::Point at, const char* what);

  Clicker clicker;
  // The board the memory below belongs to; a new board starts afresh.
  const CBaseBoard* lastBoard = nullptr;
  // Bricks clicked lately and the tick of the click: a brick is given time to show what the click
  // did before it is judged again.
  std::map<size_t, uint32_t> lastClicks;
  uint32_t lastWaitClick = 0;
};
