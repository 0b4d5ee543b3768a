#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "BuildPaths.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

// Runs the real game on a data folder holding only the level files the test writes.
class GameBoardRun : public ::testing::Test {
 protected:
  void WriteLevel(const std::string& name, const std::string& xml) const {
    std::filesystem::create_directories(data.File("data/levels"));
    data.Write("data/levels/" + name, xml);
  }

  ProcessResult RunLevel(const std::string& level, const std::string& script, const std::string& dumpName) const {
    std::filesystem::create_directories(home.File("run"));
    home.Write("script.txt", script);
    const std::vector<std::string> args = {"-headless", "-syncload", "-seed=7", "-changedir=" + data.Path(),
                                           "-board=data/levels/" + level, "-script=" + home.File("script.txt"),
                                           "-dump-state=" + home.File(dumpName), "-appdata=" + home.File("appdata"),
                                           "-trace=" + home.File("trace.jsonl")};
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + home.File("config"),
                                                  "XDG_DATA_HOME=" + home.File("data"),
                                                  "XDG_RUNTIME_DIR=" + home.File("run"), "SDL_VIDEODRIVER=dummy",
                                                  "SDL_AUDIODRIVER=dummy"};
    return RunProcess(ZUNDO_BINARY, args, environment, 120000);
  }

  // The players' store with one player, who is the current one.
  void AddCurrentPlayer(const std::u16string& name) const {
    CProfileManager store(home.File("appdata"));
    store.Load();
    store.AddPlayer(name);
    store.SetCurrentPlayer(name);
    ASSERT_TRUE(store.Save());
  }

  ScratchFolder data;
  ScratchFolder home;
};

// The board's part of a dump, up to the players' store that follows it.
std::string BoardPart(const std::string& dump) {
  const size_t start = dump.find("\"board\":{");
  const size_t end = dump.find("\"profiles\":", start);
  return start == std::string::npos ? std::string() : dump.substr(start, end - start);
}

struct LandingCase {
  const char* name;
  const char* boardSize;
  double x;
  // Just above the basket line of that board.
  double dropY;
};

class BallLandingTest : public GameBoardRun, public testing::WithParamInterface<LandingCase> {};

