#pragma once

#include <cstdint>

#include "framework/widgets/Listeners.h"
#include "game/dialogs/PlayerDialog.h"

namespace Quor {
class ButtonWidget;
class DialogButton;
class ListWidget;
}  // namespace Quor

class CScrollbarWidget;

// The list of players, sorted by name with the current one selected: OK makes the selected player
// the current one, new player swaps this dialog for the new-player dialog, delete player asks for a
// confirmation on top of it.
class CUserManagerDialog final : public CPlayerDialog,
                                 public Quor::ListListener,
                                 public Quor::ScrollListener {
 public:
  static constexpr int32_t kOkButton = 1;
  static constexpr int32_t kNewPlayerButton = 2;
  static constexpr int32_t kDeletePlayerButton = 3;
  static constexpr int32_t kArrowUpButton = 4;
  static constexpr int32_t kArrowDownButton = 5;
  static constexpr int32_t kPlayerListId = 1;
  static constexpr int32_t kScrollbarId = 1;
  static constexpr int32_t kHeadingTextId = 54;
  // The current player opens on this line of the visible ones (counted from 0) when the list is long.
  static constexpr int32_t kCurrentPlayerLine = 4;

  CUserManagerDialog(CBoardServices& boardServices, Quor::Image* background);

  // Fills the list again from the store, after a dialog above it changed the players.
  void RefreshPlayerList();
  const Quor::ListWidget& GetPlayerList() const { return *playerList; }
  const CScrollbarWidget& GetScrollbar() const { return *scrollbar; }
  bool IsClosing() const { return closing; }

  // The heading, and the number of players listed.
  Quor::WidgetFacts GetFacts() const override;
  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void ButtonReleased(int32_t buttonId) override;
  void ListClicked(int32_t listId, int32_t index, int32_t clickCount) override;
  void ScrollPositionChanged(int32_t scrollbarId, double position) override;

 private:
  Quor::DialogButton* okButton = nullptr;
  Quor::DialogButton* newPlayerButton = nullptr;
  Quor::DialogButton* deletePlayerButton = nullptr;
  Quor::ListWidget* playerList = nullptr;
  CScrollbarWidget* scrollbar = nullptr;
  // OK was pressed: the dialog goes at its next tick while the game is in front.
  bool closing = false;
  Quor::DialogButton* arrowUpButton = nullptr;
  Quor::DialogButton* arrowDownButton = nullptr;
};
