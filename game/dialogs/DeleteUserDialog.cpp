/*
 * Builds the yes/no confirmation for deleting a player. Paint draws four centred lines, the three
 * texts and the quoted name, down from baseline 90 in 20 px steps. Either button closes the dialog
 * first. Yes then deletes through the profile manager and refreshes the list, and if that leaves
 * no player it replaces the player list with the new-player dialog.
 */
#include "game/dialogs/DeleteUserDialog.h"

#include <utility>

#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr Quor::Color kWhite{255, 255, 255};
constexpr int32_t kButtonsTop = 170;
constexpr int32_t kFirstBaseline = 90;
constexpr int32_t kLineStep = 20;

}  // namespace

CDeleteUserDialog::CDeleteUserDialog(CBoardServices& boardServices, Quor::Image* background,
                                     std::u16string name, CPlayerListRefresh refresh)
    : CPlayerDialog(boardServices, background, kDeleteUserDialogId, kPaperOverSound),
      playerName(std::move(name)),
      refreshList(std::move(refresh)) {
  // The buttons are centred on the quarter and three-quarter marks. For a width of 400 their
  // centres are at 100 and 300.
  AddPictureButton(kYesButton, "button_yes", width / 4 - PictureWidth("button_yes") / 2, kButtonsTop);
  AddPictureButton(kNoButton, "button_no", width - width / 4 - PictureWidth("button_no") / 2, kButtonsTop);
}

void CDeleteUserDialog::Paint(Quor::Graphics& g) {
  CPlayerDialog::Paint(g);
  Quor::Font* const font = services.Fonts().dialogs;
  if (font == nullptr) return;
  g.SetFont(font);
  g.SetColour(kWhite);
  // The third line is the player's name in quotes, between the second and last texts.
  const std::u16string shownLines[] = {services.GetText(kFirstLineTextId),
                                       services.GetText(kSecondLineTextId), u"\"" + playerName + u"\"",
                                       services.GetText(kLastLineTextId)};
  int32_t baseline = kFirstBaseline;
  for (const std::u16string& line : shownLines) {
    PaintCentredLine(g, baseline, line);
    baseline += kLineStep;
  }
}

void CDeleteUserDialog::ButtonReleased(int32_t buttonId) {
  if (buttonId != kYesButton && buttonId != kNoButton) return;
  services.PlaySoundFile(kPaperClickSound);
  // Both buttons close this dialog before anything else happens.
  services.CloseDialog(dialogId);
  if (buttonId == kNoButton) return;
  CProfileManager* const profiles = services.GetProfiles();
  // Without a profile manager the dialog has closed and nothing is deleted.
  if (profiles == nullptr) return;
  profiles->DeletePlayer(playerName);
  if (refreshList) refreshList();
  // The count is checked after the deletion, so this runs only when the last player has just gone.
  if (profiles->GetPlayerCount() == 0) {
    services.CloseDialog(kUserManagerDialogId);
    services.ShowCreateUserDialog();
  }
}
