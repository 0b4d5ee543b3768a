/*
 * Shows a won level's result over a fading dialog, step by step on each live update. The shown
 * score counts up over kCountTicks. Then the queued awards move one by one, every kAwardTicks,
 * from the pending deque to the shown list and the award grid. OK during any of that jumps to the
 * end, and OK with everything shown starts the close.
 */
#include "game/dialogs/WinDialog.h"

#include <utility>

#include "game/app/DialogIds.h"
#include "game/app/TextFormats.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr int32_t kOkButtonAboveBottom = 49;
constexpr int32_t kHeadingText = 30;
constexpr int32_t kHeadingTop = 40;
constexpr int32_t kPraiseText = 31;
constexpr int32_t kPraiseTop = 65;
constexpr int32_t kScoreTop = 113;
constexpr int32_t kAwardsText = 34;
constexpr int32_t kAwardsTop = 164;

}  // namespace

CWinDialog::CWinDialog(CBoardServices& boardServices, const std::string& background, int32_t level,
                       std::function<void()> closed)
    : CFadingDialog(boardServices, kWinDialogId, background),
      levelNumber(level),
      onClosed(std::move(closed)),
      awardGrid(boardServices) {
  AddButton(kOkButton, "images/mainmenu/statistic_menuparts/button_ok", kOkButtonAboveBottom);
}

void CWinDialog::SetResult(int32_t newScore) { score = newScore; }

void CWinDialog::AddAward(const std::string& id) {
  if (CAwardGrid::HasPicture(id)) pendingAwards.push_back(id);
}

int32_t CWinDialog::GetShownScore() const {
  // Scales the score by the count's progress, in 64 bits so the product cannot overflow: a score
  // of 1500 halfway through the count shows 750.
  return static_cast<int32_t>(static_cast<int64_t>(score) * countTicks / kCountTicks);
}

Quor::WidgetFacts CWinDialog::GetFacts() const {
  return {dialogId, FormatNumber(GetShownScore()), static_cast<double>(shownAwards.size())};
}

void CWinDialog::OnShown() { services.PlaySoundFile(kPaperShowSound); }

void CWinDialog::UpdateLive() {
  awardGrid.Update(GetPhase() == Phase::Live ? GetMousePosition() : std::nullopt);
  // The count sound starts on the first live update, not when the dialog is shown.
  if (countSound == CountSound::Waiting) {
    services.StartScoreCountB();
    countSound = CountSound::Running;
  }
  if (!IsCountFinished()) {
    ++countTicks;
    // The update that finishes the count stops its sound and shows no award yet.
    if (IsCountFinished()) StopCountSound();
    return;
  }
  if (pendingAwards.empty()) return;
  // The first award comes kAwardTicks updates after the count is over, and each later one comes
  // kAwardTicks after the one before.
  if (++awardTicks < kAwardTicks) return;
  awardTicks = 0;
  ShowNextAward();
  services.PlaySoundFile(kMedalShowSound);
}

void CWinDialog::ShowNextAward() {
  shownAwards.push_back(pendingAwards.front());
  pendingAwards.pop_front();
  awardGrid.Add(shownAwards.back());
}

void CWinDialog::SkipToTheEnd() {
  countTicks = kCountTicks;
  StopCountSound();
  // Any remaining awards appear at once with a single medal sound, and with none left no sound
  // plays.
  if (pendingAwards.empty()) return;
  while (!pendingAwards.empty()) ShowNextAward();
  services.PlaySoundFile(kMedalShowSound);
}

void CWinDialog::StopCountSound() {
  if (countSound == CountSound::Running) services.StopScoreCountB();
  // Stopped also covers a sound that never started, so UpdateLive won't start it after an early
  // skip.
  countSound = CountSound::Stopped;
}

void CWinDialog::OnButton(int32_t buttonId) {
  if (buttonId != kOkButton) return;
  services.PlaySoundFile(kPaperClickSound);
  if (IsCountFinished() && pendingAwards.empty()) {
    StartClosing();
  } else {
    SkipToTheEnd();
  }
}

void CWinDialog::OnClosed() {
  if (onClosed) onClosed();
}

void CWinDialog::PaintContent(Quor::Graphics& g) {
  DrawBackground(g);
  DrawCentredLine(g, services.GetText(kHeadingText), kHeadingTop);
  DrawCentredLine(g, services.GetText(kPraiseText), kPraiseTop);
  DrawCentredLine(g, FormatNumber(GetShownScore()), kScoreTop);
  DrawCentredLine(g, services.GetText(kAwardsText), kAwardsTop);
  awardGrid.Draw(g);
}
