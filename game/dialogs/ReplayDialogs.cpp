/*
 * Builds the world map's statistics dialogs. The shared base adds the back and replay buttons and
 * reads the level's score and award marks from the profiles. On a button press it records which
 * button was chosen and starts the fade-out. Once the dialog has closed, it passes that choice to
 * the creator's callback. The level variant paints the heading, score and award grid. The boss
 * variant looks up the level's boss number and paints that boss's defeat picture instead.
 */
#include "game/dialogs/ReplayDialogs.h"

#include <cstdio>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/BossLevels.h"
#include "game/app/DialogIds.h"
#include "game/app/TextFormats.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kBackButtonImages = "images/mainmenu/worldmap_menuparts/button_statistic_back";
constexpr int32_t kBackButtonAboveBottom = 60;
constexpr const char* kReplayButtonImages = "images/mainmenu/worldmap_menuparts/button_statistic_replay";
constexpr int32_t kReplayButtonAboveBottom = 87;
// "Level %i".
constexpr int32_t kLevelHeadingText = 63;

constexpr int32_t kLevelHeadingTop = 50;
constexpr int32_t kScoreHeadingText = 64;
constexpr int32_t kScoreHeadingTop = 80;
constexpr int32_t kScoreTop = 117;
constexpr int32_t kAwardsHeadingText = 65;
constexpr int32_t kAwardsHeadingTop = 160;

constexpr int32_t kBossLevelHeadingTop = 40;
constexpr int32_t kBossBeatenText = 66;
constexpr int32_t kBossBeatenTop = 60;
constexpr int32_t kBossPictureLeft = 38;
constexpr int32_t kBossPictureTop = 76;

// %.2i pads to two digits, so boss 3 gives "boss_03_defeat"; snprintf keeps the result within the
// 64-byte buffer.
std::string BossPicturePath(int32_t boss) {
  char path[64];
  std::snprintf(path, sizeof path, "images/mainmenu/story_menuparts/boss_%.2i_defeat",
                static_cast<int>(boss));
  return path;
}

}  // namespace

CReplayDialog::CReplayDialog(CBoardServices& boardServices, int32_t id, const std::string& background,
                             int32_t level, std::function<void(bool replay)> closed)
    : CFadingDialog(boardServices, id, background),
      levelNumber(level),
      awardGrid(boardServices),
      onClosed(std::move(closed)) {
  // The buttons are added before the profiles check, so both show even without a players' store.
  AddButton(kBackButton, kBackButtonImages, kBackButtonAboveBottom);
  AddButton(kReplayButton, kReplayButtonImages, kReplayButtonAboveBottom);
  const CProfileManager* profiles = boardServices.GetProfiles();
  // Without a store, the score stays 0 and the grid stays empty.
  if (profiles == nullptr) return;
  score = profiles->GetLevelScore(level);
  // The marks come in ascending order; the grid takes the first six that have a picture.
  for (const std::string& mark : profiles->GetLevelMedals(level)) {
    // The completed-level flag is skipped, so a level won with no awards shows an empty grid.
    if (mark != kCompleteFlag) awardGrid.Add(mark);
  }
}

Quor::WidgetFacts CReplayDialog::GetFacts() const {
  // The third fact counts the awards the grid kept after its own filtering, not the marks that
  // were read.
  return {dialogId, FormatNumber(score), static_cast<double>(awardGrid.Count())};
}

void CReplayDialog::OnShown() { services.PlaySoundFile(kPaperShowSound); }

void CReplayDialog::UpdateLive() {
  // The mouse is passed only in the live phase; while the dialog fades, the grid gets
  // std::nullopt.
  awardGrid.Update(GetPhase() == Phase::Live ? GetMousePosition() : std::nullopt);
}

void CReplayDialog::OnButton(int32_t buttonId) {
  // Other ids are ignored without a sound.
  if (buttonId != kBackButton && buttonId != kReplayButton) return;
  services.PlaySoundFile(kPaperClickSound);
  // The choice is kept until OnClosed, which runs after the fade, so the callback learns it only
  // then.
  replayChosen = buttonId == kReplayButton;
  StartClosing();
}

void CReplayDialog::OnClosed() {
  // An empty callback is allowed and is simply skipped.
  if (onClosed) onClosed(replayChosen);
}

CReplayLevelsDialog::CReplayLevelsDialog(CBoardServices& boardServices, int32_t level,
                                         std::function<void(bool replay)> closed)
    : CReplayDialog(boardServices, kReplayLevelsDialogId, kBackground, level, std::move(closed)) {}

void CReplayLevelsDialog::PaintContent(Quor::Graphics& g) {
  DrawBackground(g);
  // The heading text is a format with the level number filled in.
  DrawCentredLine(g, FormatText(services.GetText(kLevelHeadingText), levelNumber), kLevelHeadingTop);
  DrawCentredLine(g, services.GetText(kScoreHeadingText), kScoreHeadingTop);
  DrawCentredLine(g, FormatNumber(score), kScoreTop);
  DrawCentredLine(g, services.GetText(kAwardsHeadingText), kAwardsHeadingTop);
  awardGrid.Draw(g);
}

CReplayBossDialog::CReplayBossDialog(CBoardServices& boardServices, int32_t level,
                                     std::function<void(bool replay)> closed)
    : CReplayDialog(boardServices, kReplayBossDialogId, kBackground, level, std::move(closed)) {
  // A level missing from the table leaves bossNumber at 0 and bossPicture null, so PaintContent
  // draws only the two text lines.
  const auto found = gBossNumberByLevel.find(level);
  if (found == gBossNumberByLevel.end()) return;
  bossNumber = found->second;
  bossPicture = boardServices.GetImage(BossPicturePath(bossNumber));
}

void CReplayBossDialog::PaintContent(Quor::Graphics& g) {
  DrawBackground(g);
  DrawCentredLine(g, FormatText(services.GetText(kLevelHeadingText), levelNumber), kBossLevelHeadingTop);
  DrawCentredLine(g, services.GetText(kBossBeatenText), kBossBeatenTop);
  // A null picture from the image lookup is skipped, leaving only the text.
  if (bossPicture != nullptr) g.DrawImage(bossPicture, kBossPictureLeft, kBossPictureTop);
}
