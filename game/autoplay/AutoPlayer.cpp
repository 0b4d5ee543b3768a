#include "game/autoplay/AutoPlayer.h"

#include <optional>
#include <set>
#include <utility>

#include "framework/app/automation/Trace.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "game/app/DialogIds.h"
#include "game/autoplay/FieldSight.h"
#include "game/autoplay/Steering.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/SmallDialog.h"
#include "game/dialogs/SurviveStatsDialog.h"
#include "game/dialogs/WinBossDialog.h"

namespace {

// A click starts a turn at once, but ice takes a click without turning; either way the brick is left
// alone this long.
constexpr uint32_t kBrickRestTicks = 30;
// Above the first line of bricks and clear of the board's buttons: a click here turns nothing.
constexpr Quor::Point kNeutralPoint = {400, 20};
// A person clicks on a waiting screen about twice a second.
constexpr uint32_t kWaitClickTicks = 50;

// Where a click moves the board's dialog on, or none while it would be lost: a story dialog takes a
// click anywhere, the first lesson's tip only on the brick it points at, any other tip once it has
// faded in.
std::optional<Quor::Point> DialogClickPoint(const CBaseDialog& dialog) {
  const auto* tip = dynamic_cast<const CSmallDialog*>(&dialog);
  if (tip == nullptr) return kNeutralPoint;
  if (tip->IsClosing()) return std::nullopt;
  if (tip->GetTextId() == CSmallDialog::kLessonTextId) {
    return Quor::Point{static_cast<int32_t>(CSmallDialog::kLessonObjectX),
                       static_cast<int32_t>(CSmallDialog::kLessonObjectY)};
  }
  if (tip->GetAlpha() < CBaseDialog::kOpaque) return std::nullopt;
  return kNeutralPoint;
}

// The button of each result dialog that leaves the level.
struct CResultExit {
  const char* dialog;
  int32_t dialogId;
  int32_t buttonId;
};
constexpr CResultExit kResultExits[] = {
    {"CWinDialog", kWinDialogId, 1},
    {"CLoseDialog", kLoseDialogId, CLoseDialog::kBackToMapButtonId},
    {"CLoseBossDialog", kLoseBossDialogId, CLoseDialog::kBackToMapButtonId},
    {"CWinBossDialog", kWinBossDialogId, CWinBossDialog::kNextStageButtonId},
    {"CSurviveStatsDialog", kSurviveStatsDialogId, CSurviveStatsDialog::kOkButtonId},
};

}  // namespace

CAutoPlayer::CAutoPlayer(Clicker click, DialogFinder dialogFinder)
    : clicker(std::move(click)), findDialog(std::move(dialogFinder)) {}

void CAutoPlayer::Click(Quor::Point at, const char* what) {
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["x"] = at.x;
  fields["y"] = at.y;
  fields["what"] = what;
  Quor::Trace::Event("autoplay_click", fields);
  clicker(at);
}

bool CAutoPlayer::Tick(const CBaseBoard* board, uint32_t tick) {
  if (board != lastBoard) {
    lastBoard = board;
    lastClicks.clear();
  }
  const auto* game = dynamic_cast<const CGameBoard*>(board);
  if (game == nullptr) return false;
  if (!game->GetResultDialog().empty()) return AnswerResult(*game, tick);
  if (game->GetState() == BoardState::TipDialog && game->GetDialog() != nullptr) {
    const std::optional<Quor::Point> at = DialogClickPoint(*game->GetDialog());
    if (at && tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click(*at, "dialog");
    }
    return false;
  }
  if (game->WaitsForClick()) {
    if (tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click(kNeutralPoint, "wait");
    }
    return false;
  }
  if (game->GetState() != BoardState::Playing) return false;

  std::set<size_t> resting;
  for (auto it = lastClicks.begin(); it != lastClicks.end();) {
    if (tick - it->second >= kBrickRestTicks) {
      it = lastClicks.erase(it);
    } else {
      resting.insert(it->first);
      ++it;
    }
  }
  const CFieldSight sight = LookAt(*game);
  CSteering steering(sight);
  const std::optional<size_t> brick = steering.ChooseClick(resting);
  if (!brick || *brick >= sight.bricks.size()) return false;
  lastClicks[*brick] = tick;
  const CBrickSight& target = sight.bricks[*brick];
  Click({static_cast<int32_t>(target.x), static_cast<int32_t>(target.y)}, "brick");
  return false;
}

bool CAutoPlayer::AnswerResult(const CGameBoard& game, uint32_t tick) {
  // What follows the level is another run's business.
  if (game.GetState() == BoardState::Leaving || !game.GetPendingCommand().empty()) return true;
  if (tick - lastWaitClick < kWaitClickTicks) return false;
  const CResultExit* exit = nullptr;
  for (const CResultExit& candidate : kResultExits) {
    if (game.GetResultDialog() == candidate.dialog) exit = &candidate;
  }
  if (exit == nullptr) return true;
  lastWaitClick = tick;
  Quor::Dialog* dialog = findDialog ? findDialog(exit->dialogId) : nullptr;
  // Once the dialog has gone the board follows its answer on its own.
  if (dialog == nullptr) return false;
  // Until the dialog has come into view its buttons are hidden; a press counts only once they show.
  const Quor::ButtonWidget* button = dialog->FindButton(exit->buttonId);
  if (button == nullptr || !button->shown || button->disabled) return false;
  const Quor::Point origin = button->GetScreenPosition();
  Click({origin.x + button->width / 2, origin.y + button->height / 2}, "result");
  return false;
}
