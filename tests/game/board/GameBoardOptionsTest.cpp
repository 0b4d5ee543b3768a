// The game board's options and spell book, played in process against fake services: what each way
// out of the options leads to, and that play stands still behind either dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/DialogIds.h"
#include "game/app/ScreenFader.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/BookDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// Bounds every wait loop, so a board or dialog that never reaches the awaited state fails the test
// instead of hanging it.
constexpr int kTickLimit = 3000;
// The ASCII escape key: from play it opens the options, and sent to the options dialog it closes
// them.
constexpr int32_t kKeyEscape = 27;
// A level that needs twenty red balls, so the board stays in play throughout each test.
constexpr const char* kLevel = "<level><NeedBalls><a color='red' count='20'/></NeedBalls></level>";

class GameBoardOptionsTest : public ::testing::Test {
 protected:
  std::unique_ptr<CGameBoard> BuildInPlay(const std::string& xml) {
    Quor::Platform::Testing::WriteTextFile(folder.File("level_7.xml"), xml);
    auto board = std::make_unique<CGameBoard>(services, folder.File("level_7.xml"));
    for (int tick = 0; tick < kTickLimit && board->GetState() != BoardState::Playing; ++tick) board->Tick();
    // An EXPECT, not an ASSERT, because ASSERT cannot return from a function that returns a value;
    // a stuck board is reported and still returned.
    EXPECT_EQ(board->GetState(), BoardState::Playing);
    return board;
  }

  // The board and its open dialog tick together, as in the game.
  void TickBoth(CGameBoard& board, int32_t dialogId) {
    board.Tick();
    if (Quor::Dialog* dialog = services.FindDialog(dialogId)) dialog->Tick();
  }

  // Waits for the fade-in to reach Live before the caller presses any button.
  template <typename DialogType>
  DialogType& TickUntilLive(CGameBoard& board, int32_t dialogId) {
    auto* dialog = dynamic_cast<DialogType*>(services.FindDialog(dialogId));
    EXPECT_NE(dialog, nullptr);
    for (int tick = 0; tick < kTickLimit && dialog->GetPhase() != CFadingDialog::Phase::Live; ++tick) {
      TickBoth(board, dialogId);
    }
    return *dialog;
  }

  // A ball placed high on the field, to watch whether play moves.
  float PlaceWatchedBall(CGameBoard& board) {
    EXPECT_TRUE(board.PlaceBall("red", 300.0f, 100.0f, false));
    return WatchedBallHeight(board);
  }

  static float WatchedBallHeight(const CGameBoard& board) {
    // back() is the most recently placed ball. Falling raises y, as the checks of y greater than
    // placedAt + 1 show.
    return board.GetBalls().All().back()->GetPosition().y;
  }

  Quor::Platform::Testing::TempDir folder;
  FakeBoardServices services;
};

}  // namespace

TEST_F(GameBoardOptionsTest, EachWayOutOfTheOptionsLeadsWhereItSays) {
  struct Case {
    const char* level;
    int32_t button;
    // The board switched to; empty: play goes on on this board.
    std::string switchedTo;
    std::string resultDialog;
  };
  const std::string levelPath = folder.File("level_7.xml");
  const std::vector<Case> cases = {
      {kLevel, COptionsDialog::kOkButtonId, "", ""},
      {kLevel, COptionsDialog::kMenuButtonId, "data/mainmenu.xml", ""},
      {kLevel, COptionsDialog::kRestartButtonId, levelPath, ""},
      {kLevel, COptionsDialog::kMapButtonId, "data/map.xml", ""},
      // A survival run ends with its statistics, on this board and with the score it has.
      {"<level survive='1'/>", COptionsDialog::kMapButtonId, "", "CSurviveStatsDialog"},
  };
  // The services are shared across the cases, so switches is cleared for each new board.
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.level << " button " << test.button);
    services.switches.clear();
    const std::unique_ptr<CGameBoard> board = BuildInPlay(test.level);
    board->OnKeyDown(kKeyEscape);
    ASSERT_EQ(board->GetState(), BoardState::OptionsOpen);
    COptionsDialog& options = TickUntilLive<COptionsDialog>(*board, kOptionsDialogId);
    EXPECT_EQ(options.GetVariant(), OptionsVariant::Game);
    options.ButtonReleased(test.button);

    // Ends on either outcome: a requested switch, or the board back in play, as for OK or a
    // survival run's statistics.
    for (int tick = 0; tick < kTickLimit && services.switches.empty() && board->GetState() != BoardState::Playing;
         ++tick) {
      TickBoth(*board, kOptionsDialogId);
    }
    EXPECT_FALSE(services.IsDialogOpen(kOptionsDialogId));
    // Only the first switch counts; an empty string means no switch was requested.
    EXPECT_EQ(services.switches.empty() ? std::string() : services.switches.front(), test.switchedTo);
    EXPECT_EQ(board->GetResultDialog(), test.resultDialog);
    // Staying on this board means being back in play, with no command pending and the screen fader
    // not left fading out.
    if (test.switchedTo.empty()) {
      EXPECT_EQ(board->GetState(), BoardState::Playing);
      EXPECT_EQ(board->GetPendingCommand(), "");
      EXPECT_NE(CScreenFader::Get().GetMode(), CScreenFader::Mode::FadingOut) << "the screen does not stay dark";
    }
  }
}

