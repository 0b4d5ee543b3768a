#pragma once

#include <cstdint>
#include <string>

#include "game/dialogs/DialogReplies.h"
#include "game/dialogs/FadingDialog.h"

// The end of a survival run: the score, then the time played, each counting up over a second to the
// run's result, which goes into the board's best results as the dialog receives it. OK first
// finishes the counts, then closes ("to_main_menu").
class CSurviveStatsDialog : public CFadingDialog {
 public:
  static constexpr int32_t kOkButtonId = 1;
  static constexpr int32_t kCountTicks = TicksFromSeconds(1.0f);
  static constexpr const char* kLeaveReply = "to_main_menu";

  CSurviveStatsDialog(CBoardServices& boardServices, CReplySender replySender);
  // A count's loop sound must not outlive the dialog that started it.
  ~CSurviveStatsDialog() override;

  // The run's result; `boardName` is "small", "medium" or "big". Records it for the current player.
  void SetResult(int32_t runSeconds, int32_t runScore, const std::string& boardName);

  // What the counts show at the moment.
  int32_t GetShownScore() const;
  int32_t GetShownSeconds() const;
  bool CountsFinished() const { return timeTicks >= kCountTicks; }
  // The score as the dialog shows it, and the time shown in seconds.
  Quor::WidgetFacts GetFacts() const override;

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void UpdateLive() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

 private:
  enum class Loop { None, Score, Time };

  void SetLoop(Loop next);

  CReplySender reply;
  int32_t seconds = 0;
  int32_t score = 0;
  // Each count's progress, 0 .. kCountTicks; the time counts once the score has.
  int32_t scoreTicks = 0;
  int32_t timeTicks = 0;
  Loop loop = Loop::None;
};
