#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A finished survival run, as the title screen shows it in its best results.
struct CSurvivalResult {
  std::u16string name;
  int32_t score = 0;
  int32_t seconds = 0;
};

// A level just won on its way to the world map: the map bursts the level's medal and, when the win
// opened the next level, moves its arrow there.
struct CWonLevelNote {
  int32_t level = 0;
  bool newlyOpened = false;
};

// What the screens keep from one visit to the next: each visit builds a new board, but the player
// expects the title screen to show the survival board they chose last time, a run that has just ended
// must reach the menu built after it, and a won level the world map built after it.
struct CScreenMemory {
  static constexpr int32_t kSmallDesk = 1;
  static constexpr int32_t kBigDesk = 3;

  // 1 small, 2 medium, 3 big.
  int32_t survivalDesk = kSmallDesk;
  // Left by a survival board on its way out, taken by the next menu.
  std::optional<CSurvivalResult> lastSurvivalResult;
  // Left by a won adventure level on its way out, taken by the next map.
  std::optional<CWonLevelNote> lastWonLevel;
};
