/*
 * Lets the player choose, add or delete a profile. The constructor lays out a centred row of three
 * buttons, a list of player names with a picture-only scrollbar, and two silent arrow buttons,
 * then fills the list. RefreshPlayerList rebuilds the sorted names from the profiles and selects
 * the current player. OK makes the selection the current player and sets closing, which makes
 * Paint draw nothing and Tick close the dialog once the services are active. The new and delete
 * buttons hand off to other dialogs through the services.
 */
#include "game/dialogs/UserManagerDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/ScrollbarWidget.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr Quor::Color kWhite{255, 255, 255};
constexpr int32_t kButtonsAboveBottom = 75;
constexpr Quor::Rect kListArea{23, 65, 221, 168};
constexpr int32_t kScrollbarFromRight = 41;
constexpr int32_t kScrollbarTop = 81;
constexpr int32_t kScrollbarHeight = 134;
// Wide enough to grab when the thumb's picture is missing.
constexpr int32_t kMissingThumbWidth = 16;
constexpr int32_t kArrowsFromRight = 51;
constexpr int32_t kArrowUpTop = 55;
constexpr int32_t kArrowDownTop = 214;
constexpr int32_t kHeadingBaseline = 33;

}  // namespace

CUserManagerDialog::CUserManagerDialog(CBoardServices& boardServices, Quor::Image* background)
    : CPlayerDialog(boardServices, background, kUserManagerDialogId, kStoneOverSound) {
  // The row's width is summed before any button exists so that the row can be centred; for
  // example, three 90-wide buttons in a 400-wide dialog start at 65.
  const int32_t rowWidth =
      PictureWidth("button_new_player") + PictureWidth("button_delete_player") + PictureWidth("button_ok");
  const int32_t rowTop = height - kButtonsAboveBottom;
  int32_t left = (width - rowWidth) / 2;
  newPlayerButton = &AddPictureButton(kNewPlayerButton, "button_new_player", left, rowTop);
  // Each button starts where the previous one's picture ends, with no gap between them.
  left += newPlayerButton->width;
  deletePlayerButton = &AddPictureButton(kDeletePlayerButton, "button_delete_player", left, rowTop);
  left += deletePlayerButton->width;
  okButton = &AddPictureButton(kOkButton, "button_ok", left, rowTop);

  playerList =
      &AddControl(std::make_unique<Quor::ListWidget>(kPlayerListId, services.Fonts().simpleSmall, this));
  playerList->drawOutline = false;
  playerList->SetPaletteEntry(Quor::ListWidget::kPaletteText, kWhite);
  playerList->justification = Quor::Graphics::kJustifyCentre;
  playerList->selectionImage = services.GetImage(std::string(kPictures) + "select_line");
  playerList->SetBounds(kListArea);

  Quor::Image* const thumb = services.GetImage(std::string(kPictures) + "slider");
  scrollbar = &AddControl(std::make_unique<CScrollbarWidget>(kScrollbarId, this, thumb));
  // The bar sits 41 from the right edge and is as wide as the thumb picture.
  scrollbar->SetBounds(width - kScrollbarFromRight, kScrollbarTop,
                       thumb != nullptr ? thumb->GetWidth() : kMissingThumbWidth, kScrollbarHeight);
  // The list drives this bar, and ScrollPositionChanged passes the bar's movements back to the
  // list.
  playerList->SetScrollbar(scrollbar);

  arrowUpButton =
      &AddPictureButton(kArrowUpButton, "arrow_up", width - kArrowsFromRight, kArrowUpTop, false, true);
  arrowDownButton =
      &AddPictureButton(kArrowDownButton, "arrow_down", width - kArrowsFromRight, kArrowDownTop, false, true);
  RefreshPlayerList();
}

void CUserManagerDialog::RefreshPlayerList() {
  // The list is cleared first, so without profiles it stays empty.
  playerList->RemoveAllLines();
  const CProfileManager* const profiles = services.GetProfiles();
  if (profiles == nullptr) return;
  std::vector<std::u16string> names;
  names.reserve(static_cast<size_t>(profiles->GetPlayerCount()));
  for (int index = 0; index < profiles->GetPlayerCount(); ++index)
    names.push_back(profiles->GetPlayer(index)->name);
  // A stable sort gives what inserting each name before the first greater line gives, without the
  // quadratic cost of inserting into thousands of lines one by one.
  std::stable_sort(names.begin(), names.end());
  for (const std::u16string& name : names) playerList->AddLine(name, false);
  const int32_t current = playerList->GetLineIndex(profiles->GetCurrentPlayerName());
  playerList->SetSelectIndex(current);
  // Scrolls so that the current player sits kCurrentPlayerLine lines below the top where possible,
  // clamping at the first line.
  scrollbar->SetValue(std::max(current - kCurrentPlayerLine, 0));
}

Quor::WidgetFacts CUserManagerDialog::GetFacts() const {
  return {dialogId, services.GetText(kHeadingTextId), static_cast<double>(playerList->GetLineCount())};
}

void CUserManagerDialog::Tick() {
  CPlayerDialog::Tick();
  // The dialog asks for a redraw on every tick.
  RequestRedraw();
  // Closing waits until the services are active; until then closing stays set and Paint keeps the
  // dialog blank.
  if (closing && services.IsActive()) services.CloseDialog(dialogId);
}

void CUserManagerDialog::Paint(Quor::Graphics& g) {
  // A closing dialog paints nothing while it waits to be closed.
  if (closing) return;
  CPlayerDialog::Paint(g);
  Quor::Font* const font = services.Fonts().simple;
  // Without the font the background still shows, but no heading.
  if (font == nullptr) return;
  g.SetFont(font);
  g.SetColour(kWhite);
  PaintCentredLine(g, kHeadingBaseline, services.GetText(kHeadingTextId));
}

void CUserManagerDialog::ButtonReleased(int32_t buttonId) {
  const int32_t selected = playerList->selectIndex;
  switch (buttonId) {
    case kOkButton:
      // OK with no selection keeps the current player and still closes.
      if (selected != Quor::ListWidget::kNoLine) {
        if (CProfileManager* profiles = services.GetProfiles())
          profiles->SetCurrentPlayer(playerList->GetStringAt(selected));
      }
      services.PlaySoundFile(kStoneClickSound);
      closing = true;
      break;
    case kNewPlayerButton:
      // This dialog is closed before the create dialog is shown.
      services.CloseDialog(dialogId);
      services.ShowCreateUserDialog();
      services.PlaySoundFile(kStoneClickSound);
      break;
    case kDeletePlayerButton:
      // Delete with no selection does nothing, not even play a sound.
      if (selected == Quor::ListWidget::kNoLine) break;
      services.ShowDeleteUserDialog(playerList->GetStringAt(selected));
      services.PlaySoundFile(kStoneClickSound);
      break;
    case kArrowUpButton:
      // Each arrow moves the scrollbar by one step.
      scrollbar->SetValue(scrollbar->value - 1);
      break;
    case kArrowDownButton:
      scrollbar->SetValue(scrollbar->value + 1);
      break;
    default:
      break;
  }
}

void CUserManagerDialog::ListClicked(int32_t, int32_t index, int32_t clickCount) {
  // A right click counts as negative; the first click of a double click selects, the second does nothing.
  if (clickCount == 1 || clickCount == -1) playerList->SetSelectIndex(index);
}

void CUserManagerDialog::ScrollPositionChanged(int32_t, double position) {
  // The list is given its own scrollbar id, so it handles the move as its own scroll.
  playerList->ScrollPositionChanged(kScrollbarId, position);
}