TEST_F(GameBoardOptionsTest, PlayStandsStillWhileTheOptionsAreOpenAndGoesOnWhenTheyClose) {
  const std::unique_ptr<CGameBoard> board = BuildInPlay(kLevel);
  const float placedAt = PlaceWatchedBall(*board);
  board->ButtonReleased(CHudButtons::kMenuButtonId);
  ASSERT_EQ(board->GetState(), BoardState::OptionsOpen);
  // A second menu press and an escape, both while the options are open, must neither close nor
  // replace the dialog.
  board->ButtonReleased(CHudButtons::kMenuButtonId);
  board->OnKeyDown(kKeyEscape);
  EXPECT_EQ(services.closedDialogs.size(), 0u) << "a second press opens no second dialog";

  // The ball has not moved during the fade-in ticks.
  COptionsDialog& options = TickUntilLive<COptionsDialog>(*board, kOptionsDialogId);
  EXPECT_EQ(WatchedBallHeight(*board), placedAt);
  options.OnKeyDown(kKeyEscape);
  for (int tick = 0; tick < kTickLimit && board->GetState() != BoardState::Playing; ++tick) {
    TickBoth(*board, kOptionsDialogId);
  }
  // The loop stops on the tick the board returns to Playing, and the ball still has not moved; it
  // falls only on the ticks after.
  EXPECT_EQ(WatchedBallHeight(*board), placedAt) << "play waits until the dialog has gone";
  for (int tick = 0; tick < 10; ++tick) board->Tick();
  EXPECT_GT(WatchedBallHeight(*board), placedAt + 1.0f);
}

TEST_F(GameBoardOptionsTest, TheBookButtonOpensTheBookWhichHoldsPlayUntilItHasClosed) {
  const std::unique_ptr<CGameBoard> board = BuildInPlay(kLevel);
  const float placedAt = PlaceWatchedBall(*board);
  board->ButtonReleased(CHudButtons::kBookButtonId);
  ASSERT_TRUE(services.IsDialogOpen(kBookDialogId));
  EXPECT_TRUE(board->dialogShown);

  CBookDialog& book = TickUntilLive<CBookDialog>(*board, kBookDialogId);
  EXPECT_EQ(WatchedBallHeight(*board), placedAt);
  // A click at the watched ball's spot and a menu press are both ignored while the book is open.
  // Unlike the options, the book leaves BoardState at Playing and holds play through dialogShown.
  board->OnMouseDown(300, 100, 1);
  board->ButtonReleased(CHudButtons::kMenuButtonId);
  EXPECT_EQ(board->GetState(), BoardState::Playing) << "no options over the book";

  book.ButtonReleased(CBookDialog::kCloseMarkId);
  // Ticks until the book has gone, at which point dialogShown is cleared and the ball is still
  // where it was placed.
  for (int tick = 0; tick < kTickLimit && services.IsDialogOpen(kBookDialogId); ++tick) {
    TickBoth(*board, kBookDialogId);
  }
  EXPECT_FALSE(board->dialogShown);
  EXPECT_EQ(WatchedBallHeight(*board), placedAt);
  for (int tick = 0; tick < 10; ++tick) board->Tick();
  EXPECT_GT(WatchedBallHeight(*board), placedAt + 1.0f);
}
