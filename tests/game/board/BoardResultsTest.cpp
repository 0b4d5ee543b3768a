// A level's end handed over to its result dialog and the dialog's answer followed, in the test's own
// process against fake services.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/DialogIds.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/FadingDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

constexpr int kTickLimit = 6000;

class BoardResultsTest : public ::testing::Test {
 protected:
  BoardResultsTest() {
    store.Load();
    EXPECT_TRUE(store.AddPlayer(u"someone"));
    store.SetCurrentPlayer(u"someone");
    services.profiles = &store;
  }

  // Level 7: past the newcomer's tips and lessons.
  std::unique_ptr<CGameBoard> Build(const std::string& xml) {
    Quor::Platform::Testing::WriteTextFile(folder.File("level_7.xml"), xml);
    return std::make_unique<CGameBoard>(services, folder.File("level_7.xml"));
  }

  static bool TickIntoPlay(CGameBoard& board) {
    for (int tick = 0; tick < kTickLimit && board.GetState() != BoardState::Playing; ++tick) board.Tick();
    return board.GetState() == BoardState::Playing;
  }

  // Where a ball dropped lands in the basket of a colour.
  static Quor::Vec2 AboveBasket(const CGameBoard& board, const std::string& colour) {
    const std::vector<CBasket>& baskets = board.GetBasketRow().GetBaskets();
    const auto found = std::find_if(baskets.begin(), baskets.end(),
                                    [&](const CBasket& basket) { return basket.GetColour() == colour; });
    const Quor::Vec2 top =
        board.GetBasketRow().TopCentreOf(found == baskets.end() ? 0 : static_cast<int32_t>(found - baskets.begin()));
    return {top.x, top.y - 20.0f};
  }

  // Drops a green ball into the red basket whenever none is on its way, until the last life is at
  // stake, then waits for the level to hand over. Coins may lodge on the bricks meanwhile.
  static void LoseAllLives(CGameBoard& board) {
    for (int tick = 0; tick < kTickLimit && board.GetResultDialog().empty(); ++tick) {
      const auto& balls = board.GetBalls().All();
      const bool greenFalling = std::any_of(balls.begin(), balls.end(),
                                            [](const auto& ball) { return ball->GetKind() == "green"; });
      if (!greenFalling && !board.GetCounters().IsLastLifeAtStake()) {
        const Quor::Vec2 at = AboveBasket(board, "red");
        board.PlaceBall("green", at.x, at.y, false);
      }
      board.Tick();
    }
  }

  // A red ball dropped into the red basket, for a score worth a place on the best results.
  static void ScoreOnce(CGameBoard& board) {
    const Quor::Vec2 at = AboveBasket(board, "red");
    ASSERT_TRUE(board.PlaceBall("red", at.x, at.y, false));
    for (int tick = 0; tick < kTickLimit && board.GetCounters().GetScore() == 0; ++tick) board.Tick();
    ASSERT_GT(board.GetCounters().GetScore(), 0);
  }

  CFadingDialog* Dialog(int32_t dialogId) const {
    return dynamic_cast<CFadingDialog*>(services.FindDialog(dialogId));
  }

  // Ticks the board with its dialog over it, as the game does, until the dialog's buttons show.
  bool TickUntilLive(CGameBoard& board, int32_t dialogId) {
    for (int tick = 0; tick < kTickLimit; ++tick) {
      CFadingDialog* dialog = Dialog(dialogId);
      if (dialog == nullptr) return false;
      if (dialog->GetPhase() == CFadingDialog::Phase::Live) return true;
      dialog->Tick();
      board.Tick();
    }
    return false;
  }

  // Presses a button of the live dialog and ticks until the board switches; the states the board
  // passed through on the way.
  std::vector<BoardState> PressAndFollow(CGameBoard& board, int32_t dialogId, int32_t buttonId) {
    Dialog(dialogId)->ButtonReleased(buttonId);
    std::vector<BoardState> states;
    for (int tick = 0; tick < kTickLimit && services.switches.empty(); ++tick) {
      if (CFadingDialog* dialog = Dialog(dialogId)) dialog->Tick();
      board.Tick();
      if (states.empty() || states.back() != board.GetState()) states.push_back(board.GetState());
    }
    return states;
  }

  int CountRuns(const char* boardName) const {
    const std::vector<CBestResult>& table = *store.GetBestResults(boardName);
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const CBestResult& entry) { return entry.score > 0; }));
  }

  Quor::Platform::Testing::TempDir folder;
  CProfileManager store{folder.File("appdata")};
  FakeBoardServices services;
};

}  // namespace

