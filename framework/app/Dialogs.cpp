// The table of open dialogs, keyed by id, in opening order.

#include <algorithm>

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Trace.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

constexpr int32_t kYesButtonOffset = 2000;
constexpr int32_t kNoButtonOffset = 3000;

void TraceDialog(const char* event, int32_t id) {
  JsonValue fields = JsonValue::MakeObject();
  fields["id"] = JsonValue(id);
  Trace::Event(event, fields);
}

}  // namespace

std::unique_ptr<Dialog> QuorAppBase::CreateDialog(int32_t id, bool modal, const std::u16string& header,
                                                  const std::u16string& lines, const std::u16string& footer,
                                                  int32_t buttonMode) {
  // The framework's own dialog has no pictures: it draws its frame and plain buttons.
  return std::make_unique<Dialog>(nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
}

Dialog* QuorAppBase::ShowDialog(int32_t id, bool modal, const std::u16string& header, const std::u16string& lines,
                                const std::u16string& footer, int32_t buttonMode) {
  CloseDialog(id);
  std::unique_ptr<Dialog> dialog = CreateDialog(id, modal, header, lines, footer, buttonMode);
  Dialog* shown = dialog.get();
  AddDialog(id, std::move(dialog));
  return shown;
}

Dialog* QuorAppBase::FindDialog(int32_t id) {
  const auto found = dialogsById.find(id);
  return found == dialogsById.end() ? nullptr : found->second;
}

void QuorAppBase::AddDialog(std::unique_ptr<Dialog> dialog) {
  const int32_t id = dialog->dialogId;
  AddDialog(id, std::move(dialog));
}

void QuorAppBase::AddDialog(int32_t id, std::unique_ptr<Dialog> owned) {
  CloseDialog(id);
  // From here on the tables own the dialog; CloseDialog hands it to deferred deletion.
  Dialog* dialog = owned.release();
  if (dialog->width == 0) {
    const int32_t dialogWidth = width / 2;
    dialog->SetBounds((width - dialogWidth) / 2, height / 5, dialogWidth, dialog->GetPreferredHeight(dialogWidth));
  }
  dialog->appListener = this;
  dialogsById[id] = dialog;
  dialogList.push_back(dialog);
  // Modal before it is in the tree: what the modal record keeps as the focus to give back is then the
  // screen's, not the field a dialog focuses as it is attached, which leaves with the dialog.
  if (dialog->IsModal()) widgetManager->AddModal(dialog);
  widgetManager->AttachChild(dialog);
  if (dialog->IsModal()) OnModalOpened();
  TraceDialog("dialog_open", id);
}

bool QuorAppBase::CloseDialog(Dialog* dialog) { return dialog != nullptr && CloseDialog(dialog->dialogId); }

bool QuorAppBase::CloseDialog(int32_t id) { return CloseDialog(id, true, true); }

bool QuorAppBase::CloseDialog(int32_t id, bool removeWidget, bool deleteWidget) {
  const auto found = dialogsById.find(id);
  if (found == dialogsById.end()) return false;
  Dialog* dialog = found->second;
  dialogsById.erase(found);
  dialogList.remove(dialog);
  if (removeWidget || deleteWidget) widgetManager->DetachChild(dialog);
  if (dialog->IsModal()) {
    OnModalClosed();
    widgetManager->RemoveModal(dialog);
  }
  if (deleteWidget) DeleteWidgetLater(dialog);
  TraceDialog("dialog_close", id);
  return true;
}

void QuorAppBase::DialogButtonPressed(int32_t dialogId, int32_t buttonId) {
  if (buttonId == kButtonYes) ButtonPressed(dialogId + kYesButtonOffset);
  else if (buttonId == kButtonNo) ButtonPressed(dialogId + kNoButtonOffset);
}

void QuorAppBase::DialogButtonReleased(int32_t dialogId, int32_t buttonId) {
  if (buttonId == kButtonYes) ButtonReleased(dialogId + kYesButtonOffset);
  else if (buttonId == kButtonNo) ButtonReleased(dialogId + kNoButtonOffset);
}

}  // namespace Quor
