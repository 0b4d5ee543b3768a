#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BoardLayout.h"

// The hint a level shows at its first update: a small tutorial dialog of `kind` pointing at (x, y)
// with the game text `textId`.
struct CStartTip {
  int32_t kind = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::string textId;
};

// A brick as level files address it.
struct CBrickPosition {
  int32_t column = 0;
  int32_t line = 0;

  bool operator==(const CBrickPosition&) const = default;
};

// The boss of a boss level: the class and speed it is built with, then the level's overrides of the
// boss's own values, each applied only when the level gives it.
struct CBossSetup {
  int32_t number = 1;
  float speedMult = 1.0f;
  std::optional<float> hp;
  std::optional<int32_t> posY;
  std::optional<float> moveSpeedMult;
  std::optional<int32_t> leftCorner;
  std::optional<int32_t> rightCorner;
  std::optional<float> timeBetweenSpells;
};

// Hit points of a boss whose level does not set them.
inline constexpr float kDefaultBossHp = 25.0f;

// Values that, once a level or survival step has set them, stay in force for every later level of
// the same run until another one sets them again.
struct CCarriedLevelValues {
  float snowBallTimeMin = 1.0f;
  float snowBallTimeMax = 2.0f;
  float fogBallTimeMin = 1.0f;
  float fogBallTimeMax = 2.0f;
  float fogTime = 4.5f;
  int32_t fogChangeSpellsCount = 8;
  float autoFreezeTimeMin = 4.0f;
  float autoFreezeTimeMax = 8.0f;
  float bossUleySpawnTime = 22.0f;
};

// The values the running game carries from level to level.
extern CCarriedLevelValues gCarriedLevelValues;

// What one survival step changes; what it does not name stays as it is. Its timings of snow and fog
// balls are carried values.
struct CSurvivalStep {
  std::optional<int32_t> points;
  std::optional<std::string> music;
  std::optional<float> speedMultiplier;
  std::optional<float> spawnInterval;
  std::optional<bool> forceFogBall;
  std::optional<int32_t> bonusInterval;
  std::optional<int32_t> snowInterval;
  std::optional<int32_t> fogInterval;
  std::optional<float> snowBallTimeMin;
  std::optional<float> snowBallTimeMax;
  std::optional<int32_t> snowPerSpawn;
  std::optional<float> fogBallTimeMin;
  std::optional<float> fogBallTimeMax;
  std::optional<float> fogTime;
  std::optional<float> beeInterval;
  std::optional<int32_t> beesPerFlight;
  std::optional<float> beeFlightChance;
};

// Everything a game board takes from its level file, under the board's own field names, with the
// board's defaults where the file is silent.
struct CLevelDefinition {
  // The path the board was created with, and the file the level's keys were read from (the difficulty
  // variant of an adventure level).
  std::string levelPath;
  std::string readPath;
  // The text after the path's last '_', without ".xml", read as a number: 12 for level 12, 0 for a survival
  // board or a name without a number.
  int32_t levelNumber = 0;

  BoardSize boardSize = BoardSize::Big;
  bool isSurvival = false;

  std::string background = "background_01";
  // The level's music track, when it names one.
  std::optional<std::string> music;
  // The second track; empty clears it.
  std::string music2;
  std::string nextLevel;
  std::string startDialog;
  std::string dialogBeforeStart;
  std::optional<CStartTip> startTip;
  std::string spellNameAfterKey;

  float speedMultiplier = 1.0f;
  float speedMultiplierCoins = 1.0f;
  // Seconds since the last spawn, and between two spawns.
  float spawnTimer = 0.0f;
  float spawnInterval = 3.0f;
  float spawnIntervalCoins = 3.0f;

  // Balls to collect per colour; colours in name order, as the baskets of a small board take them.
  std::map<std::string, int32_t> needBalls;
  // Basket colours from left to right.
  std::vector<std::string> basketColours;
  std::vector<CBrickPosition> lockedBricks;
  // The spell of every bonus slot, slot 1 first; "empty" where the level places none.
  std::vector<std::string> bonusSlotSpells;
  // Lines whose bricks freeze by themselves.
  std::vector<int32_t> frozenLines;

  // Special balls: how many the level spreads, how many spawns lie between two, and how many spawns
  // are left until the next one.
  int32_t bonusCount = 10;
  int32_t bonusInterval = 1000;
  int32_t bonusCountdown = 1000;
  int32_t snowCount = 0;
  int32_t snowPerSpawn = 1;
  int32_t snowInterval = 1000;
  int32_t snowCountdown = 1000;
  int32_t magnetCountdown = -1;
  // Every n-th ordinary ball is magnetic; 0 or less: none.
  int32_t magnetInterval = -1;
  int32_t bombsPerSpawn = 1;
  int32_t keyCount = 0;
  int32_t keyInterval = 100000;
  int32_t keyCountdown = 100000;
  int32_t fogCount = 0;
  int32_t fogInterval = 10000;
  int32_t fogCountdown = 10000;

  bool isBossLevel = false;
  CBossSetup boss;
  int32_t bossBalls = 10;
  int32_t bossBallsTotal = 10;

  // Seconds between bee flights (none when not positive) and until the next one.
  float beeInterval = -1.0f;
  float beeTimer = 0.0f;
  int32_t beesPerFlight = 1;
  // Percent of flights that carry `beesPerFlight` bees rather than one.
  float beeFlightChance = 50.0f;

  // Survival: the step loaded last, the score that loads the next one, a fog ball owed.
  int32_t stepNumber = 0;
  int32_t stepPoints = 150;
  bool forceFogBall = false;
  // Every step the file has, by number.
  std::map<int32_t, CSurvivalStep> survivalSteps;
};
