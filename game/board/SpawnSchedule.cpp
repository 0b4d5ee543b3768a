/*
 * Decides when balls spawn, what kind they are and where they drop. The constructor turns the
 * level's seconds into centiticks and copies its countdowns. Each play update calls AdvanceTimer,
 * and when it reports a spawn, Spawn asks NextKind for the kind and then places the balls. Ice and
 * boss balls go to distinct points drawn without repeats; any other kind drops one ball on an
 * inner point, with NextIsMagnet deciding the magnet. Every random choice goes through the
 * supplied RandomDraw, so the number and order of draws fix what a seed replays.
 */
#include "game/board/SpawnSchedule.h"

#include <algorithm>
#include <limits>

#include "game/app/FrameTime.h"

namespace {

// The level's first spawn may come sooner than an interval after the start, which sets the timer
// below 0.
int32_t SignedCentiticks(float seconds) {
  // Only the magnitude goes through CentiticksFromSeconds and the sign is put back afterwards, so
  // a negative start time gives a timer the same distance below 0.
  return seconds < 0.0f ? -CentiticksFromSeconds(-seconds) : CentiticksFromSeconds(seconds);
}

// Countdowns that never restart (an interval of 0 or less) keep falling; they stop at the bottom
// instead of wrapping round.
void CountDown(int32_t& countdown) {
  // Stopping at the minimum avoids signed overflow, which is undefined behaviour.
  if (countdown > std::numeric_limits<int32_t>::min()) --countdown;
}

// A point drawn at random among those not taken yet; -1 when none is left.
int32_t TakeRandomPoint(std::vector<int32_t>& free, const RandomDraw& random) {
  if (free.empty()) return -1;
  // The clamp keeps an out-of-range draw on a real index; for example, free {0,1,2,3} with a draw
  // of 5 takes index 3. Erasing the taken entry means repeated calls on the same vector never
  // return a point twice.
  const int32_t drawn = std::clamp(random(static_cast<int32_t>(free.size())), 0, static_cast<int32_t>(free.size()) - 1);
  const int32_t point = free[static_cast<size_t>(drawn)];
  free.erase(free.begin() + drawn);
  return point;
}

// AllPoints(4) gives {0,1,2,3}; a count of 0 or less gives an empty list.
std::vector<int32_t> AllPoints(int32_t count) {
  std::vector<int32_t> points;
  for (int32_t point = 0; point < count; ++point) points.push_back(point);
  return points;
}

}  // namespace

std::optional<std::string> ChooseBallColour(const std::map<std::string, int32_t>& needBalls,
                                            const std::map<std::string, int32_t>& collected,
                                            const std::map<std::string, int32_t>& onField, bool isBossLevel,
                                            const RandomDraw& random) {
  // A boss level returns before any draw, so it uses no random number.
  if (isBossLevel) return "bomb";
  // Counts are widened to 64 bits so that adding collected and on-field counts cannot overflow; a
  // colour missing from a map counts 0.
  const auto countOf = [](const std::map<std::string, int32_t>& counts, const std::string& colour) {
    const auto found = counts.find(colour);
    return found != counts.end() ? static_cast<int64_t>(found->second) : int64_t{0};
  };
  std::vector<std::string> candidates;
  // Candidates follow the map's key order, so the same draw always picks the same colour, however
  // the maps were filled.
  for (const auto& [colour, need] : needBalls) {
    if (countOf(collected, colour) + countOf(onField, colour) < need) candidates.push_back(colour);
  }
  if (candidates.empty()) return std::nullopt;
  const int32_t count = static_cast<int32_t>(candidates.size());
  return candidates[static_cast<size_t>(std::clamp(random(count), 0, count - 1))];
}

