// The launchers of the players' dialogs: each takes its background from the image cache, is placed
// (the list in the middle of the screen, the others 100 pixels lower), registered under its id and
// given the focus.
#include <memory>
#include <string>

#include "framework/widgets/WidgetManager.h"
#include "game/app/DialogIds.h"
#include "game/app/GameApp.h"
#include "game/dialogs/CreateUserDialog.h"
#include "game/dialogs/DeleteUserDialog.h"
#include "game/dialogs/UserManagerDialog.h"

namespace {

// The new-player and delete dialogs sit this much below the screen's middle, clear of the list's title.
constexpr int32_t kLowerDialogDrop = 100;

}  // namespace

void CGameApp::ShowPlayerDialog(std::unique_ptr<Quor::Dialog> dialog, int32_t drop) {
  Quor::Dialog* const shown = dialog.get();
  shown->MoveTo(width / 2 - shown->width / 2, height / 2 - shown->height / 2 + drop);
  const int32_t dialogId = shown->dialogId;
  AddDialog(dialogId, std::move(dialog));
  widgetManager->SetFocus(shown);
}

CPlayerListRefresh CGameApp::PlayerListRefresh() {
  return [this] {
    if (auto* list = dynamic_cast<CUserManagerDialog*>(FindDialog(kUserManagerDialogId)))
      list->RefreshPlayerList();
  };
}

void CGameApp::ShowUserManagerDialog() {
  Quor::Image* const background = GetImage(std::string(CPlayerDialog::kPictures) + "change_player");
  ShowPlayerDialog(std::make_unique<CUserManagerDialog>(boardServices, background), 0);
}

void CGameApp::ShowCreateUserDialog() {
  Quor::Image* const background = GetImage(std::string(CPlayerDialog::kPictures) + "new_player");
  ShowPlayerDialog(std::make_unique<CCreateUserDialog>(boardServices, background, PlayerListRefresh()),
                   kLowerDialogDrop);
}

void CGameApp::ShowDeleteUserDialog(const std::u16string& name) {
  Quor::Image* const background = GetImage(std::string(CPlayerDialog::kPictures) + "delete_player");
  ShowPlayerDialog(std::make_unique<CDeleteUserDialog>(boardServices, background, name, PlayerListRefresh()),
                   kLowerDialogDrop);
}
