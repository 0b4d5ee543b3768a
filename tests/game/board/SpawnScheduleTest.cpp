/*
 * Checks CSpawnSchedule, which decides for each spawn request what falls and where, and
 * ChooseBallColour, which picks the next ball colour from a level's requirements. Each test builds
 * a CLevelDefinition, constructs a schedule from it and calls Spawn with a CSpawnRequest and a
 * RandomDraw. The schedule keeps its countdowns and a spawned count between calls, so the order of
 * calls is part of every expectation. Draws come either from ScriptedDraws, which feeds fixed
 * values and records each range asked for, or from the shared seeded generator in the last test.
 * AdvanceTimer is driven one update at a time to check when a spawn falls due at each game speed.
 */
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/Random.h"
#include "game/app/FrameTime.h"
#include "game/board/SpawnSchedule.h"

namespace {

// Hands out the draws it was given, in order, and counts what was asked.
class ScriptedDraws {
 public:
  // The queue is consumed front to back across every callable that Draw hands out, so one
  // ScriptedDraws serves a whole run of spawns.
  explicit ScriptedDraws(std::deque<int32_t> values) : draws(std::move(values)) {}
  RandomDraw Draw() {
    // The callable captures this, so the ScriptedDraws must outlive every Spawn or
    // ChooseBallColour call that uses it.
    return [this](int32_t n) {
      // Each requested range is logged before a value is returned, so a test can check how many
      // draws were made and over how many choices.
      asked.push_back(n);
      // Once the script runs out, every draw answers 0, so an empty script makes each random
      // choice take its first option.
      if (draws.empty()) return 0;
      const int32_t value = draws.front();
      draws.pop_front();
      return value;
    };
  }
  // Ranges passed to the draw in call order, including those answered after the script ran out.
  std::vector<int32_t> asked;

 private:
  std::deque<int32_t> draws;
};

// Each countdown starts equal to its interval, so for a kind that nothing else displaces, the
// first special comes after the same number of spawns as the gaps between later ones. For example,
// coins with interval 2 fall at spawns 3 and 6. Magnet settings stay at the level defaults.
CLevelDefinition LevelWith(int32_t bonusInterval, int32_t snowInterval, int32_t fogInterval, int32_t keyInterval) {
  CLevelDefinition level;
  level.bonusInterval = level.bonusCountdown = bonusInterval;
  level.snowInterval = level.snowCountdown = snowInterval;
  level.fogInterval = level.fogCountdown = fogInterval;
  level.keyInterval = level.keyCountdown = keyInterval;
  return level;
}

// The script is empty, so every draw answers 0 and positions stay fixed while only the kinds vary.
// A spawn with no drops is recorded as "-".
std::vector<std::string> KindsOfSpawns(CSpawnSchedule& schedule, int32_t spawns, int32_t points = 5) {
  ScriptedDraws draws({});
  std::vector<std::string> kinds;
  for (int32_t spawn = 0; spawn < spawns; ++spawn) {
    CSpawnRequest request;
    request.colour = "red";
    request.spawnPoints = points;
    const CSpawnResult result = schedule.Spawn(request, draws.Draw());
    // Only the first drop's kind is kept; any later drops of the same spawn are not compared.
    kinds.push_back(result.drops.empty() ? "-" : result.drops.front().kind);
  }
  return kinds;
}

// One parameter row: a name for the generated test, the level to build, and the kind expected from
// each spawn in order.
struct KindsCase {
  const char* name;
  CLevelDefinition level;
  std::vector<std::string> kinds;
};

class SpawnKindsTest : public testing::TestWithParam<KindsCase> {};

TEST_P(SpawnKindsTest, SpecialBallsComeInTheirTurn) {
  CSpawnSchedule schedule(GetParam().level);
  // The number of spawns comes from the length of the expected list, and the spawned count must
  // equal it because every spawn in these rows drops a ball.
  EXPECT_EQ(KindsOfSpawns(schedule, static_cast<int32_t>(GetParam().kinds.size())), GetParam().kinds);
  EXPECT_EQ(schedule.GetSpawnedCount(), static_cast<int32_t>(GetParam().kinds.size()));
}

CLevelDefinition ForcedFog() {
  CLevelDefinition level = LevelWith(1000, 1000, 10000, 100000);
  // With every interval far off, forceFogBall alone makes the first spawn fog; the second spawn
  // shows that it is not repeated.
  level.forceFogBall = true;
  return level;
}

// The name generator turns each row's name field into its test-name suffix, so names must stay
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnKindsTest,
    testing::Values(
        KindsCase{"Plain", LevelWith(1000, 1000, 10000, 100000), {"red", "red", "red"}},
        // A coin when its countdown has run below 1, then every third spawn.
        KindsCase{"Coins", LevelWith(2, 1000, 10000, 100000), {"red", "red", "bonus", "red", "red", "bonus"}},
        KindsCase{"Snow", LevelWith(1000, 2, 10000, 100000), {"red", "ice", "red", "ice"}},
        KindsCase{"Fog", LevelWith(1000, 1000, 3, 100000), {"red", "red", "fog", "red", "red", "fog"}},
        // A key takes the place of anything but a coin; its countdown runs on every spawn.
        KindsCase{"KeysAndCoins", LevelWith(1, 1000, 10000, 2), {"red", "bonus", "key", "bonus", "key", "bonus"}},
        // Snow comes before fog in the same spawn.
        KindsCase{"SnowBeforeFog", LevelWith(1000, 2, 2, 100000), {"red", "ice", "fog", "ice", "red", "ice"}},
        KindsCase{"ForcedFog", ForcedFog(), {"fog", "red"}},
        // An interval of 0 or less never gives its ball.
        KindsCase{"NoRates", LevelWith(1000, 0, 0, 100000), {"red", "red", "red"}}),
    [](const testing::TestParamInfo<KindsCase>& param) { return std::string(param.param.name); });

