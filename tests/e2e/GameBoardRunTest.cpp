#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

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
                                           "-dump-state=" + home.File(dumpName)};
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + home.File("config"),
                                                  "XDG_DATA_HOME=" + home.File("data"),
                                                  "XDG_RUNTIME_DIR=" + home.File("run"), "SDL_VIDEODRIVER=dummy",
                                                  "SDL_AUDIODRIVER=dummy"};
    return RunProcess(ZUNDO_BINARY, args, environment, 120000);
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
  double dropY;
  // The floor of that board less the ball's radius of 12.
  double restY;
};

class BallLandingTest : public GameBoardRun, public testing::WithParamInterface<LandingCase> {};

TEST_P(BallLandingTest, APlacedBallComesToRestOnTheFloor) {
  const LandingCase& test = GetParam();
  // No requirements: nothing spawns to get in the way.
  WriteLevel("drop.xml", std::string("<level board_size=\"") + test.boardSize + "\"/>");
  const std::string script = "1 waitfor game.board.state == 2 max=3000\n+1 ball red " + std::to_string(test.x) + " " +
                             std::to_string(test.dropY) + "\n+400 quit\n";
  const ProcessResult result = RunLevel("drop.xml", script, "state.json");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string board = BoardPart(home.Read("state.json"));
  std::smatch ball;
  ASSERT_TRUE(std::regex_search(board, ball,
                                std::regex(R"re("balls":\[\{"kind":"red","x":([-0-9.e]+),"y":([-0-9.e]+),"vx":([-0-9.e]+),"vy":([-0-9.e]+))re")))
      << board;
  EXPECT_NEAR(std::stod(ball[1]), test.x, 0.5);
  EXPECT_NEAR(std::stod(ball[2]), test.restY, 0.5);
  EXPECT_NEAR(std::stod(ball[4]), 0.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Boards, BallLandingTest,
                         testing::Values(LandingCase{"Big", "big", 400, 470, 508},
                                         LandingCase{"Small", "small", 400, 440, 468}),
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

}  // namespace

}  // namespace Quor::Testing