// spawnedCount starts at 0; everything else is copied from the level, with the timer and intervals
// converted to centiticks.
CSpawnSchedule::CSpawnSchedule(const CLevelDefinition& level)
    : spawnTimer(SignedCentiticks(level.spawnTimer)),
      spawnInterval(CentiticksFromSeconds(level.spawnInterval)),
      spawnIntervalCoins(CentiticksFromSeconds(level.spawnIntervalCoins)),
      bonusCount(level.bonusCount),
      bonusInterval(level.bonusInterval),
      bonusCountdown(level.bonusCountdown),
      snowCount(level.snowCount),
      snowPerSpawn(level.snowPerSpawn),
      snowInterval(level.snowInterval),
      snowCountdown(level.snowCountdown),
      magnetCountdown(level.magnetCountdown),
      magnetInterval(level.magnetInterval),
      bombsPerSpawn(level.bombsPerSpawn),
      keyCount(level.keyCount),
      keyInterval(level.keyInterval),
      keyCountdown(level.keyCountdown),
      fogCount(level.fogCount),
      fogInterval(level.fogInterval),
      fogCountdown(level.fogCountdown),
      forceFogBall(level.forceFogBall) {}

// The timer gains speedPercent per update, and a spawn comes only once it is strictly past the
// interval. For example, with an interval of 250 at speed 100, the timer reads 100, 200, then 300,
// so the third update spawns. Any surplus is dropped when the timer restarts at 0.
bool CSpawnSchedule::AdvanceTimer(int32_t speedPercent, bool coinLesson) {
  spawnTimer += speedPercent;
  const int32_t interval = coinLesson ? spawnIntervalCoins : spawnInterval;
  if (spawnTimer <= interval) return false;
  spawnTimer = 0;
  return true;
}

// The running timer is kept, so a shorter interval can make the very next AdvanceTimer report a
// spawn.
void CSpawnSchedule::SetSpawnInterval(float seconds) { spawnInterval = CentiticksFromSeconds(seconds); }

// The countdowns are not touched; each new interval first applies when its countdown next reloads.
void CSpawnSchedule::SetRates(int32_t bonus, int32_t snow, int32_t fog) {
  bonusInterval = bonus;
  snowInterval = snow;
  fogInterval = fog;
}

// Order of precedence: bonus first, checked before anything counts down; then ice; then fog. A key
// replaces any of these except a bonus, and a forced fog ball replaces everything. Snow, bonus and
// fog only count down on spawns that are not a bonus. For example, with the bonus countdown at 1,
// this spawn brings it to 0 and the next spawn is a bonus.
std::string CSpawnSchedule::NextKind(const std::string& colour) {
  ++spawnedCount;
  std::string kind = colour;
  if (bonusCountdown < 1) {
    bonusCountdown = bonusInterval;
    kind = "bonus";
  } else {
    CountDown(snowCountdown);
    CountDown(bonusCountdown);
    // With a snow interval of 0 or less, the countdown keeps falling (held at the bottom by
    // CountDown) but never turns a ball into ice.
    if (snowCountdown < 1 && snowInterval > 0) {
      snowCountdown = snowInterval;
      kind = "ice";
    } else {
      CountDown(fogCountdown);
      if (fogCountdown < 1 && fogInterval >= 1) {
        fogCountdown = fogInterval;
        kind = "fog";
      }
    }
  }
  CountDown(keyCountdown);
  // When a bonus blocks the key, the key countdown stays below 1, so the key comes on the next
  // spawn that is not a bonus.
  if (kind != "bonus" && keyCountdown < 1) {
    keyCountdown = keyInterval;
    kind = "key";
  }
  // Any countdown that fired above has already been reloaded, so the bonus or key it chose is
  // replaced here, not postponed.
  if (forceFogBall) {
    kind = "fog";
    forceFogBall = false;
  }
  return kind;
}

bool CSpawnSchedule::NextIsMagnet() {
  // A level without magnets leaves the countdown alone rather than making every ball one.
  if (magnetInterval < 1) return false;
  // With an interval of 3 and a countdown of 3, successive calls leave 2, 1 and 0, so the third
  // call returns true and reloads to 3.
  CountDown(magnetCountdown);
  if (magnetCountdown >= 1) return false;
  magnetCountdown = magnetInterval;
  return true;
}

