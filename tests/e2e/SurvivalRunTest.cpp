// A survival run as a player makes it in the real game on the kit: the title screen's survival panel,
// a few points on the small board, the end of the run, its statistics, and the way back to the title
// screen, which opens on the best results with the run's row highlighted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

namespace {

struct RunEnd {
  const char* name;
  // Script lines that end the run, the first without its tick: it follows the scoring ball.
  const char* lines;
  // The lives left as the statistics take over: a lost run has gone below zero.
  int livesAtEnd;
};

class SurvivalRun : public ::testing::TestWithParam<RunEnd> {
 protected:
  ProcessResult Run(const std::string& script) const {
    return RunScriptedGame(home, "data/mainmenu.xml", script);
  }

  ScratchFolder home;
};

// The value of the first `"key":` after `from` in a dump, up to the next comma or brace.
std::string ValueAfter(const std::string& dump, const std::string& key, size_t from = 0) {
  const std::string quoted = "\"" + key + "\":";
  const size_t start = dump.find(quoted, from);
  if (start == std::string::npos) return {};
  const size_t valueStart = start + quoted.size();
  return dump.substr(valueStart, dump.find_first_of(",}", valueStart) - valueStart);
}

// The statistics dialog's entry among the dump's widgets: its id comes right after its rectangle.
size_t StatisticsWidget(const std::string& dump) { return dump.find("\"class\":\"CSurviveStatsDialog\""); }

}  // namespace

// Ann has played level 10, which opens the small board. One red ball lands in the red basket; the run
// goes on a little longer, so that it lasts whole seconds, then ends. Its result goes into the small
// board's best results once, and the title screen opens on that very row.
TEST_P(SurvivalRun, FromTheTitleScreenToTheRunsHighlightedResult) {
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"Ann"));
    store.SetLevelScore(10, 100);
    ASSERT_TRUE(store.Save());
  }
  const std::string script =
      "1 waitfor game.board.kind == menu\n"
      // The survival plank, the second of six 56 pixels high from y 161, once it has rolled in.
      "+1 waitfor game.board.plankOffsets.1 == 0 max=1000\n"
      "+1 click 648 245\n"
      // The start button under the desk, once the panel has slid in.
      "+1 waitfor game.board.panelOffsets.2 == 0 max=1000\n"
      "+1 click 643 353\n"
      "+1 waitfor game.board.kind == game max=1000\n"
      "+1 waitfor game.board.state == 2 max=3000\n"
      // The small board's red basket spans x 440 to 520.
      "+1 ball red 480 400\n"
      "+1 waitfor game.board.score > 0 max=300\n"
      "+120 " +
      std::string(GetParam().lines) +
      // The picture dialogs hold back and fade in before their buttons answer.
      "+1 waitfor app.dialogs.0 == 10 max=3000\n+145 press 10 1\n"
      "+1 dump " +
      home.File("statistics.json") +
      "\n"
      // The first OK only hurries the counts; the second closes.
      "+1 press 10 1\n"
      "+1 waitfor game.board.kind == menu max=1000\n"
      "+1 waitfor game.board.highlightedResult >= 0 max=1000\n"
      "+1 dump " +
      home.File("menu.json") +
      "\n"
      "+1 quit\n";
  const ProcessResult result = Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  // The board stays behind its statistics with the run as it ended.
  const std::string statistics = home.Read("statistics.json");
  const std::string score = ValueAfter(statistics, "score", statistics.find("\"board\":{"));
  ASSERT_FALSE(score.empty()) << statistics;
  ASSERT_NE(score, "0");
  const size_t dialog = StatisticsWidget(statistics);
  ASSERT_NE(dialog, std::string::npos) << statistics;
  EXPECT_EQ(ValueAfter(statistics, "id", dialog), "10");
  EXPECT_EQ(ValueAfter(statistics, "text", dialog), "\"" + score + "\"")
      << "the statistics show the run's score";
  const std::string shownSeconds = ValueAfter(statistics, "value", dialog);
  ASSERT_FALSE(shownSeconds.empty()) << statistics;
  EXPECT_GE(std::stoi(shownSeconds), 1) << "the run lasted whole seconds";

  const std::string menu = home.Read("menu.json");
  const size_t board = menu.find("\"board\":{");
  EXPECT_EQ(ValueAfter(menu, "kind", board), "\"menu\"");
  EXPECT_EQ(ValueAfter(menu, "panel", board), "\"survival\"");
  EXPECT_EQ(ValueAfter(menu, "survivalDesk", board), "1");
  EXPECT_EQ(ValueAfter(menu, "highlightedResult", board), "0") << "the only run is the best one";

  CProfileManager store(home.File("appdata"));
  store.Load();
  const std::vector<CBestResult>* table = store.GetBestResults("small");
  ASSERT_NE(table, nullptr);
  ASSERT_FALSE(table->empty());
  EXPECT_EQ(table->front(), (CBestResult{std::stoi(score), std::stoi(shownSeconds), u"Ann"}));
  EXPECT_EQ(
      std::count_if(table->begin(), table->end(), [](const CBestResult& entry) { return entry.score > 0; }),
      1)
      << "the run is on the table once";

  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/levels/survival_small.xml","kind":"game")"),
            std::string::npos);
  const size_t handOver = trace.find(R"("event":"result_dialog","dialog":"CSurviveStatsDialog")");
  ASSERT_NE(handOver, std::string::npos) << trace;
  EXPECT_EQ(ValueAfter(trace, "lives", handOver), std::to_string(GetParam().livesAtEnd));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SurvivalRun,
    testing::Values(
        // Escape opens the options; their stop button ends the run.
        RunEnd{"FromTheOptions", "key escape\n+1 waitfor app.dialogs.0 == 3 max=300\n+145 press 3 4\n", 3},
        // Blue balls in the green basket, well apart: three cost the lives, the fourth puts the last at
        // stake, and the run is lost once the field has emptied.
        RunEnd{"ByLosingTheLastLife",
               "ball blue 380 400\n+20 ball blue 420 400\n+20 ball blue 380 400\n+20 ball blue 420 400\n",
               -1}),
    [](const testing::TestParamInfo<RunEnd>& param) { return std::string(param.param.name); });

}  // namespace Quor::Testing
