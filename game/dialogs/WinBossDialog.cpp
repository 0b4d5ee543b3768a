/*
 * Shows a beaten boss over a fading dialog: the background, the boss picture set by path, and a
 * white title and subtitle centred across the dialog's width. The single next-stage button plays a
 * click and starts the close, and any other button id is ignored. When the dialog reports it has
 * closed, the reply sender, if set, gets the next-stage reply, so the caller hears of it after the
 * close rather than at the click.
 */
#include "game/dialogs/WinBossDialog.h"

#include <cstdio>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kBackground = "images/mainmenu/win_menuparts/win_menu";
constexpr const char* kNextStageButton = "images/mainmenu/win_menuparts/button_next_stage";
constexpr int32_t kNextStageAboveBottom = 70;
constexpr int32_t kTitleText = 38;
constexpr int32_t kSubtitleText = 39;
constexpr float kTitleTop = 40.0f;
constexpr float kSubtitleTop = 65.0f;
constexpr int32_t kPictureX = 38;
constexpr int32_t kPictureY = 76;

}  // namespace

std::string BossDefeatPicture(int32_t bossNumber) {
  char path[80];
  // The precision pads the number to at least two digits: boss 3 gives boss_03_defeat, and boss 12
  // gives boss_12_defeat.
  std::snprintf(path, sizeof path, "images/mainmenu/story_menuparts/boss_%.2i_defeat", static_cast<int>(bossNumber));
  return path;
}

CWinBossDialog::CWinBossDialog(CBoardServices& boardServices, CReplySender replySender)
    : CFadingDialog(boardServices, kWinBossDialogId, kBackground), reply(std::move(replySender)) {
  AddButton(kNextStageButtonId, kNextStageButton, kNextStageAboveBottom);
}

void CWinBossDialog::SetBossPicture(const std::string& path) { bossPicture = services.GetImage(path); }

void CWinBossDialog::PaintContent(Quor::Graphics& g) {
  g.DrawImage(backgroundImage, 0, 0);
  // The picture reaches up into the second line of text, which must stay readable over it.
  g.DrawImage(bossPicture, kPictureX, kPictureY);
  g.SetColour(Quor::Color::White());
  const float centre = static_cast<float>(width) / 2.0f;
  DrawCentred(g, services.Fonts().dialogs, services.GetText(kTitleText), centre, kTitleTop);
  DrawCentred(g, services.Fonts().dialogs, services.GetText(kSubtitleText), centre, kSubtitleTop);
}

void CWinBossDialog::OnShown() { services.PlaySoundFile(kPaperShowSound); }

void CWinBossDialog::OnButton(int32_t buttonId) {
  if (buttonId != kNextStageButtonId) return;
  services.PlaySoundFile(kPaperClickSound);
  StartClosing();
}

void CWinBossDialog::OnClosed() {
  if (reply) reply(kNextStageReply);
}
