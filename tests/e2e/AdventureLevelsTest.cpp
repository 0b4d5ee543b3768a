#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

constexpr int kAdventureLevels = 35;
constexpr const char* kSurvivalBoards[] = {"data/levels/survival_small.xml", "data/levels/survival_medium.xml",
                                           "data/levels/survival_big.xml"};

std::string LevelPath(int level) { return "data/levels/level_" + std::to_string(level) + ".xml"; }

// A level's opening dialog comes two seconds into the board; a few pages take two clicks each (one
// finishes the writing, one turns the page). The clicks land above the bricks, where they turn nothing
// once play has begun, so a level without a dialog takes them as well.
void ClickThroughOpeningDialogs(std::ostringstream& script) {
  constexpr int kFirstClickTicks = 220;
  constexpr int kClickGapTicks = 25;
  constexpr int kClicks = 10;
  script << "+" << kFirstClickTicks << " click 400 20\n";
  for (int click = 1; click < kClicks; ++click) script << "+" << kClickGapTicks << " click 400 20\n";
}

// One run through every adventure level of the kit: each opens, is clicked through its dialogs,
// reaches play and is won with the tester's F1, and then the next is switched to.
std::string ScriptThroughAllLevels() {
  std::ostringstream script;
  script << "1 waitfor game.board.path == " << LevelPath(1) << " max=3000\n";
  for (int level = 1; level <= kAdventureLevels; ++level) {
    if (level > 1) {
      script << "+1 switch " << LevelPath(level) << "\n"
             << "+1 waitfor game.board.path == " << LevelPath(level) << " max=3000\n";
    }
    ClickThroughOpeningDialogs(script);
    script << "+1 waitfor game.board.state == 2 max=3000\n";
    script << "+1 key f1\n+1 waitfor game.board.levelWon == true max=100\n";
  }
  // The survival boards have no end to reach; a few seconds of play show what they draw and play.
  for (const char* board : kSurvivalBoards) {
    script << "+1 switch " << board << "\n"
           << "+1 waitfor game.board.path == " << board << " max=3000\n"
           << "+1 waitfor game.board.state == 2 max=3000\n"
           << "+500 dump /dev/null\n";
  }
  script << "+1 quit\n";
  return script.str();
}

// The trace lines from the switch to the first level on: the loading screen's optional logos may be
// missing by design.
std::vector<std::string> LinesFromFirstLevel(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  bool inLevels = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"board_switch\"") != std::string::npos && line.find(LevelPath(1)) != std::string::npos) {
      inLevels = true;
    }
    if (inLevels) lines.push_back(line);
  }
  return lines;
}

TEST(AdventureLevelsTest, EveryLevelOfTheKitOpensPlaysAndIsWonAndEverySurvivalBoardPlaysWithNoFileMissing) {
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    store.AddPlayer(u"zorquib");
    store.SetCurrentPlayer(u"zorquib");
    ASSERT_TRUE(store.Save());
  }
  home.Write("script.txt", ScriptThroughAllLevels());
  const std::vector<std::string> args = {"-headless",
                                         "-syncload",
                                         "-seed=3",
                                         std::string("-changedir=") + ZUNDO_KIT_DIR,
                                         "-board=" + LevelPath(1),
                                         "-script=" + home.File("script.txt"),
                                         "-trace=" + home.File("trace.jsonl"),
                                         "-appdata=" + home.File("appdata"),
                                         "-registry=" + home.File("registry.ini")};
  const ProcessResult result =
      RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 600000);
  const std::vector<std::string> lines = LinesFromFirstLevel(home.Read("trace.jsonl"));

  std::string lastLevel;
  std::vector<std::string> levelsSeen;
  const std::regex levelSwitch(R"re("event":"board_switch","path":"(data/levels/[a-z_0-9]+\.xml)")re");
  for (const std::string& line : lines) {
    std::smatch match;
    if (std::regex_search(line, match, levelSwitch)) {
      lastLevel = match[1];
      levelsSeen.push_back(lastLevel);
    }
    EXPECT_EQ(line.find("\"file_missing\""), std::string::npos) << "in " << lastLevel << ": " << line;
  }
  ASSERT_EQ(result.exitCode, 0) << "stopped in " << lastLevel << "\n" << result.output;
  ASSERT_EQ(levelsSeen.size(), static_cast<size_t>(kAdventureLevels) + std::size(kSurvivalBoards));
  EXPECT_EQ(levelsSeen[kAdventureLevels - 1], LevelPath(kAdventureLevels));
  EXPECT_EQ(levelsSeen.back(), std::string(kSurvivalBoards[2]));
}

}  // namespace

}  // namespace Quor::Testing
