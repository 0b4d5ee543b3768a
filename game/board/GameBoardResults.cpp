// The hand-over to the result dialogs and what the board does with their answers.

#include <memory>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "game/app/FrameTime.h"
#include "game/board/GameBoard.h"
#include "game/data/BoardLayout.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/SurviveStatsDialog.h"
#include "game/dialogs/WinBossDialog.h"

namespace {

constexpr const char* kWinDialogName = "CWinDialog";
constexpr int32_t kClickToContinueText = 83;
constexpr int32_t kContinueTipX = 250;
constexpr int32_t kContinueTipY = 240;

}  // namespace

void CGameBoard::HandOver(const std::string& result) {
  if (!resultDialog.empty()) return;
  SetSalute(false);
  resultDialog = result;
  if (!OpenResultDialog(result)) {
    // The win's dialog is still to come: the player is told how to go on.
    help.ShowTip(kClickToContinueText, kContinueTipX, kContinueTipY, true);
  }
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["dialog"] = result;
  fields["level"] = boardPath;
  fields["score"] = counters.GetScore();
  fields["lives"] = counters.GetLives();
  services.TraceEvent("result_dialog", fields);
}

void CGameBoard::EndSurvivalRun() {
  if (level.isSurvival) HandOver("CSurviveStatsDialog");
}

bool CGameBoard::OpenResultDialog(const std::string& name) {
  std::unique_ptr<CFadingDialog> opened;
  if (name == "CLoseDialog") {
    opened = std::make_unique<CLoseDialog>(services, resultReplies.Sender());
  } else if (name == "CLoseBossDialog") {
    opened = std::make_unique<CLoseBossDialog>(services, resultReplies.Sender());
  } else if (name == "CWinBossDialog") {
    auto won = std::make_unique<CWinBossDialog>(services, resultReplies.Sender());
    won->SetBossPicture(BossDefeatPicture(level.boss.number));
    opened = std::move(won);
  } else if (name == "CSurviveStatsDialog") {
    auto statistics = std::make_unique<CSurviveStatsDialog>(services, resultReplies.Sender());
    statistics->SetResult(levelTicks / kTicksPerSecond, counters.GetScore(), BoardSizeName(level.boardSize));
    opened = std::move(statistics);
  } else {
    return false;
  }
  const int32_t id = opened->dialogId;
  services.AddDialog(id, std::move(opened));
  dialogShown = true;
  return true;
}

bool CGameBoard::ClosesOnClick() const { return resultDialog == kWinDialogName && state == BoardState::Playing; }

void CGameBoard::FollowResultReply() {
  const std::string reply = resultReplies.Take();
  if (!reply.empty()) {
    dialogShown = false;
    if (reply == CLoseDialog::kRestartReply) {
      // The same level again, from a black screen, as a new board.
      RequestLeave(reply);
    } else {
      StartClosing();
    }
  }
  if (GetPendingCommand() == CLoseDialog::kRestartReply && IsReadyToLeave()) {
    TakePendingCommand();
    services.SwitchBoard(boardPath, false);
  }
}
