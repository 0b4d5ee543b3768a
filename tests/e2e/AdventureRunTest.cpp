// The whole adventure in the running game on the kit, as a player goes through it: from the title
// screen's adventure plank through the opening story to the map, every level chosen on the map and won
// with the tester's F1, the closing story after the last level and the hall of fame with the new entry
// highlighted, and back to the title screen.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/data/GameSettings.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

namespace {

constexpr int kLastLevel = 35;
constexpr int kBossLevels[] = {5, 10, 15, 20, 25, 30, 35};

// The map is dumped after these wins: the first level, a boss level, the one before the last.
constexpr int kCheckpoints[] = {1, 5, 34};

bool IsBossLevel(int level) {
  for (const int boss : kBossLevels) {
    if (boss == level) return true;
  }
  return false;
}

std::string LevelPath(int level) { return "data/levels/level_" + std::to_string(level) + ".xml"; }

// A level's story pages take a click to finish their writing and one to turn; the lessons' tips a
// click once they show. Clicks above the bricks turn nothing once play has begun, so a level without
// a dialog takes them as well.
void ClickThroughOpeningDialogs(std::ostringstream& script) {
  constexpr int kClicks = 12;
  constexpr int kClickGapTicks = 15;
  script << "+1 waitfor game.board.state != 0 max=1000\n";
  for (int click = 0; click < kClicks; ++click) script << "+" << kClickGapTicks << " click 400 20\n";
}

// The win dialog takes one press to finish counting and showing its awards and one to close; a
// boss's takes one on its way to the next stage. Its button shows once the dialog has faded in.
void LeaveTheWonLevel(std::ostringstream& script, int level) {
  const bool boss = IsBossLevel(level);
  script << "+1 waitfor app.dialogs.0 == " << (boss ? 7 : 0) << " max=3000\n"
         << "+1 waitfor widgets.1.children.0.shown == true max=500\n";
  if (boss) {
    script << "+1 press 7 2\n";
  } else {
    script << "+1 press 0 1\n+5 press 0 1\n";
  }
}

std::string MapDumpName(int level) { return "map_after_" + std::to_string(level) + ".json"; }

std::string AdventureScript(const ScratchFolder& home, const CGameSettings& settings) {
  std::ostringstream script;
  script << "1 waitfor game.board.plankOffsets.0 == 0 max=1000\n"
         // The adventure plank, the first of six from y 161.
         << "+1 click 648 189\n"
         << "+1 waitfor game.board.kind == start_story max=300\n";
  // Each caption: one click completes it, one turns to the next; the last turn leaves.
  for (int click = 0; click < 6; ++click) script << "+10 click 400 300\n";
  for (int level = 1; level <= kLastLevel; ++level) {
    const CMapMarker* marker = FindMapMarker(settings, level);
    if (marker == nullptr) return {};
    script << "+1 waitfor game.board.kind == map max=1000\n"
           << "+1 waitfor game.board.animationState == 0 max=1000\n"
           << "+1 waitfor app.dialogs.# == 0 max=300\n"
           << "+1 click " << std::lround(marker->x) << " " << std::lround(marker->y) << "\n"
           << "+1 waitfor game.board.path == " << LevelPath(level) << " max=300\n";
    ClickThroughOpeningDialogs(script);
    // A click skips the win's banner, as a player may.
    script << "+1 waitfor game.board.state == 2 max=3000\n+1 key f1\n"
           << "+1 waitfor game.board.winText.started == true max=500\n+1 click 400 20\n";
    LeaveTheWonLevel(script, level);
    for (const int checkpoint : kCheckpoints) {
      if (checkpoint == level) {
        script << "+1 waitfor game.board.kind == map max=1000\n"
               << "+1 waitfor game.board.animationState == 0 max=1000\n"
               << "+1 dump " << home.File(MapDumpName(level)) << "\n";
      }
    }
  }
  script << "+1 waitfor game.board.kind == end_story max=1000\n";
  for (int click = 0; click < 6; ++click) script << "+10 click 400 300\n";
  script << "+1 waitfor game.board.kind == hall_of_fame max=1000\n"
         << "+1 waitfor game.board.panelY == 0 max=1000\n"
         // The new entry is spelled out letter by letter into its row.
         << "+1 waitfor game.board.glyphsLanded == true max=1000\n"
         << "+1 dump " << home.File("hall.json")
         << "\n"
         // The hall's button, centred across the screen.
         << "+1 click 400 542\n"
         << "+1 waitfor game.board.kind == menu max=1000\n"
         // The adventure plank again: the map, with every level played and no arrow.
         << "+1 waitfor game.board.plankOffsets.0 == 0 max=1000\n"
         << "+1 click 648 189\n"
         << "+1 waitfor game.board.kind == map max=300\n"
         << "+1 dump " << home.File("map_at_the_end.json") << "\n"
         << "+1 quit\n";
  return script.str();
}

// The point states of a map dump, in the markers' order, as "level:state" words.
std::string PointStates(const std::string& dump) {
  static const std::regex point(R"re(\{"level":([0-9]+),"state":"([a-z_]+)")re");
  std::string states;
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), point); it != std::sregex_iterator(); ++it) {
    states += (*it)[1].str() + ":" + (*it)[2].str() + " ";
  }
  return states;
}