TEST_P(BallLandingTest, APlacedBallFallsIntoItsBasketAndCounts) {
  const LandingCase& test = GetParam();
  // One red basket on every board; the level asks for more than the one ball, so it goes on.
  WriteLevel("drop.xml", std::string("<level board_size=\"") + test.boardSize +
                             "\"><NeedBalls><a color=\"red\" count=\"2\"/></NeedBalls></level>");
  const std::string script = "1 waitfor game.board.state == 2 max=3000\n+1 ball red " + std::to_string(test.x) + " " +
                             std::to_string(test.dropY) + "\n+100 quit\n";
  const ProcessResult result = RunLevel("drop.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string board = BoardPart(home.Read("state.json"));
  EXPECT_NE(board.find("\"balls\":[]"), std::string::npos) << board;
  EXPECT_NE(board.find("\"collected\":{\"red\":1}"), std::string::npos) << board;
  EXPECT_NE(board.find("\"score\":100,"), std::string::npos) << board;
  EXPECT_NE(board.find("\"lives\":3,"), std::string::npos) << board;
  EXPECT_NE(board.find("\"levelWon\":false"), std::string::npos) << board;
}

INSTANTIATE_TEST_SUITE_P(Boards, BallLandingTest,
                         testing::Values(LandingCase{"Big", "big", 300, 440}, LandingCase{"Small", "small", 300, 400}),
                         [](const testing::TestParamInfo<LandingCase>& param) { return std::string(param.param.name); });

TEST_F(GameBoardRun, SameSeedAndScriptGiveTheSameBoardTwice) {
  WriteLevel("busy.xml",
             "<level time_between_balls=\"0.4\" bonus_count=\"3\" snow_balls_count=\"2\" key_count=\"1\">"
             "<NeedBalls><a color=\"red\" count=\"6\"/><b color=\"green\" count=\"6\"/><c color=\"blue\" count=\"6\"/>"
             "</NeedBalls><LockedBricks><a x=\"2\" y=\"4\"/></LockedBricks></level>");
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+50 click 400 120\n+100 click 320 200\n+600 ball yellow 250 200 "
      "magnet\n+1 quit\n";
  ASSERT_EQ(RunLevel("busy.xml", script, "first.json").exitCode, 0);
  ASSERT_EQ(RunLevel("busy.xml", script, "second.json").exitCode, 0);
  const std::string first = BoardPart(home.Read("first.json"));
  ASSERT_NE(first.find("\"spawnedCount\":"), std::string::npos) << first;
  EXPECT_EQ(first.find("\"spawnedCount\":0,"), std::string::npos) << "balls spawned during the run";
  EXPECT_NE(first.find("\"magnetic\":true"), std::string::npos) << first;
  EXPECT_EQ(first, BoardPart(home.Read("second.json")));
}

TEST_F(GameBoardRun, BallCommandRefusesWhatNoSpawnWouldMake) {
  WriteLevel("empty.xml", "<level/>");
  for (const char* command : {"ball purple 400 300", "ball red 400", "ball red x 300", "ball red 400 300 sticky"}) {
    const ProcessResult result =
        RunLevel("empty.xml", std::string("1 waitfor game.board.state == 2 max=3000\n+1 ") + command + "\n+1 quit\n",
                 "state.json");
    EXPECT_NE(result.exitCode, 0) << command;
  }
}

// A red ball in the red basket meets the level's one requirement while a green ball still falls from
// the top: the level is won, but its win text waits for an empty field.
TEST_F(GameBoardRun, TheWinWaitsForTheFieldToEmpty) {
  WriteLevel("win.xml", "<level><NeedBalls><a color=\"red\" count=\"1\"/></NeedBalls></level>");
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 ball green 400 60\n+1 ball red 280 455\n+20 quit\n";
  ASSERT_EQ(RunLevel("win.xml", script, "state.json").exitCode, 0);
  const std::string board = BoardPart(home.Read("state.json"));
  EXPECT_NE(board.find("\"levelWon\":true"), std::string::npos) << board;
  EXPECT_NE(board.find("\"winDelay\":0,"), std::string::npos) << board;
  EXPECT_NE(board.find("\"resultDialog\":\"\""), std::string::npos) << board;
  EXPECT_NE(board.find("\"kind\":\"green\""), std::string::npos) << board;

  // Alone, the red ball wins and hands over to the win dialog; its OK, once to hurry the count and
  // once more to close, ends the level, which leaves for the map once its panels are out.
  const std::string alone = "1 waitfor game.board.state == 2 max=3000\n+1 ball red 280 455\n"
                            "+1 waitfor game.board.resultDialog == CWinDialog max=4000\n+150 press 0 1\n"
                            "+5 press 0 1\n+1 waitfor game.board.stateName == leaving max=100\n"
                            "+1 waitfor game.board.pendingCommand == to_map max=1000\n+200 quit\n";
  const ProcessResult closing = RunLevel("win.xml", alone, "won.json");
  ASSERT_EQ(closing.exitCode, 0) << closing.output;
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find("\"result_dialog\""), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/map.xml")"), std::string::npos) << trace;
}

