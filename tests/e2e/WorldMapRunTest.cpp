#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/data/GameSettings.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

namespace {

struct ArrowState {
  double x = 0;
  double y = 0;
  double targetX = 0;
  double targetY = 0;
};

// The map's arrow as a state dump shows it; all zero when the dump holds none.
ArrowState ArrowOf(const std::string& dump) {
  static const std::regex arrow(
      R"re("arrow":\{"x":([-0-9.e]+),"y":([-0-9.e]+),"targetX":([-0-9.e]+),"targetY":([-0-9.e]+))re");
  std::smatch match;
  if (!std::regex_search(dump, match, arrow)) return {};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

}  // namespace

// The real game on the kit: the tester wins the level at his frontier with F1 and answers the win
// dialog; the level slides out to the map, which waits for its fade-in with the won point in view,
// then moves the arrow on to the next level and comes to rest there.
TEST(WorldMapRunTest, AWonLevelLeadsToTheMapWithTheArrowMovingToTheNextLevel) {
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    store.AddPlayer(u"zorquib");
    // Level 14 opens without any dialog, so play begins by itself.
    for (int32_t level = 1; level <= 13; ++level) store.CompleteLevel(level);
    ASSERT_TRUE(store.Save());
  }
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n"
      "+1 key f1\n"
      "+1 waitfor game.board.resultDialog == CWinDialog max=3000\n"
      "+150 press 0 1\n"
      "+5 press 0 1\n"
      "+1 waitfor game.board.kind == map max=2000\n"
      "+1 dump " +
      home.File("arrived.json") +
      "\n"
      "+1 waitfor game.board.animationState == 2 max=300\n"
      "+20 dump " +
      home.File("moving.json") +
      "\n"
      "+1 waitfor game.board.animationState == 0 max=1000\n"
      "+1 dump " +
      home.File("rest.json") +
      "\n"
      "+1 quit\n";
  const ProcessResult result = RunScriptedGame(home, "data/levels/level_14.xml", script, 300000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string arrived = home.Read("arrived.json");
  EXPECT_NE(arrived.find(R"("kind":"map","path":"data/map.xml")"), std::string::npos) << arrived;
  EXPECT_NE(arrived.find(R"("frontierLevel":15,"lastLevel":14)"), std::string::npos) << arrived;
  EXPECT_NE(arrived.find(R"("animationState":1)"), std::string::npos) << "the map waits for its fade-in";
  EXPECT_NE(arrived.find(R"({"level":14,"state":"gold","medal":"gold"})"), std::string::npos)
      << "the tester's win is a gold one: " << arrived;

  const ArrowState start = ArrowOf(arrived);
  const ArrowState moving = ArrowOf(home.Read("moving.json"));
  const ArrowState rest = ArrowOf(home.Read("rest.json"));
  EXPECT_EQ(moving.targetX, start.targetX);
  EXPECT_EQ(moving.targetY, start.targetY);
  const double travelled = std::hypot(moving.x - start.x, moving.y - start.y);
  EXPECT_GT(travelled, 25.0) << "20 ticks at 1.5 pixels each";
  EXPECT_LT(travelled, 35.0);
  EXPECT_EQ(rest.x, start.targetX);
  EXPECT_EQ(rest.y, start.targetY);
  // The arrow's picture stands 45 pixels up and left of the point it marks: level 14's, then level 15's.
  std::vector<std::string> warnings;
  const CGameSettings settings =
      LoadGameSettings(std::string(ZUNDO_KIT_DIR) + "/data/gameSettings.xml", warnings);
  const CMapMarker* won = FindMapMarker(settings, 14);
  const CMapMarker* next = FindMapMarker(settings, 15);
  ASSERT_NE(won, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(start.x, won->x - 45.0);
  EXPECT_EQ(start.y, won->y - 45.0);
  EXPECT_EQ(start.targetX, next->x - 45.0);
  EXPECT_EQ(start.targetY, next->y - 45.0);
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/map.xml","kind":"map")"), std::string::npos)
      << trace;
}

}  // namespace Quor::Testing