// A lost level shows its dialog over the board, which no longer closes on a click: the dialog's
// buttons decide between the same level as a new board and the closing slide to the map.
TEST_F(BoardResultsTest, ALostLevelsDialogLeadsToARestartOrToTheMap) {
  struct Case {
    const char* name;
    const char* xml;
    const char* dialog;
    int32_t dialogId;
    int32_t buttonId;
    bool toMap;
  };
  const std::vector<Case> cases{
      {"restart", "<level time_between_balls='100'><NeedBalls><a color='red' count='5'/></NeedBalls></level>",
       "CLoseDialog", kLoseDialogId, 1, false},
      {"back to the map", "<level time_between_balls='100'><NeedBalls><a color='red' count='5'/></NeedBalls></level>",
       "CLoseDialog", kLoseDialogId, 2, true},
      {"boss: restart", "<level boss_level='1' balls_in_boss_level='0'/>", "CLoseBossDialog", kLoseBossDialogId, 1,
       false},
      {"boss: back to the map", "<level boss_level='1' balls_in_boss_level='0'/>", "CLoseBossDialog",
       kLoseBossDialogId, 2, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    services.switches.clear();
    services.traceEvents.clear();
    const std::unique_ptr<CGameBoard> board = Build(test.xml);
    ASSERT_TRUE(TickIntoPlay(*board));
    LoseAllLives(*board);
    ASSERT_EQ(board->GetResultDialog(), test.dialog);
    ASSERT_NE(Dialog(test.dialogId), nullptr);
    EXPECT_TRUE(board->dialogShown);
    EXPECT_EQ(services.music.back(), "sounds/interface/defeat_melody.ogg");
    EXPECT_NE(std::find_if(services.traceEvents.begin(), services.traceEvents.end(),
                           [&](const std::string& event) {
                             return event.starts_with(std::string("result_dialog {\"dialog\":\"") + test.dialog);
                           }),
              services.traceEvents.end());

    board->OnMouseDown(400, 300, 1);
    ASSERT_TRUE(TickUntilLive(*board, test.dialogId));
    EXPECT_EQ(board->GetState(), BoardState::Playing) << "a click on the board does not close the level";

    const std::vector<BoardState> states = PressAndFollow(*board, test.dialogId, test.buttonId);
    EXPECT_EQ(services.switches, std::vector<std::string>{test.toMap ? "data/map.xml" : board->GetBoardPath()});
    EXPECT_EQ(std::find(states.begin(), states.end(), BoardState::Leaving) != states.end(), test.toMap)
        << "only the way to the map slides the panels out";
    EXPECT_FALSE(board->dialogShown);
    EXPECT_FALSE(services.screenMemory.lastWonLevel) << "a lost level leaves the map nothing to celebrate";
  }
}

// However a survival run ends, its result goes on the table once, when its statistics show it, and the
// board then leaves for the menu.
TEST_F(BoardResultsTest, ASurvivalRunIsRecordedOnceHoweverItEnds) {
  for (const bool byChoice : {false, true}) {
    SCOPED_TRACE(byChoice ? "ended from the options" : "lost");
    services.switches.clear();
    const std::unique_ptr<CGameBoard> board = Build("<level survive='1' board_size='small' time_between_balls='100'/>");
    ASSERT_TRUE(TickIntoPlay(*board));
    const int before = CountRuns("small");
    ScoreOnce(*board);
    if (byChoice) {
      board->EndSurvivalRun();
    } else {
      LoseAllLives(*board);
    }
    ASSERT_EQ(board->GetResultDialog(), "CSurviveStatsDialog");
    ASSERT_NE(Dialog(kSurviveStatsDialogId), nullptr);
    EXPECT_EQ(CountRuns("small"), before + 1);
    const std::vector<CBestResult>& table = *store.GetBestResults("small");
    EXPECT_NE(std::find_if(table.begin(), table.end(),
                           [&](const CBestResult& entry) {
                             return entry.score == board->GetCounters().GetScore() && entry.name == u"someone";
                           }),
              table.end());

    board->EndSurvivalRun();
    ASSERT_TRUE(TickUntilLive(*board, kSurviveStatsDialogId));
    // The first OK finishes the counts, the second closes.
    Dialog(kSurviveStatsDialogId)->ButtonReleased(1);
    const std::vector<BoardState> states = PressAndFollow(*board, kSurviveStatsDialogId, 1);
    EXPECT_EQ(services.switches, std::vector<std::string>{"data/mainmenu.xml"});
    // The menu that follows is handed the run, to open on its row in the table.
    const std::optional<CSurvivalResult> handed = std::exchange(services.screenMemory.lastSurvivalResult, std::nullopt);
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->name, u"someone");
    EXPECT_EQ(handed->score, board->GetCounters().GetScore());
    EXPECT_NE(std::find_if(table.begin(), table.end(),
                           [&](const CBestResult& entry) {
                             return entry.name == handed->name && entry.score == handed->score &&
                                    entry.seconds == handed->seconds;
                           }),
              table.end())
        << "the very row the table holds";
    EXPECT_NE(std::find(states.begin(), states.end(), BoardState::Leaving), states.end());
    EXPECT_EQ(CountRuns("small"), before + 1) << "leaving records nothing more";
  }
}
