// The hand-over to the result dialogs and what the board does with their answers.

#include <memory>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "game/app/FrameTime.h"
#include "game/board/GameBoard.h"
#include "game/data/BoardLayout.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/SurviveStatsDialog.h"
#include "game/dialogs/WinDialog.h"
#include "game/dialogs/WinBossDialog.h"

namespace {

// What the win dialog's OK says: the level is over and the board leaves for the map.
constexpr const char* kWinReply = "go_on";

}  // namespace

void CGameBoard::HandOver(const std::string& result) {
  if (!resultDialog.empty()) return;
  SetSalute(false);
  resultDialog = result;
  OpenResultDialog(result);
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

void CGameBoard::OpenResultDialog(const std::string& name) {
  std::unique_ptr<CFadingDialog> opened;
  if (name == "CWinDialog") {
    auto won = std::make_unique<CWinDialog>(services, CWinDialog::kBackground, level.levelNumber,
                                            [reply = resultReplies.Sender()] { reply(kWinReply); });
    won->SetResult(counters.GetScore());
    if (awards) {
      for (const std::string& award : awards->InOrder()) won->AddAward(award);
    }
    opened = std::move(won);
  } else if (name == "CLoseDialog") {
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
    return;
  }
  const int32_t id = opened->dialogId;
  services.AddDialog(id, std::move(opened));
  dialogShown = true;
}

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
