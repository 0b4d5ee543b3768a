/*
 * Asks for a new player's name in a player dialog with OK, Cancel and one edit field. The field
 * starts with a proposed name, all of it selected, and gets the focus back on any tick where it
 * has lost it. Each accepted edit rechecks the name against the profile store: while the name
 * exists the heading switches to the name-taken text, and OK is disabled while the name is taken
 * or empty. OK adds the player, closes the dialog and runs the list refresh; Cancel closes without
 * a change.
 */
#include "game/dialogs/CreateUserDialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditWidget.h"
#include "game/app/DialogIds.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr Quor::Color kWhite{255, 255, 255};
constexpr int32_t kButtonsTop = 130;
constexpr int32_t kButtonsFromSide = 40;
constexpr int32_t kNameEditTop = 98;
constexpr int32_t kNameEditWidth = 320;
constexpr int32_t kNameEditHeight = 25;
constexpr int32_t kHeadingBaseline = 83;

}  // namespace

// Only the backslash is refused as a name character.
bool CCreateUserDialog::IsNameChar(char16_t ch) { return ch != u'\\'; }

CCreateUserDialog::CCreateUserDialog(CBoardServices& boardServices, Quor::Image* background,
                                     CPlayerListRefresh refresh)
    : CPlayerDialog(boardServices, background, kCreateUserDialogId, kStoneOverSound),
      refreshList(std::move(refresh)) {
  // OK stands 40 pixels in from the dialog's right edge, Cancel 40 pixels in from its left edge.
  okButton = &AddPictureButton(kOkButton, "button_ok", width - PictureWidth("button_ok") - kButtonsFromSide,
                               kButtonsTop, true);
  cancelButton = &AddPictureButton(kCancelButton, "button_cancel", kButtonsFromSide, kButtonsTop, true);
  nameEdit = &AddControl(std::make_unique<Quor::EditWidget>(kNameEditId, this));
  nameEdit->SetFont(services.Fonts().simple);
  nameEdit->maxChars = kMaxNameLength;
  nameEdit->SetPaletteEntry(Quor::EditWidget::kPaletteText, kWhite);
  // Sized before it gets its text: a field without width scrolls any text out of sight.
  PlaceNameEdit();
  // The proposed name is cut to kMaxNameLength so it fits the field's own limit.
  nameEdit->SetText(services.GetText(kProposedNameTextId).substr(0, kMaxNameLength), false);
  nameEdit->SelectAll();
  const CProfileManager* const profiles = services.GetProfiles();
  // Without a profile store or any player, Cancel is disabled and OK is the only way out.
  cancelButton->SetDisabled(profiles == nullptr || profiles->GetPlayerCount() == 0);
  // Checks the proposed name at once, since it may already be taken.
  CheckName();
}

const std::u16string& CCreateUserDialog::GetHeading() const {
  return services.GetText(nameExists ? kNameTakenTextId : kHeadingTextId);
}

Quor::WidgetFacts CCreateUserDialog::GetFacts() const { return {dialogId, GetHeading(), std::nullopt}; }

void CCreateUserDialog::PlaceNameEdit() {
  Quor::Font* const font = services.Fonts().simple;
  const int32_t textWidth = font != nullptr ? font->StringWidth(nameEdit->text) : 0;
  // The left edge moves with the text, half the text width left of the dialog's centre, so the
  // text appears centred while the field keeps its width of 320.
  nameEdit->SetBounds(width / 2 - textWidth / 2, kNameEditTop, kNameEditWidth, kNameEditHeight);
}

void CCreateUserDialog::CheckName() {
  PlaceNameEdit();
  const CProfileManager* const profiles = services.GetProfiles();
  nameExists = profiles != nullptr && profiles->PlayerExists(nameEdit->text);
  // OK stays disabled for an empty or taken name.
  okButton->SetDisabled(nameExists || nameEdit->text.empty());
}

void CCreateUserDialog::OnAttachedToManager(Quor::WidgetManager* newManager) {
  CPlayerDialog::OnAttachedToManager(newManager);
  // Focus is set after the base attach, once the dialog belongs to a manager.
  SetFocus(nameEdit);
}

void CCreateUserDialog::Tick() {
  CPlayerDialog::Tick();
  // Typing always goes to the name, wherever the player clicked.
  if (manager != nullptr && !nameEdit->hasFocus) SetFocus(nameEdit);
}

void CCreateUserDialog::Paint(Quor::Graphics& g) {
  CPlayerDialog::Paint(g);
  Quor::Font* const font = services.Fonts().simpleSmall;
  if (font == nullptr) return;
  g.SetFont(font);
  g.SetColour(kWhite);
  PaintCentredLine(g, kHeadingBaseline, GetHeading());
}

void CCreateUserDialog::ButtonReleased(int32_t buttonId) {
  if (buttonId == kOkButton) {
    services.PlaySoundFile(kStoneClickSound);
    CProfileManager* const profiles = services.GetProfiles();
    // The store refuses what OK cannot confirm; the dialog then stays for another name.
    if (profiles == nullptr || !profiles->AddPlayer(nameEdit->text)) return;
    // The list refresh runs only after a successful add.
    services.CloseDialog(dialogId);
    if (refreshList) refreshList();
  } else if (buttonId == kCancelButton) {
    services.CloseDialog(dialogId);
    services.PlaySoundFile(kStoneClickSound);
  }
}

bool CCreateUserDialog::AllowKey(int32_t, int32_t) {
  // Every key re-centres the field; no key is refused here.
  PlaceNameEdit();
  return true;
}

bool CCreateUserDialog::AllowChar(int32_t, char16_t ch) { return IsNameChar(ch); }

bool CCreateUserDialog::AllowText(int32_t, const std::u16string&) {
  // Each text change rechecks the name and re-centres the field; the text itself is always
  // accepted.
  CheckName();
  return true;
}