TEST(SpawnScheduleTest, ColourBallsAvoidTheOuterTubesAndEveryNthIsMagnetic) {
  CLevelDefinition level;
  level.magnetInterval = level.magnetCountdown = 2;
  CSpawnSchedule schedule(level);
  // The first draw picks among all points and is left unused; the second picks among the inner ones.
  ScriptedDraws draws({4, 2, 0, 0, 1, 2});
  std::vector<CSpawnResult> results;
  for (int32_t spawn = 0; spawn < 3; ++spawn) {
    CSpawnRequest request;
    request.colour = "green";
    request.spawnPoints = 5;
    results.push_back(schedule.Spawn(request, draws.Draw()));
  }
  // Two draws are made per spawn, over 5 and then over 3 choices: on five points a colour ball
  // chooses only among points 1 to 3, never 0 or 4.
  EXPECT_EQ(draws.asked, (std::vector<int32_t>{5, 3, 5, 3, 5, 3}));
  ASSERT_EQ(results[0].drops.size(), 1u);
  // The inner draw 2 lands on point 3, because inner draws are offset by one, and the reported
  // tube is that same point.
  EXPECT_EQ(results[0].drops[0].point, 3);
  EXPECT_EQ(results[0].tube, 3);
  EXPECT_FALSE(results[0].drops[0].magnet);
  // Draws 0 and 0 give point 1 with the magnet; draws 1 and 2 then give point 3 again, plain.
  EXPECT_EQ(results[1].drops[0].point, 1);
  EXPECT_TRUE(results[1].drops[0].magnet);
  EXPECT_EQ(results[2].drops[0].point, 3);
  EXPECT_FALSE(results[2].drops[0].magnet);
}

TEST(SpawnScheduleTest, MediumBoardColourBallsEnterAtTheMiddleTwo) {
  CSpawnSchedule schedule(CLevelDefinition{});
  for (const int32_t draw : {0, 1}) {
    // The first draw is the unused one over all four points; the second picks between points 1 and
    // 2, so draws 0 and 1 give points 1 and 2.
    ScriptedDraws draws({0, draw});
    CSpawnRequest request;
    request.colour = "blue";
    request.spawnPoints = 4;
    EXPECT_EQ(schedule.Spawn(request, draws.Draw()).drops.at(0).point, 1 + draw);
  }
}

TEST(SpawnScheduleTest, SnowBallsTakeDistinctPointsAndNeverMoreThanThereAre) {
  CLevelDefinition level = LevelWith(1000, 1, 10000, 100000);
  level.snowPerSpawn = 9;
  CSpawnSchedule schedule(level);
  ScriptedDraws draws({0, 0, 0, 0, 0, 0});
  CSpawnRequest request;
  request.colour = "red";
  request.spawnPoints = 4;
  const CSpawnResult result = schedule.Spawn(request, draws.Draw());
  std::vector<int32_t> points;
  for (const CSpawnDrop& drop : result.drops) {
    EXPECT_EQ(drop.kind, "ice");
    points.push_back(drop.point);
  }
  // With snowPerSpawn 9 on a four-point board and every draw 0, the drops come out at 0, 1, 2, 3
  // in order: the count is cut to the points available and no point repeats.
  EXPECT_EQ(points, (std::vector<int32_t>{0, 1, 2, 3}));
  // A spawn of snow only reports no tube, unlike the colour spawn above, whose tube matched its
  // point.
  EXPECT_FALSE(result.tube);
}