CSpawnResult CSpawnSchedule::Spawn(const CSpawnRequest& request, const RandomDraw& random) {
  CSpawnResult result;
  // Without spawn points, nothing is counted and no countdown moves.
  if (request.spawnPoints < 1) return result;
  // NextKind counts the spawn first, so on the first spawn of a level spawnedCount is already 1
  // when the first-level test below reads it.
  std::string kind = NextKind(request.colour);

  // The game has always drawn a point among all of them here, before the kind decides where its
  // balls go; the draw stays so that a seed replays the same run.
  random(request.spawnPoints);
  int32_t unusedBossBalls = 0;
  // Without a boss count, a local 0 stands in, so bomb and health spawns drop nothing.
  int32_t& bossBalls = request.bossBalls != nullptr ? *request.bossBalls : unusedBossBalls;
  // An even count includes 0.
  if (request.slowBoss && bossBalls % 2 == 0) kind = "health";

  std::vector<int32_t> free = AllPoints(request.spawnPoints);
  // Up to snowPerSpawn balls go to distinct points, and the loop stops when the points run out;
  // for example, 6 per spawn with 4 points gives 4. The tube stays unset for ice, bomb and health
  // spawns.
  if (kind == "ice") {
    for (int32_t ball = 0; ball < snowPerSpawn; ++ball) {
      const int32_t point = TakeRandomPoint(free, random);
      if (point < 0) break;
      result.drops.push_back({kind, point, false});
    }
  } else if (kind == "bomb" || kind == "health") {
    // Each drop uses up one boss ball; the loop stops at bombsPerSpawn, at no boss balls left, or
    // at no free points.
    for (int32_t ball = 0; ball < bombsPerSpawn && bossBalls > 0; ++ball) {
      const int32_t point = TakeRandomPoint(free, random);
      if (point < 0) break;
      --bossBalls;
      result.drops.push_back({kind, point, false});
    }
  } else {
    // Colour balls keep away from the outermost tubes, where they would fall along the walls.
    int32_t point = 0;
    if (request.lessonPoint || (request.firstLevel && spawnedCount == 1)) {
      // This gives point 1, or point 0 when there is only one point.
      point = std::min(1, request.spawnPoints - 1);
    } else if (request.spawnPoints > 2) {
      // The draw is among the inner points, shifted by 1; for example, with 5 points, random(3)
      // gives 0..2, so the ball drops at point 1 to 3, never at 0 or 4.
      point = 1 + std::clamp(random(request.spawnPoints - 2), 0, request.spawnPoints - 3);
    } else {
      // One or two points leave no inner point, so the draw is among all of them.
      point = std::clamp(random(request.spawnPoints), 0, request.spawnPoints - 1);
    }
    result.tube = point;
    // The magnet countdown moves only on spawns that reach this branch.
    result.drops.push_back({kind, point, NextIsMagnet()});
  }
  return result;
}

void CSpawnSchedule::DumpState(Quor::JsonValue& spawn) const {
  // The timer and intervals are written back in seconds; counts and countdowns are written as they
  // are.
  spawn["timer"] = static_cast<double>(SecondsFromCentiticks(spawnTimer));
  spawn["interval"] = static_cast<double>(SecondsFromCentiticks(spawnInterval));
  spawn["intervalCoins"] = static_cast<double>(SecondsFromCentiticks(spawnIntervalCoins));
  spawn["spawnedCount"] = spawnedCount;
  spawn["bonusCount"] = bonusCount;
  spawn["bonusInterval"] = bonusInterval;
  spawn["bonusCountdown"] = bonusCountdown;
  spawn["snowCount"] = snowCount;
  spawn["snowPerSpawn"] = snowPerSpawn;
  spawn["snowInterval"] = snowInterval;
  spawn["snowCountdown"] = snowCountdown;
  spawn["magnetCountdown"] = magnetCountdown;
  spawn["magnetInterval"] = magnetInterval;
  spawn["bombsPerSpawn"] = bombsPerSpawn;
  spawn["keyCount"] = keyCount;
  spawn["keyInterval"] = keyInterval;
  spawn["keyCountdown"] = keyCountdown;
  spawn["fogCount"] = fogCount;
  spawn["fogInterval"] = fogInterval;
  spawn["fogCountdown"] = fogCountdown;
  spawn["forceFogBall"] = forceFogBall;
}
