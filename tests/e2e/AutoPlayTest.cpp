#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

// The counts of a flat JSON object of numbers, e.g. "needBalls":{"blue":5,"red":5}, in a state dump.
std::map<std::string, int> CountsOf(const std::string& dump, const std::string& key) {
  std::map<std::string, int> counts;
  const std::regex object("\"" + key + "\":\\{([^}]*)\\}");
  std::smatch match;
  if (!std::regex_search(dump, match, object)) return counts;
  const std::string body = match[1];
  const std::regex entry("\"([a-z]+)\":(-?[0-9]+)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it) {
    counts[(*it)[1]] = std::stoi((*it)[2]);
  }
  return counts;
}

int CountLines(const std::string& text, const std::string& part) {
  int count = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

// The board's dialogs in the order they opened, by file name.
std::string DialogsOpened(const std::string& trace) {
  const std::regex dialog(R"("event":"board_dialog","path":"data/dialogs/([a-z_0-9]+)\.xml")");
  std::string order;
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), dialog); it != std::sregex_iterator(); ++it) {
    order += (*it)[1].str() + " ";
  }
  return order;
}

// The automatic player headless on a board, with its files in the scratch folder: "trace.jsonl",
// "state.json" (the state as the run ends), "appdata" and "registry.ini".
ProcessResult RunAutoPlayer(const ScratchFolder& home, const std::string& option, const std::string& dataRoot,
                            const std::string& board, int ticks, int timeoutMs) {
  const std::vector<std::string> args = {"-headless",
                                         "-syncload",
                                         option,
                                         "-seed=1",
                                         "-ticks=" + std::to_string(ticks),
                                         "-changedir=" + dataRoot,
                                         "-board=" + board,
                                         "-trace=" + home.File("trace.jsonl"),
                                         "-dump-state=" + home.File("state.json"),
                                         "-appdata=" + home.File("appdata"),
                                         "-registry=" + home.File("registry.ini")};
  return RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, timeoutMs);
}

struct EarlyLevel {
  const char* level;
  // The story dialogs the level shows on the way, in order.
  const char* dialogs;
  // The lesson's tip, which only a click on its brick closes.
  bool brickTip;
};

// The automatic player on the early levels of the generated kit, from the first tick to the result:
// the first teaches through lessons, dialogs and the brick tip, the second opens with a dialog.
TEST(AutoPlayTest, WinsTheEarlyLevelsOfTheKitWithClicksThroughTheirDialogsAndEndsTheRunAtTheResult) {
  const EarlyLevel levels[] = {
      {"data/levels/level_1.xml", "dialog_1 dialog_8 dialog_9 ", true},
      {"data/levels/level_2.xml", "dialog_4 ", false},
  };
  for (const EarlyLevel& test : levels) {
    SCOPED_TRACE(test.level);
    ScratchFolder home;
    const std::string level = test.level;
    const ProcessResult result = RunAutoPlayer(home, "-autoplay", ZUNDO_KIT_DIR, level, 60000, 300000);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const std::string trace = home.Read("trace.jsonl");
    const std::regex won("\"event\":\"result_dialog\",\"dialog\":\"CWinDialog\",\"level\":\"" + level + "\"");
    EXPECT_TRUE(std::regex_search(trace, won)) << "the level hands over to the win dialog";
    EXPECT_GT(CountLines(trace, "\"event\":\"autoplay_click\""), 0) << "the player clicked";
    EXPECT_GT(CountLines(trace, "\"what\":\"brick\""), 0) << "the clicks turned bricks";
    EXPECT_EQ(DialogsOpened(trace), test.dialogs);
    EXPECT_GT(CountLines(trace, "\"what\":\"dialog\""), 0) << "the dialogs were clicked through";
    EXPECT_EQ(CountLines(trace, "\"x\":360,\"y\":115,\"what\":\"dialog\"") > 0, test.brickTip)
        << "the brick tip is closed on its brick";

    // The win came from balls in their baskets, not from the tester's instant win, which explodes them.
    const std::string dump = home.Read("state.json");
    EXPECT_NE(dump.find("\"levelWon\":true"), std::string::npos);
    EXPECT_NE(dump.find("\"resultDialog\":\"CWinDialog\""), std::string::npos) << "the run ends at the result";
    const std::map<std::string, int> need = CountsOf(dump, "needBalls");
    const std::map<std::string, int> collected = CountsOf(dump, "collected");
    ASSERT_FALSE(need.empty()) << dump;
    for (const auto& [colour, count] : need) {
      const auto got = collected.find(colour);
      EXPECT_TRUE(got != collected.end() && got->second >= count) << colour << " balls collected";
    }
  }
}