TEST(SpawnScheduleTest, BossLevelsDropBombsWhileBossBallsLast) {
  CLevelDefinition level;
  level.bombsPerSpawn = 2;
  CSpawnSchedule schedule(level);
  int32_t bossBalls = 3;
  CSpawnRequest request;
  request.colour = "bomb";
  request.spawnPoints = 5;
  // The schedule updates the counter through this pointer, so it must outlive the Spawn calls that
  // use it.
  request.bossBalls = &bossBalls;
  ScriptedDraws draws({});
  // Two bombs fall per spawn while at least two remain: from 3 the first spawn drops 2, the last
  // ball drops alone, and at 0 nothing falls.
  EXPECT_EQ(schedule.Spawn(request, draws.Draw()).drops.size(), 2u);
  EXPECT_EQ(schedule.Spawn(request, draws.Draw()).drops.size(), 1u);
  EXPECT_TRUE(schedule.Spawn(request, draws.Draw()).drops.empty());
  EXPECT_EQ(bossBalls, 0);

  // The slow boss turns the spawn into health balls at an even count.
  int32_t slowBossBalls = 2;
  request.bossBalls = &slowBossBalls;
  request.slowBoss = true;
  const CSpawnResult health = schedule.Spawn(request, draws.Draw());
  ASSERT_FALSE(health.drops.empty());
  EXPECT_EQ(health.drops[0].kind, "health");
}

TEST(SpawnScheduleTest, NoSpawnPointsSpawnNothingAndCountNothing) {
  CSpawnSchedule schedule(CLevelDefinition{});
  ScriptedDraws draws({});
  CSpawnRequest request;
  request.colour = "red";
  // spawnPoints keeps the request's default here; with no point to use, nothing falls and the
  // spawned count does not move.
  EXPECT_TRUE(schedule.Spawn(request, draws.Draw()).drops.empty());
  EXPECT_EQ(schedule.GetSpawnedCount(), 0);
}

TEST(SpawnScheduleTest, TimerFiresHalfASecondAfterStartThenEveryInterval) {
  CLevelDefinition level;
  level.spawnInterval = 2.0f;
  level.spawnTimer = 1.5f;
  CSpawnSchedule schedule(level);
  std::vector<int32_t> firedAt;
  for (int32_t update = 1; update <= 500; ++update) {
    // At full speed an update adds a hundredth of a second. After 50 updates, 1.5 s reaches
    // exactly 2.0 s, which does not fire, so the first spawn comes on update 51. The later gaps of
    // 201 updates follow the same rule counted up from zero.
    if (schedule.AdvanceTimer(kFullSpeed, false)) firedAt.push_back(update);
  }
  // A spawn is due once the timer has passed the interval, not when it reaches it.
  EXPECT_EQ(firedAt, (std::vector<int32_t>{51, 252, 453}));
  // A lesson's early ball comes that long after the call, whatever the timer stood at.
  schedule.SpawnIn(CentiticksFromSeconds(0.5f));
  int32_t updates = 1;
  while (!schedule.AdvanceTimer(kFullSpeed, false)) ASSERT_LT(updates++, 1000);
  // Half a second is reached on update 50 and only passed on 51, whatever the timer held before
  // the call.
  EXPECT_EQ(updates, 51);
  // At game speed 0 the timer stands still.
  CSpawnSchedule stopped(level);
  for (int32_t update = 0; update < 1000; ++update) EXPECT_FALSE(stopped.AdvanceTimer(0, false));
}

TEST(SpawnScheduleTest, TheFirstSpawnComesOnTheSameUpdateAtAnyGameSpeed) {
  struct Case {
    const char* name;
    float timer;
    float interval;
    int32_t speedPercent;
    bool coinLesson;
    int32_t firstAt;
  };
  // Half speed needs twice the updates, 101. At 30 percent each update adds 0.3 hundredths, so 166
  // updates give 49.8 and the wait is passed on update 167. The coin row waits 0.1 s from 0, and
  // the last row passes 0.01 s starting from -0.49 s after 51 updates.
  const Case cases[] = {
      {"full speed", 1.5f, 2.0f, 100, false, 51},
      {"half speed", 1.5f, 2.0f, 50, false, 101},
      {"a speed that does not divide the wait", 1.5f, 2.0f, 30, false, 167},
      {"the coin lesson's interval", 0.0f, 0.1f, 100, true, 11},
      {"the shortest interval with the first ball half a second off", -0.49f, 0.01f, 100, false, 51},
  };
  for (const Case& c : cases) {
    CLevelDefinition level;
    level.spawnTimer = c.timer;
    // The interval not under test is set to 50 s, so only the one selected by coinLesson can fire
    // within the loop.
    level.spawnInterval = c.coinLesson ? 50.0f : c.interval;
    level.spawnIntervalCoins = c.coinLesson ? c.interval : 50.0f;
    CSpawnSchedule schedule(level);
    int32_t updates = 1;
    while (!schedule.AdvanceTimer(c.speedPercent, c.coinLesson) && updates < 10000) ++updates;
    EXPECT_EQ(updates, c.firstAt) << c.name;
  }
}