// Three balls in the wrong baskets, well apart, leave no life; the fourth puts the last one at stake, and the
// level is lost only once the ball still falling has been cleared away.
TEST_F(GameBoardRun, TheLossWaitsForTheFieldToEmpty) {
  WriteLevel("lose.xml", "<level><NeedBalls><a color=\"red\" count=\"5\"/></NeedBalls></level>");
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 ball green 400 60\n+1 ball red 340 455\n+1 ball red 380 455\n"
      "+1 ball red 420 455\n+1 ball red 460 455\n+30 dump " + home.File("stake.json") +
      "\n+1 waitfor game.board.resultDialog == CLoseDialog max=3000\n+1 quit\n";
  const ProcessResult result = RunLevel("lose.xml", script, "lost.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string stake = BoardPart(home.Read("stake.json"));
  EXPECT_NE(stake.find("\"lives\":0,"), std::string::npos) << stake;
  EXPECT_NE(stake.find("\"lastLifeAtStake\":true"), std::string::npos) << stake;
  EXPECT_NE(stake.find("\"levelLost\":false"), std::string::npos) << stake;
  EXPECT_NE(stake.find("\"kind\":\"green\""), std::string::npos) << stake;
  const std::string lost = BoardPart(home.Read("lost.json"));
  EXPECT_NE(lost.find("\"lives\":-1,"), std::string::npos) << lost;
  EXPECT_NE(lost.find("\"ballsLost\":4,"), std::string::npos) << lost;
}

// F1 wins at once for the level tester only.
TEST_F(GameBoardRun, FOneWinsForTheTesterOnly) {
  WriteLevel("level_4.xml", "<level><NeedBalls><a color=\"red\" count=\"9\"/></NeedBalls></level>");
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 ball green 400 60\n+1 key f1\n+2 quit\n";
  for (const std::u16string& name : {std::u16string(u"someone"), std::u16string(u"zorquib")}) {
    AddCurrentPlayer(name);
    ASSERT_EQ(RunLevel("level_4.xml", script, "state.json").exitCode, 0);
    const std::string board = BoardPart(home.Read("state.json"));
    const bool tester = name == u"zorquib";
    EXPECT_EQ(board.find("\"levelWon\":true") != std::string::npos, tester) << board;
    // The tester's win clears the field at once.
    EXPECT_EQ(board.find("\"kind\":\"green\"") == std::string::npos, tester) << board;
  }
}

// Requirements that ask for nothing leave nothing to play for: the level is won at once and hands
// over to the win dialog, on every board size, with nothing spawned.
TEST_F(GameBoardRun, NothingToCollectIsWonAtOnce) {
  const char* const levels[] = {
      "<level/>",
      "<level><NeedBalls/></level>",
      "<level><NeedBalls><a color=\"red\" count=\"0\"/><a color=\"green\" count=\"-4\"/></NeedBalls></level>",
      "<level board_size=\"small\"><NeedBalls><a color=\"blue\" count=\"0\"/></NeedBalls></level>",
      "<level board_size=\"medium\"><NeedBalls><a color=\"purple\" count=\"5\"/></NeedBalls></level>",
  };
  const std::string script = "1 waitfor game.board.resultDialog == CWinDialog max=3000\n+1 quit\n";
  for (const char* xml : levels) {
    WriteLevel("odd.xml", xml);
    const ProcessResult result = RunLevel("odd.xml", script, "state.json");
    ASSERT_EQ(result.exitCode, 0) << xml << "\n" << result.output;
    EXPECT_NE(BoardPart(home.Read("state.json")).find("\"spawnedCount\":0,"), std::string::npos) << xml;
  }
}

// A win saves the store several times; when the disk refuses, each failure goes to the trace and stderr and
// the player hears of it once. A folder in the place of a backup makes every save fail here, even as root.
TEST_F(GameBoardRun, AStoreThatCannotBeSavedIsReportedAndThePlayerIsToldOnce) {
  // An adventure level: the profile keeps nothing of a level file outside the adventure.
  WriteLevel("level_7.xml", "<level/>");
  AddCurrentPlayer(u"Ann");
  const std::string backup = home.File("appdata/profiles.xml.bak");
  std::filesystem::remove(backup);
  std::filesystem::create_directories(backup + "/in the way");
  const std::string script = "1 waitfor game.board.resultDialog == CWinDialog max=3000\n+5 quit\n";
  const ProcessResult result = RunLevel("level_7.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string trace = home.Read("trace.jsonl");
  const std::regex failed(
      "\"event\":\"save_failed\",\"file\":\"[^\"]*/appdata/profiles.xml.bak\",\"reason\":\"[^\"]+\"");
  const auto failures =
      std::distance(std::sregex_iterator(trace.begin(), trace.end(), failed), std::sregex_iterator());
  EXPECT_GE(failures, 2) << trace;
  const std::regex told("\"event\":\"message_box\",\"caption\":\"Progress not saved\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(trace.begin(), trace.end(), told), std::sregex_iterator()), 1)
      << trace;
  EXPECT_NE(result.output.find("progress not saved to "), std::string::npos) << result.output;
}

// A boss level whose bombs are all spent ends as lost instead of running on empty, and drops
// nothing more, not even coins.
TEST_F(GameBoardRun, ABossLevelOutOfBombsIsLost) {
  WriteLevel("boss.xml", "<level boss_level=\"1\" balls_in_boss_level=\"0\" time_between_balls=\"0.5\"/>");
  const std::string script = "1 waitfor game.board.resultDialog == CLoseBossDialog max=3000\n+300 quit\n";
  const ProcessResult result = RunLevel("boss.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string board = BoardPart(home.Read("state.json"));
  EXPECT_NE(board.find("\"spawnedCount\":0,"), std::string::npos) << board;
}

// In the running game the boss's defeat dialog stands over the board until its back button, pressed
// once it shows, sends the level sliding out and on to the map.
TEST_F(GameBoardRun, TheDefeatDialogsBackButtonLeavesForTheMap) {
  WriteLevel("boss.xml", "<level boss_level=\"1\" balls_in_boss_level=\"0\"/>");
  const std::string script = "1 waitfor game.board.resultDialog == CLoseBossDialog max=3000\n+100 dump " +
                             home.File("open.json") + "\n+1 press 2 2\n+1 waitfor game.board.stateName == leaving max=10\n"
                             "+1 waitfor game.board.pendingCommand == to_map max=1000\n+200 quit\n";
  const ProcessResult result = RunLevel("boss.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string open = BoardPart(home.Read("open.json"));
  EXPECT_NE(open.find("\"dialogShown\":true"), std::string::npos) << open;
  EXPECT_NE(open.find("\"stateName\":\"playing\""), std::string::npos) << open;
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/map.xml")"), std::string::npos) << trace;
}

// The first level's lesson with real balls: the game eases to a stop at the first contact for the
// brick tip, which holds play until its brick is clicked, the red ball that meets the requirement hands over to the coin lesson, coins bring a
// fourth life (however many the first balls cost), and the level is won once the field is empty.
// Without the spells, their lesson is left out.
TEST_F(GameBoardRun, TheFirstLevelTeachesBricksThenCoinsThenWins) {
  WriteLevel("level_1.xml", "<level time_between_balls=\"100\" time_between_balls_then_collect_coins=\"100\">"
                            "<NeedBalls><a color=\"red\" count=\"1\"/></NeedBalls></level>");
  std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 ball green 300 30\n"
      "+1 waitfor game.board.tutorialState == was_brick_help max=3000\n+0 dump " + home.File("stopped.json") +
      "\n+1 waitfor game.board.stateName == tip_dialog max=10\n+50 click 360 115\n"
      "+1 waitfor game.board.state == 2 max=300\n+1 ball red 280 455\n+1 waitfor game.board.tutorialState == need_collect_coins max=3000\n";
  for (int32_t coin = 0; coin < 9; ++coin) script += "+60 ball bonus 280 455\n";
  script += "+1 waitfor game.board.resultDialog == CWinDialog max=4000\n+1 quit\n";
  const ProcessResult result = RunLevel("level_1.xml", script, "won.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string stopped = BoardPart(home.Read("stopped.json"));
  EXPECT_NE(stopped.find("\"timeScale\":0,"), std::string::npos) << stopped;
  EXPECT_NE(stopped.find("\"kind\":\"tip\",\"textId\":70,"), std::string::npos) << stopped;
  const std::string won = BoardPart(home.Read("won.json"));
  EXPECT_NE(won.find("\"tutorialState\":\"coins_collected\""), std::string::npos) << won;
  EXPECT_NE(won.find("\"levelWon\":true"), std::string::npos) << won;

  const std::string trace = home.Read("trace.jsonl");
  const std::regex dialogs(R"("path":"data/dialogs/(dialog_\d).xml")");
  std::string order;
  for (auto match = std::sregex_iterator(trace.begin(), trace.end(), dialogs); match != std::sregex_iterator();
       ++match) {
    order += (*match)[1].str() + " ";
  }
  EXPECT_EQ(order, "dialog_1 dialog_8 dialog_9 ");
}

// The second level opens with its own lesson dialog after the level's start dialog; the dialog
// before the start comes once the panels are in.
TEST_F(GameBoardRun, LevelDialogsComeInTheirOrder) {
  WriteLevel("level_2.xml", "<level start_dialog=\"data/dialogs/dialog_level_2.xml\" "
                            "dialog_before_start_particles=\"data/dialogs/dialog_before.xml\">"
                            "<NeedBalls><a color=\"red\" count=\"3\"/></NeedBalls></level>");
  const std::string script = "1 waitfor game.board.startText.started == true max=3000\n+1 quit\n";
  ASSERT_EQ(RunLevel("level_2.xml", script, "state.json").exitCode, 0);
  EXPECT_NE(BoardPart(home.Read("state.json")).find("\"tutorialState\":\"step_1\""), std::string::npos);
  const std::string trace = home.Read("trace.jsonl");
  const size_t start = trace.find("dialog_level_2.xml");
  const size_t lesson = trace.find("dialog_4.xml");
  const size_t before = trace.find("dialog_before.xml");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(lesson, std::string::npos);
  ASSERT_NE(before, std::string::npos);
  EXPECT_LT(start, lesson);
  EXPECT_LT(lesson, before);
}

// The shake offset of a dump's board, e.g. "-3,2".
std::string ShakeOffset(const std::string& board) {
  std::smatch found;
  static const std::regex kShake(R"re("shake":\{"timersMs":\[[0-9,]*\],"x":(-?[0-9]+),"y":(-?[0-9]+)\})re");
  return std::regex_search(board, found, kShake) ? found[1].str() + "," + found[2].str() : std::string();
}

// The script's "shake" restarts a shake timer: the frame jumps about from 0.1 s to 0.3 s after, and
// is still again before and after.
TEST_F(GameBoardRun, TheShakeCommandShakesTheFieldForItsWindowOnly) {
  WriteLevel("calm.xml", "<level/>");
  std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 shake 1\n+5 dump " + home.File("before.json") + "\n";
  for (int32_t dump = 0; dump < 8; ++dump) {
    script += "+2 dump " + home.File("in" + std::to_string(dump) + ".json") + "\n";
  }
  script += "+30 quit\n";
  const ProcessResult result = RunLevel("calm.xml", script, "after.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;

  EXPECT_EQ(ShakeOffset(BoardPart(home.Read("before.json"))), "0,0");
  int32_t shaken = 0;
  for (int32_t dump = 0; dump < 8; ++dump) {
    const std::string offset = ShakeOffset(BoardPart(home.Read("in" + std::to_string(dump) + ".json")));
    ASSERT_FALSE(offset.empty());
    if (offset != "0,0") ++shaken;
  }
  // Offsets under a pixel are cut to nothing, so a few in-window updates may stand still.
  EXPECT_GE(shaken, 4);
  EXPECT_EQ(ShakeOffset(BoardPart(home.Read("after.json"))), "0,0");

  for (const char* command : {"shake 2", "shake -1", "shake", "shake one", "shake 0 1"}) {
    const ProcessResult refused = RunLevel(
        "calm.xml", std::string("1 waitfor game.board.state == 2 max=3000\n+1 ") + command + "\n+1 quit\n",
        "no.json");
    EXPECT_NE(refused.exitCode, 0) << command;
  }
}

// The tester's win starts the salute, and with it the fireworks, a burst every quarter second.
TEST_F(GameBoardRun, AWinLaunchesFireworksWhileTheSaluteSounds) {
  WriteLevel("level_4.xml", "<level><NeedBalls><a color=\"red\" count=\"9\"/></NeedBalls></level>");
  AddCurrentPlayer(u"zorquib");
  const std::string script =
      "1 waitfor game.board.state == 2 max=3000\n+1 key f1\n"
      "+1 waitfor game.board.fireworksLaunched >= 3 max=300\n+1 quit\n";
  const ProcessResult result = RunLevel("level_4.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(BoardPart(home.Read("state.json")).find("\"resultDialog\":\"\""), std::string::npos);
}

// The cursor: the hammer over a brick, the pointer over the open field, and after a click the hammer
// raised, struck, then back to what lies under it.
TEST_F(GameBoardRun, TheCursorIsAHammerOverABrickAndStrikesAfterAClick) {
  WriteLevel("bricks.xml", "<level/>");
  std::string script = "1 waitfor game.board.state == 2 max=3000\n";
  const std::vector<std::pair<std::string, int32_t>> steps = {
      {"move 240 80", 2}, {"move 5 300", 2}, {"click 5 300", 2}, {"", 6}, {"", 20}};
  for (size_t step = 0; step < steps.size(); ++step) {
    if (!steps[step].first.empty()) script += "+1 " + steps[step].first + "\n";
    script += "+" + std::to_string(steps[step].second) + " dump " +
              home.File("c" + std::to_string(step) + ".json") + "\n";
  }
  script += "+1 quit\n";
  const ProcessResult result = RunLevel("bricks.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  ASSERT_NE(home.Read("c0.json").find("\"x\":240,\"y\":80,"), std::string::npos)
      << "no brick where the mouse went";

  // Hammer, pointer, hammer raised, hammer struck, pointer.
  const std::vector<int32_t> kinds = {4, 0, 4, 5, 0};
  for (size_t step = 0; step < kinds.size(); ++step) {
    const std::string dump = home.Read("c" + std::to_string(step) + ".json");
    EXPECT_NE(dump.find("\"cursorKind\":" + std::to_string(kinds[step]) + ","), std::string::npos)
        << "step " << step << ": " << dump.substr(0, 300);
  }
}

// "replay" opens the statistics a level's point on the map opens: the boss's for a boss level, the
// plain ones otherwise. Replaying plays the level; levels outside the adventure are refused.
TEST_F(GameBoardRun, TheReplayCommandOpensALevelsStatisticsAndTheirReplayButtonPlaysIt) {
  WriteLevel("level_4.xml", "<level><NeedBalls><a color=\"red\" count=\"9\"/></NeedBalls></level>");
  WriteLevel("level_5.xml", "<level boss_level=\"1\" boss_number=\"2\"/>");
  const std::string script = "1 waitfor game.board.state == 2 max=3000\n+1 replay 5\n+1 dump " +
                             home.File("boss.json") +
                             "\n+1 replay 4\n+150 press 12 2\n+100 quit\n";
  const ProcessResult result = RunLevel("level_4.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string boss = home.Read("boss.json");
  EXPECT_NE(boss.find("\"dialogs\":[13]"), std::string::npos) << boss.substr(0, 400);
  EXPECT_NE(boss.find("\"class\":\"CReplayBossDialog\""), std::string::npos);
  const std::string trace = home.Read("trace.jsonl");
  const std::regex levelSwitch(R"("event":"board_switch","path":"data/levels/level_4.xml")");
  EXPECT_EQ(std::distance(std::sregex_iterator(trace.begin(), trace.end(), levelSwitch), std::sregex_iterator()), 2)
      << "the level again after the replay button";
  EXPECT_NE(home.Read("state.json").find("\"dialogs\":[13]"), std::string::npos) << "the boss's stay open";

  for (const char* command : {"replay 0", "replay 36", "replay four", "replay"}) {
    const ProcessResult refused = RunLevel(
        "level_4.xml", std::string("1 waitfor game.board.state == 2 max=3000\n+1 ") + command + "\n+1 quit\n",
        "no.json");
    EXPECT_NE(refused.exitCode, 0) << command;
  }
}

}  // namespace

}  // namespace Quor::Testing
