#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/dialogs/AwardGrid.h"
#include "game/dialogs/FadingDialog.h"

// The result of a won level: the score counts up from nothing, then the awards the level earned come
// one by one into their cells. OK first hurries the count and the awards to the end, then closes.
// Everything it shows is already in the player's profile when it opens: it only shows it.
class CWinDialog final : public CFadingDialog {
 public:
  static constexpr const char* kBackground = "images/mainmenu/statistic_menuparts/statistic_menu";
  static constexpr int32_t kOkButton = 1;
  static constexpr const char* kMedalShowSound = "sounds/interface/027_medal_show";
  static constexpr int32_t kCountTicks = TicksFromSeconds(1.0f);
  static constexpr int32_t kAwardTicks = TicksFromSeconds(0.5f);

  // `onClosed` runs once the dialog has faded out after the player's OK.
  CWinDialog(CBoardServices& services, const std::string& background, int32_t levelNumber,
             std::function<void()> onClosed);

  void SetResult(int32_t score);
  // Awards without a picture are left out; they would show as a gap.
  void AddAward(const std::string& id);

  // The dialog's id, the score as it shows now, and how many awards it shows.
  Quor::WidgetFacts GetFacts() const override;

  int32_t GetLevelNumber() const { return levelNumber; }
  int32_t GetScore() const { return score; }
  // 0 .. 1 over the count.
  float GetCountProgress() const { return static_cast<float>(countTicks) / static_cast<float>(kCountTicks); }
  int32_t GetShownScore() const;
  bool IsCountFinished() const { return countTicks >= kCountTicks; }
  // Awards in the order the level earned them: those shown, and those still to come.
  const std::vector<std::string>& GetShownAwards() const { return shownAwards; }
  const std::deque<std::string>& GetPendingAwards() const { return pendingAwards; }
  const CAwardGrid& GetAwardGrid() const { return awardGrid; }

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void OnShown() override;
  void UpdateLive() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

 private:
  enum class CountSound { Waiting, Running, Stopped };

  void ShowNextAward();
  void SkipToTheEnd();
  void StopCountSound();

  const int32_t levelNumber;
  const std::function<void()> onClosed;
  int32_t score = 0;
  int32_t countTicks = 0;
  // Since the last award came, once the count is over.
  int32_t awardTicks = 0;
  CountSound countSound = CountSound::Waiting;
  std::deque<std::string> pendingAwards;
  std::vector<std::string> shownAwards;
  CAwardGrid awardGrid;
};
