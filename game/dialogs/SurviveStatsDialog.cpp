/*
 * Shows a survival run's result with two counts that run one after the other. UpdateLive advances
 * the score's tick counter first, then the time's, and switches the matching loop sound through
 * SetLoop, so at most one loop plays. The shown values are the stored result scaled by each
 * counter's share of kCountTicks, so SetResult supplies what the counts reach. The first OK jumps
 * both counts to the end. A later OK starts the fade, after which the reply is sent.
 */
#include "game/dialogs/SurviveStatsDialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/app/TextFormats.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kBackground = "images/mainmenu/statistic_menuparts/statistic_menu_survival";
constexpr const char* kOkButton = "images/mainmenu/statistic_menuparts/button_ok";
constexpr int32_t kOkAboveBottom = 49;
constexpr int32_t kTitleText = 15;
constexpr int32_t kScoreHeading = 16;
constexpr int32_t kTimeHeading = 17;
constexpr float kTitleTop = 40.0f;
constexpr float kHeadingTop = 75.0f;
constexpr float kValueTop = 118.0f;
constexpr float kScoreColumn = 107.0f;
constexpr float kTimeColumn = 230.0f;

// `value` scaled by the share `ticks` / `total` of a count, in 64 bits: a long run's score times a
// hundred ticks passes the 32-bit range.
int32_t Counted(int32_t value, int32_t ticks, int32_t total) {
  // The integer division truncates; for example, value 1200 at 15 of 60 ticks gives 1200 * 15 / 60
  // = 300.
  return static_cast<int32_t>(static_cast<int64_t>(value) * ticks / total);
}

}  // namespace

CSurviveStatsDialog::CSurviveStatsDialog(CBoardServices& boardServices, CReplySender replySender)
    : CFadingDialog(boardServices, kSurviveStatsDialogId, kBackground), reply(std::move(replySender)) {
  AddButton(kOkButtonId, kOkButton, kOkAboveBottom);
}

// Stops whichever loop is still playing if the dialog goes before the counts end.
CSurviveStatsDialog::~CSurviveStatsDialog() { SetLoop(Loop::None); }

void CSurviveStatsDialog::SetResult(int32_t runSeconds, int32_t runScore, const std::string& boardName) {
  // A negative time is shown and recorded as 0.
  seconds = std::max(runSeconds, 0);
  score = runScore;
  // Without profiles, the result is only shown and not recorded.
  if (CProfileManager* profiles = services.GetProfiles()) profiles->AddBestResult(boardName, score, seconds);
}

int32_t CSurviveStatsDialog::GetShownScore() const { return Counted(score, scoreTicks, kCountTicks); }

int32_t CSurviveStatsDialog::GetShownSeconds() const { return Counted(seconds, timeTicks, kCountTicks); }

Quor::WidgetFacts CSurviveStatsDialog::GetFacts() const {
  return {dialogId, FormatNumber(GetShownScore()), static_cast<double>(GetShownSeconds())};
}

void CSurviveStatsDialog::SetLoop(Loop next) {
  if (next == loop) return;
  // The old loop stops before the new one starts; the score uses the B loop and the time uses the
  // A loop.
  if (loop == Loop::Score) services.StopScoreCountB();
  if (loop == Loop::Time) services.StopScoreCountA();
  if (next == Loop::Score) services.StartScoreCountB();
  if (next == Loop::Time) services.StartScoreCountA();
  loop = next;
}

void CSurviveStatsDialog::UpdateLive() {
  // The score counts first, then the time; once both are full, every later frame keeps the loop
  // off.
  if (scoreTicks < kCountTicks) {
    SetLoop(Loop::Score);
    ++scoreTicks;
  } else if (timeTicks < kCountTicks) {
    SetLoop(Loop::Time);
    ++timeTicks;
  } else {
    SetLoop(Loop::None);
  }
}

void CSurviveStatsDialog::OnButton(int32_t buttonId) {
  if (buttonId != kOkButtonId) return;
  services.PlaySoundFile(kPaperClickSound);
  // While counting, OK only completes both counts and silences the loop; it closes only once the
  // counts have finished.
  if (!CountsFinished()) {
    scoreTicks = kCountTicks;
    timeTicks = kCountTicks;
    SetLoop(Loop::None);
    return;
  }
  StartClosing();
}

void CSurviveStatsDialog::OnClosed() {
  if (reply) reply(kLeaveReply);
}

void CSurviveStatsDialog::PaintContent(Quor::Graphics& g) {
  g.DrawImage(backgroundImage, 0, 0);
  g.SetColour(Quor::Color::White());
  Quor::Font* const font = services.Fonts().dialogs;
  DrawCentred(g, font, services.GetText(kTitleText), static_cast<float>(width) / 2.0f, kTitleTop);
  DrawCentred(g, font, services.GetText(kScoreHeading), kScoreColumn, kHeadingTop);
  DrawCentred(g, font, services.GetText(kTimeHeading), kTimeColumn, kHeadingTop);
  DrawCentred(g, font, FormatNumber(GetShownScore()), kScoreColumn, kValueTop);
  const int32_t shownSeconds = GetShownSeconds();
  // The time is split into minutes and seconds; for example, 125 shown seconds gives FormatTime(2,
  // 5).
  DrawCentred(g, font, FormatTime(shownSeconds / 60, shownSeconds % 60), kTimeColumn, kValueTop);
}
