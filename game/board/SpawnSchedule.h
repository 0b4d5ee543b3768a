#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/data/LevelDefinition.h"

// Draws an integer in 0 .. n-1 (the game's shared generator in play, a fixed sequence in tests).
using RandomDraw = std::function<int32_t(int32_t n)>;

// The colour of the next ball: in a boss level always "bomb"; otherwise one colour drawn at random
// among those of `needBalls` still short, counting the balls of that colour collected and those on
// the field. None when every requirement is covered.
std::optional<std::string> ChooseBallColour(const std::map<std::string, int32_t>& needBalls,
                                            const std::map<std::string, int32_t>& collected,
                                            const std::map<std::string, int32_t>& onField, bool isBossLevel,
                                            const RandomDraw& random);

// One ball to create for a spawn.
struct CSpawnDrop {
  std::string kind;
  int32_t point = 0;
  bool magnet = false;
};

// What a spawn needs to know of the board besides the schedule.
struct CSpawnRequest {
  // The colour chosen for this spawn ("bomb" in a boss level).
  std::string colour;
  int32_t spawnPoints = 0;
  // Boss levels: bomb and health balls left; each one dropped takes one.
  int32_t* bossBalls = nullptr;
  // The slow boss turns every spawn at an even count of boss balls into health balls.
  bool slowBoss = false;
  // The first level's lesson drops its first ball at point 1.
  bool firstLevel = false;
  // The lesson awaiting a coin drops every ball at point 1.
  bool lessonPoint = false;
};

// The balls of one spawn and the tube that shows it.
struct CSpawnResult {
  std::vector<CSpawnDrop> drops;
  // The tube over the point a colour ball (or coin, key, fog ball) drops from.
  std::optional<int32_t> tube;
};

// When balls spawn and of which kind: the spawn timer, the special-ball countdowns, the magnet
// count and the number spawned so far. Seeded from the level; survival steps change it later.
class CSpawnSchedule {
 public:
  explicit CSpawnSchedule(const CLevelDefinition& level);

  // One play update at game speed `speedPercent` (0..100): true when a spawn is due (the timer then
  // restarts). `coinLesson` uses the interval of the first level's coin lesson.
  bool AdvanceTimer(int32_t speedPercent, bool coinLesson);

  // The kinds and points of one spawn; counts it and moves the countdowns on.
  CSpawnResult Spawn(const CSpawnRequest& request, const RandomDraw& random);

  // A survival step changes the interval and the special balls' rates.
  void SetSpawnInterval(float seconds);
  void SetRates(int32_t bonus, int32_t snow, int32_t fog);
  void SetSnowPerSpawn(int32_t count) { snowPerSpawn = count; }
  void ForceFogBall() { forceFogBall = true; }
  // The next spawn comes `centiticks` of game time from now.
  void SpawnIn(int32_t centiticks) { spawnTimer = spawnInterval - centiticks; }

  int32_t GetSpawnedCount() const { return spawnedCount; }
  // Centiticks of game time since the last spawn; below 0 while a level's first spawn is further
  // off than an interval.
  int32_t GetTimer() const { return spawnTimer; }

  void DumpState(Quor::JsonValue& spawn) const;

 private:
  std::string NextKind(const std::string& colour);
  bool NextIsMagnet();

  // Centiticks: the spawn timer runs at the game speed.
  int32_t spawnTimer;
  int32_t spawnInterval;
  int32_t spawnIntervalCoins;
  int32_t spawnedCount = 0;
  int32_t bonusCount;
  int32_t bonusInterval;
  int32_t bonusCountdown;
  int32_t snowCount;
  int32_t snowPerSpawn;
  int32_t snowInterval;
  int32_t snowCountdown;
  int32_t magnetCountdown;
  int32_t magnetInterval;
  int32_t bombsPerSpawn;
  int32_t keyCount;
  int32_t keyInterval;
  int32_t keyCountdown;
  int32_t fogCount;
  int32_t fogInterval;
  int32_t fogCountdown;
  bool forceFogBall;
};
