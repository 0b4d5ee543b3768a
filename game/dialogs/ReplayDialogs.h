#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/dialogs/AwardGrid.h"
#include "game/dialogs/FadingDialog.h"

namespace Quor {
class DDImage;
}

// The statistics of a level played before, opened from the world map: the level's score and the
// awards of its last win, as the player's profile keeps them, with a button back and one that plays
// the level again. The creator learns which of the two closed the dialog once it has faded out.
class CReplayDialog : public CFadingDialog {
 public:
  static constexpr int32_t kBackButton = 1;
  static constexpr int32_t kReplayButton = 2;
  // Marks that are no award: the flag of a completed level.
  static constexpr const char* kCompleteFlag = "level_complete_flag";

  int32_t GetLevelNumber() const { return levelNumber; }
  int32_t GetScore() const { return score; }
  const CAwardGrid& GetAwardGrid() const { return awardGrid; }
  // The dialog's id, the level's score, and how many awards it shows.
  Quor::WidgetFacts GetFacts() const override;

 protected:
  // Without a players' store, or for a level the player has not won, the score is 0 and no award shows.
  CReplayDialog(CBoardServices& services, int32_t dialogId, const std::string& background, int32_t level,
                std::function<void(bool replay)> onClosed);

  void OnShown() override;
  void UpdateLive() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

  const int32_t levelNumber;
  int32_t score = 0;
  CAwardGrid awardGrid;

 private:
  const std::function<void(bool replay)> onClosed;
  bool replayChosen = false;
};

// An ordinary level's statistics: its number, its score and its awards.
class CReplayLevelsDialog final : public CReplayDialog {
 public:
  static constexpr const char* kBackground = "images/mainmenu/worldmap_menuparts/level_statistic_menu";

  CReplayLevelsDialog(CBoardServices& services, int32_t level, std::function<void(bool replay)> onClosed);

 protected:
  void PaintContent(Quor::Graphics& g) override;
};

// A boss level's statistics: boss levels earn neither score nor awards, so it shows the beaten boss
// where the others show them.
class CReplayBossDialog final : public CReplayDialog {
 public:
  static constexpr const char* kBackground =
      "images/mainmenu/worldmap_menuparts/level_statistic_menu_monster";

  // The boss comes from the table of boss levels; a level missing there shows no picture.
  CReplayBossDialog(CBoardServices& services, int32_t level, std::function<void(bool replay)> onClosed);

  // 0 when the level has no boss in the table.
  int32_t GetBossNumber() const { return bossNumber; }

 protected:
  void PaintContent(Quor::Graphics& g) override;

 private:
  int32_t bossNumber = 0;
  Quor::DDImage* bossPicture = nullptr;
};
