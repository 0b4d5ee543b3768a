#pragma once

#include <cstdint>
#include <string>

#include "game/dialogs/PlayerDialog.h"

// Asks before a player and all their progress go. Yes deletes the player (the first remaining one
// becomes current when it was the current one); when nobody is left the player list closes and the
// new-player dialog opens, since the game cannot go on without a player.
class CDeleteUserDialog final : public CPlayerDialog {
 public:
  static constexpr int32_t kYesButton = 1;
  static constexpr int32_t kNoButton = 2;
  static constexpr int32_t kFirstLineTextId = 56;
  static constexpr int32_t kSecondLineTextId = 57;
  static constexpr int32_t kLastLineTextId = 58;

  CDeleteUserDialog(CBoardServices& boardServices, Quor::Image* background, std::u16string name,
                    CPlayerListRefresh refreshList);

  const std::u16string& GetPlayerName() const { return playerName; }

  // The name of the player to delete.
  Quor::WidgetFacts GetFacts() const override { return {dialogId, playerName, std::nullopt}; }
  void Paint(Quor::Graphics& g) override;
  void ButtonReleased(int32_t buttonId) override;

 private:
  const std::u16string playerName;
  const CPlayerListRefresh refreshList;
};
