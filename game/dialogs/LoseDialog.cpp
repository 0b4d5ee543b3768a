/*
 * Shows the defeat dialog on top of CFadingDialog. The constructor adds two buttons, and
 * PaintContent draws the background, the defeat picture and two lines of game text. OnShown plays
 * the defeat sound. A released button records its reply and starts closing. The reply is sent only
 * from OnClosed, once the dialog has left the screen. CLoseBossDialog reuses all of this with
 * another id and picture, and without fades.
 */
#include "game/dialogs/LoseDialog.h"

#include <utility>

#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kBackground = "images/mainmenu/defeat_menuparts/defeat_menu";
constexpr const char* kRestartButton = "images/mainmenu/defeat_menuparts/button_restart_level";
constexpr const char* kBackToMapButton = "images/mainmenu/defeat_menuparts/button_back_to_map";
constexpr int32_t kRestartAboveBottom = 70;
constexpr int32_t kBackToMapAboveBottom = 100;
constexpr int32_t kTitleText = 36;
constexpr int32_t kSubtitleText = 37;
constexpr float kTitleTop = 40.0f;
constexpr float kSubtitleTop = 65.0f;
constexpr int32_t kPictureX = 38;
constexpr int32_t kPictureY = 60;

}  // namespace

// The ordinary lose dialog uses the first defeat picture and fades.
CLoseDialog::CLoseDialog(CBoardServices& boardServices, CReplySender replySender)
    : CLoseDialog(boardServices, std::move(replySender), kLoseDialogId,
                  "images/mainmenu/story_menuparts/level_defeat_01", true) {}

CLoseDialog::CLoseDialog(CBoardServices& boardServices, CReplySender replySender, int32_t id,
                         const std::string& picture, bool withFades)
    : CFadingDialog(boardServices, id, kBackground, withFades),
      reply(std::move(replySender)),
      defeatPicture(boardServices.GetImage(picture)) {
  AddButton(kRestartButtonId, kRestartButton, kRestartAboveBottom);
  AddButton(kBackToMapButtonId, kBackToMapButton, kBackToMapAboveBottom);
}

void CLoseDialog::PaintContent(Quor::Graphics& g) {
  g.DrawImage(backgroundImage, 0, 0);
  // The picture reaches up into the second line of text, which must stay readable over it.
  g.DrawImage(defeatPicture, kPictureX, kPictureY);
  g.SetColour(Quor::Color::White());
  const float centre = static_cast<float>(width) / 2.0f;
  DrawCentred(g, services.Fonts().dialogs, services.GetText(kTitleText), centre, kTitleTop);
  DrawCentred(g, services.Fonts().dialogs, services.GetText(kSubtitleText), centre, kSubtitleTop);
}

void CLoseDialog::OnShown() { services.PlaySound(kDefeatSound); }

void CLoseDialog::OnButton(int32_t buttonId) {
  // Any other id is ignored: no sound, no reply, no closing.
  if (buttonId != kRestartButtonId && buttonId != kBackToMapButtonId) return;
  services.PlaySoundFile(kPaperClickSound);
  // Only one choice is taken. StartClosing hides the buttons and leaves Live, so no later release
  // reaches OnButton.
  chosen = buttonId == kRestartButtonId ? kRestartReply : kToMapReply;
  StartClosing();
}

void CLoseDialog::OnClosed() {
  // An empty sender receives nothing. Without a choice, chosen stays empty.
  if (reply) reply(chosen);
}

CLoseBossDialog::CLoseBossDialog(CBoardServices& boardServices, CReplySender replySender)
    : CLoseDialog(boardServices, std::move(replySender), kLoseBossDialogId,
                  "images/mainmenu/story_menuparts/level_defeat_02", false) {}