// Requirements per colour, the counts already collected and on the field, the single scripted
// draw, and the expected colour, or none when nothing is short.
struct ColourCase {
  const char* name;
  std::map<std::string, int32_t> need;
  std::map<std::string, int32_t> collected;
  std::map<std::string, int32_t> onField;
  int32_t draw;
  std::optional<std::string> colour;
};

TEST(SpawnScheduleTest, ColourIsDrawnAmongTheRequirementsStillShort) {
  const std::vector<ColourCase> cases = {
      {"all short", {{"blue", 2}, {"green", 2}, {"red", 2}}, {}, {}, 1, "green"},
      {"collected and on the field count", {{"blue", 2}, {"green", 2}, {"red", 2}}, {{"blue", 1}}, {{"blue", 1}}, 0,
       "green"},
      {"one left", {{"blue", 2}, {"red", 2}}, {{"red", 2}}, {{"blue", 1}}, 0, "blue"},
      {"all met", {{"blue", 1}}, {{"blue", 1}}, {}, 0, std::nullopt},
      {"no requirement", {}, {}, {}, 0, std::nullopt},
  };
  for (const ColourCase& test : cases) {
    ScriptedDraws draws({test.draw});
    EXPECT_EQ(ChooseBallColour(test.need, test.collected, test.onField, false, draws.Draw()), test.colour) << test.name;
  }
  ScriptedDraws none({});
  // With the bomb flag set, the answer is bomb even with no requirements at all.
  EXPECT_EQ(ChooseBallColour({}, {}, {}, true, none.Draw()), "bomb");
}

TEST(SpawnScheduleTest, SeededRunGivesTheSameColoursAndKindsInOrder) {
  // The shared generator with a fixed seed: a level with coins every 4 and snow every 5 spawns.
  const auto run = [] {
    // Seeding inside the lambda makes both runs start from the same generator state, which the
    // comparison of the two runs relies on.
    Quor::SeedRandom(1234);
    CLevelDefinition level = LevelWith(4, 5, 10000, 100000);
    CSpawnSchedule schedule(level);
    const RandomDraw random = [](int32_t n) { return Quor::Rand(n); };
    const std::map<std::string, int32_t> need = {{"blue", 5}, {"green", 5}, {"red", 5}, {"yellow", 5}};
    std::vector<std::string> kinds;
    for (int32_t spawn = 0; spawn < 12; ++spawn) {
      CSpawnRequest request;
      // Nothing is ever collected, so every colour stays short and the optional always holds a
      // colour.
      request.colour = *ChooseBallColour(need, {}, {}, false, random);
      request.spawnPoints = 5;
      for (const CSpawnDrop& drop : schedule.Spawn(request, random).drops) {
        kinds.push_back(drop.kind + "@" + std::to_string(drop.point));
      }
    }
    return kinds;
  };
  const std::vector<std::string> kinds = run();
  EXPECT_EQ(kinds, run());
  // Twelve entries for twelve spawns: each spawn here drops exactly one ball.
  ASSERT_EQ(kinds.size(), 12u);
  // Specials land on the spawns their countdowns name.
  EXPECT_TRUE(kinds[4].starts_with("bonus@"));
  EXPECT_TRUE(kinds[5].starts_with("ice@"));
  EXPECT_TRUE(kinds[9].starts_with("bonus@"));
  EXPECT_TRUE(kinds[11].starts_with("ice@"));
  // The remaining spawns are colour balls, which land on points 1 to 3 of five. The point is read
  // from the last character, which works because it is a single digit.
  for (const size_t colour : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 10u}) {
    const std::string kind = kinds[colour].substr(0, kinds[colour].find('@'));
    EXPECT_TRUE(kind == "red" || kind == "green" || kind == "blue" || kind == "yellow") << kinds[colour];
    const char point = kinds[colour].back();
    EXPECT_TRUE(point >= '1' && point <= '3') << kinds[colour];
  }
}

}  // namespace
