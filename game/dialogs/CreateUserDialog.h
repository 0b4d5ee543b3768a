#pragma once

#include <cstdint>
#include <string>

#include "framework/widgets/Listeners.h"
#include "game/dialogs/PlayerDialog.h"

namespace Quor {
class DialogButton;
class EditWidget;
}  // namespace Quor

// Asks for a new player's name, at most ten characters, proposing one already selected so that typing
// replaces it. OK adds the player, who becomes the current one; it stays disabled while the name is
// empty or taken. Cancel is disabled while the store holds no player: the first one cannot be skipped.
class CCreateUserDialog final : public CPlayerDialog, public Quor::EditListener {
 public:
  static constexpr int32_t kOkButton = 1;
  static constexpr int32_t kCancelButton = 2;
  static constexpr int32_t kNameEditId = 1;
  static constexpr int32_t kMaxNameLength = 10;
  static constexpr int32_t kHeadingTextId = 52;
  static constexpr int32_t kNameTakenTextId = 61;
  static constexpr int32_t kProposedNameTextId = 53;

  // Whether a character may be part of a name. The names file turns a backslash followed by "n" into a
  // line break when it is read, so a backslash could not come back as typed.
  static bool IsNameChar(char16_t ch);

  CCreateUserDialog(CBoardServices& boardServices, Quor::Image* background, CPlayerListRefresh refreshList);

  const Quor::EditWidget& GetNameEdit() const { return *nameEdit; }
  const Quor::DialogButton& GetOkButton() const { return *okButton; }
  const Quor::DialogButton& GetCancelButton() const { return *cancelButton; }
  bool NameExists() const { return nameExists; }
  const std::u16string& GetHeading() const;

  // The heading as it shows.
  Quor::WidgetFacts GetFacts() const override;
  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void OnAttachedToManager(Quor::WidgetManager* newManager) override;
  void ButtonReleased(int32_t buttonId) override;
  bool AllowKey(int32_t editId, int32_t key) override;
  bool AllowChar(int32_t editId, char16_t ch) override;
  bool AllowText(int32_t editId, const std::u16string& text) override;

 private:
  // Keeps the typed name centred on the dialog as it grows.
  void PlaceNameEdit();
  void CheckName();

  Quor::DialogButton* okButton = nullptr;
  Quor::DialogButton* cancelButton = nullptr;
  Quor::EditWidget* nameEdit = nullptr;
  // The typed name is an existing player's.
  bool nameExists = false;
  const CPlayerListRefresh refreshList;
};
