// The launchers of the players' dialogs. The dialogs themselves come with the title screen; until
// they do, asking for one opens nothing.
#include "game/app/GameApp.h"

void CGameApp::ShowUserManagerDialog() {}

void CGameApp::ShowCreateUserDialog() {}

void CGameApp::ShowDeleteUserDialog(const std::u16string& /*name*/) {}
