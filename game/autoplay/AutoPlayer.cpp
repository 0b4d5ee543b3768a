#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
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
#include "game/screens/HallOfFameBoard.h"
#include "game/screens/MapBoard.h"
#include "game/screens/StoryScreen.h"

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

bool IsWin(const std::string& resultDialog) {
  return resultDialog == "CWinDialog" || resultDialog == "CWinBossDialog";
}

}  // namespace

CAutoPlayer::CAutoPlayer(Clicker click, DialogFinder dialogFinder, int32_t levels)
    : clicker(std::move(click)), findDialog(std::move(dialogFinder)), levelsToWin(levels) {}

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
    winCounted = false;
  }
  if (levelsToWin > 0) return TickJourney(board, tick);
  const auto* game = dynamic_cast<const CGameBoard*>(board);
  return game != nullptr && TickGame(*game, tick);
}

bool CAutoPlayer::TickJourney(const CBaseBoard* board, uint32_t tick) {
  if (board == nullptr) return false;
  if (const auto* game = dynamic_cast<const CGameBoard*>(board)) {
    if (TickGame(*game, tick) && !winCounted && IsWin(game->GetResultDialog())) {
      winCounted = true;
      ++levelsWon;
    }
    return false;
  }
  if (const auto* map = dynamic_cast<const CMapBoard*>(board)) {
    // The map shows the last win with the arrow's journey; the run ends once it is over.
    if (map->GetAnimation() != CMapBoard::Animation::Idle || !map->GetPendingCommand().empty()) return false;
    if (levelsWon >= levelsToWin) return true;
    const auto& points = map->GetPoints();
    const auto frontier = std::find_if(points.begin(), points.end(), [map](const CMapPoint& point) {
      return point.level == map->GetFrontierLevel();
    });
    // Every level has been played: nothing is left to win.
    if (frontier == points.end()) return true;
    if (tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click({map->x + static_cast<int32_t>(std::lround(frontier->x)),
             map->y + static_cast<int32_t>(std::lround(frontier->y))},
            "map");
    }
    return false;
  }
  if (dynamic_cast<const CStoryScreen*>(board) != nullptr) {
    // A story turns its captions and leaves at a click.
    if (tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click(kNeutralPoint, "wait");
    }
    return false;
  }
  // The hall of fame follows the adventure's last level.
  return dynamic_cast<const CHallOfFameBoard*>(board) != nullptr;
}

bool CAutoPlayer::TickGame(const CGameBoard& game, uint32_t tick) {
  if (!game.GetResultDialog().empty()) return AnswerResult(game, tick);
  if (game.GetState() == BoardState::TipDialog && game.GetDialog() != nullptr) {
    const std::optional<Quor::Point> at = DialogClickPoint(*game.GetDialog());
    if (at && tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click(*at, "dialog");
    }
    return false;
  }
  if (game.WaitsForClick()) {
    if (tick - lastWaitClick >= kWaitClickTicks) {
      lastWaitClick = tick;
      Click(kNeutralPoint, "wait");
    }
    return false;
  }
  if (game.GetState() != BoardState::Playing) return false;

  std::set<size_t> resting;
  for (auto it = lastClicks.begin(); it != lastClicks.end();) {
    if (tick - it->second >= kBrickRestTicks) {
      it = lastClicks.erase(it);
    } else {
      resting.insert(it->first);
      ++it;
    }
  }
  const CFieldSight sight = LookAt(game);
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