// A lost level's dialog is answered like a player would: once its buttons show, the way back to the
// map is pressed (never restart, which would play on for ever), and the run ends as the level is left.
TEST(AutoPlayTest, AnswersTheDefeatDialogWithTheWayToTheMapAndEndsTheRun) {
  ScratchFolder data;
  ScratchFolder home;
  std::filesystem::create_directories(data.File("data/levels"));
  data.Write("data/levels/boss.xml", "<level boss_level=\"1\" balls_in_boss_level=\"0\"/>");
  const ProcessResult result = RunAutoPlayer(home, "-autoplay", data.Path(), "data/levels/boss.xml", 6000, 60000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string trace = home.Read("trace.jsonl");
  EXPECT_EQ(CountLines(trace, "\"what\":\"result\""), 1) << trace;
  const std::string dump = home.Read("state.json");
  EXPECT_NE(dump.find("\"resultDialog\":\"CLoseBossDialog\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"stateName\":\"leaving\""), std::string::npos) << "the run ends as the level is left";
  const std::regex tick("^\\{\"tick\":([0-9]+)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(dump, match, tick)) << dump;
  EXPECT_LT(std::stoi(match[1]), 6000) << "the run ended before its tick limit";
}

TEST(AutoPlayTest, TheOptionTakesNoValue) {
  ScratchFolder home;
  const std::vector<std::string> args = {"-headless", "-autoplay=fast", "-appdata=" + home.File("appdata"),
                                         "-registry=" + home.File("registry.ini"), "-ticks=10"};
  const ProcessResult result = RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  EXPECT_NE(result.output.find("Invalid command line parameter: -autoplay"), std::string::npos) << result.output;
}

// Through the map: from a player at the first level, standing on the map, the player clicks the
// level to play next, wins it by play, answers the win dialog with the way back to the map and goes on
// until the levels asked for are won; the run ends on the map with the arrow at rest on the next one.
TEST(AutoPlayTest, GoesOnThroughTheMapUntilTheLevelsAskedForAreWon) {
  constexpr int kLevelsToWin = 4;
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"Ann"));
    ASSERT_TRUE(store.Save());
  }
  const ProcessResult result = RunAutoPlayer(home, "-autoplay-levels=" + std::to_string(kLevelsToWin),
                                             ZUNDO_KIT_DIR, "data/map.xml", 200000, 600000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string trace = home.Read("trace.jsonl");
  for (int level = 1; level <= kLevelsToWin; ++level) {
    const std::string path = "data/levels/level_" + std::to_string(level) + ".xml";
    EXPECT_NE(trace.find("\"event\":\"result_dialog\",\"dialog\":\"CWinDialog\",\"level\":\"" + path + "\""),
              std::string::npos)
        << path << " won";
  }
  EXPECT_GE(CountLines(trace, "\"what\":\"map\""), kLevelsToWin) << "each level was chosen on the map";
  EXPECT_GT(CountLines(trace, "\"what\":\"brick\""), 0) << "the levels were played";

  const std::string dump = home.Read("state.json");
  EXPECT_NE(dump.find(R"("kind":"map","path":"data/map.xml")"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"frontierLevel\":5,\"lastLevel\":4,"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"animationState\":0,"), std::string::npos) << "the arrow came to rest";

  CProfileManager store(home.File("appdata"));
  store.Load();
  store.SetCurrentPlayer(u"Ann");
  for (int level = 1; level <= kLevelsToWin; ++level) EXPECT_TRUE(store.HasPlayedLevel(level)) << level;
  EXPECT_FALSE(store.HasPlayedLevel(kLevelsToWin + 1));
}

TEST(AutoPlayTest, TheLevelsToWinAreAWholePositiveNumber) {
  for (const char* option :
       {"-autoplay-levels", "-autoplay-levels=0", "-autoplay-levels=-2", "-autoplay-levels=3x"}) {
    SCOPED_TRACE(option);
    ScratchFolder home;
    const std::vector<std::string> args = {"-headless", option, "-appdata=" + home.File("appdata"),
                                           "-registry=" + home.File("registry.ini"), "-ticks=10"};
    const ProcessResult result =
        RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_NE(result.output.find("Invalid command line parameter: -autoplay-levels"), std::string::npos)
        << result.output;
  }
}

}  // namespace

}  // namespace Quor::Testing