// What the map should show once `won` levels have been won with the tester's gold wins: the won levels
// gold (boss levels their own colour), the next one the frontier, the rest closed.
std::string ExpectedStates(int won) {
  std::string states;
  for (int level = 1; level <= kLastLevel; ++level) {
    const bool boss = IsBossLevel(level);
    const char* state = level <= won       ? (boss ? "boss" : "gold")
                        : level == won + 1 ? (boss ? "frontier_boss" : "frontier")
                                           : "closed";
    states += std::to_string(level) + ":" + state + " ";
  }
  return states;
}

TEST(AdventureRunTest, APlayerGoesFromTheTitleScreenThroughEveryLevelOfTheMapToTheHallOfFame) {
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"zorquib"));
    ASSERT_TRUE(store.Save());
  }
  std::vector<std::string> warnings;
  const CGameSettings settings =
      LoadGameSettings(std::string(ZUNDO_KIT_DIR) + "/data/gameSettings.xml", warnings);
  const std::string script = AdventureScript(home, settings);
  ASSERT_FALSE(script.empty()) << "every level has its point on the map";
  const ProcessResult result = RunScriptedGame(home, "data/mainmenu.xml", script, 900000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  for (const int won : kCheckpoints) {
    SCOPED_TRACE("after level " + std::to_string(won));
    const std::string map = home.Read(MapDumpName(won));
    EXPECT_EQ(PointStates(map), ExpectedStates(won));
    EXPECT_NE(map.find("\"frontierLevel\":" + std::to_string(won + 1) +
                       ",\"lastLevel\":" + std::to_string(won) + ",\"showArrow\":true,"),
              std::string::npos)
        << map;
    // At rest, the arrow stands 45 pixels up and left of the next level's point.
    const CMapMarker* next = FindMapMarker(settings, won + 1);
    ASSERT_NE(next, nullptr);
    std::ostringstream arrow;
    arrow << "\"arrow\":{\"x\":" << next->x - 45.0 << ",\"y\":" << next->y - 45.0 << ",";
    EXPECT_NE(map.find(arrow.str()), std::string::npos) << arrow.str() << " in " << map;
  }

  const std::string hall = home.Read("hall.json");
  EXPECT_NE(hall.find("\"rows\":1,"), std::string::npos) << hall;
  EXPECT_EQ(hall.find("\"glyphs\":0,"), std::string::npos) << "the entry flew in: " << hall;
  EXPECT_NE(hall.find("\"highlightedRow\":0,"), std::string::npos)
      << "the finished adventure is news: " << hall;

  const std::string mapAtTheEnd = home.Read("map_at_the_end.json");
  EXPECT_NE(mapAtTheEnd.find("\"showArrow\":false,"), std::string::npos) << mapAtTheEnd;
  EXPECT_EQ(PointStates(mapAtTheEnd), ExpectedStates(kLastLevel));

  // The closing story came between the last level and the hall, with no map in between.
  const std::string trace = home.Read("trace.jsonl");
  const size_t lastLevel = trace.find("\"board_switch\",\"path\":\"" + LevelPath(kLastLevel) + "\"");
  const size_t endStory = trace.find(R"("board_switch","path":"data/end_story.xml","kind":"end_story")");
  const size_t hallSwitch = trace.find(R"("board_switch","path":"data/hall_of_fame.xml")");
  ASSERT_NE(lastLevel, std::string::npos) << trace;
  EXPECT_LT(lastLevel, endStory);
  EXPECT_LT(endStory, hallSwitch);
  EXPECT_GT(trace.find(R"("board_switch","path":"data/map.xml")", lastLevel), hallSwitch);
  EXPECT_NE(trace.find(R"("board_switch","path":"data/mainmenu.xml")", hallSwitch), std::string::npos);

  // What the player has done is on disk: every level completed, the adventure in the hall.
  CProfileManager store(home.File("appdata"));
  store.Load();
  store.SetCurrentPlayer(u"zorquib");
  for (int level = 1; level <= kLastLevel; ++level) EXPECT_TRUE(store.HasPlayedLevel(level)) << level;
  ASSERT_EQ(store.GetHallOfFame().size(), 1u);
  EXPECT_EQ(store.GetHallOfFame().front().name, u"zorquib");
  EXPECT_EQ(store.GetHallOfFame().front().gold, kLastLevel - static_cast<int>(std::size(kBossLevels)));
}

}  // namespace

}  // namespace Quor::Testing
