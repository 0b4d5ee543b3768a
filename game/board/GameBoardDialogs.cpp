// The board's own dialogs: a tip or a story dialog stops play, takes the clicks and is drawn over the
// field until it has finished.
#include <utility>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/Graphics.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/Dialog.h"

namespace {

// Every tip the board opens stands where the first lesson's tip does.
constexpr float kTipX = 260.0f;
constexpr float kTipY = 185.0f;
// The spell lesson's arrow points down at the spell buttons; other arrows stand where their dialog
// file puts them.
constexpr const char* kSpellButtonArrow = "arrow_1";
constexpr float kSpellButtonArrowX = 300.0f;
constexpr float kSpellButtonArrowY = 460.0f;

}  // namespace

void CGameBoard::ShowDialog(const std::string& path, const std::string& arrow) {
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["path"] = path;
  fields["arrow"] = arrow;
  services.TraceEvent("board_dialog", fields);
  auto story = std::make_unique<CDialog>(path, services, particles.get());
  if (arrow == kSpellButtonArrow) story->SetArrow(arrow, kSpellButtonArrowX, kSpellButtonArrowY);
  HoldFor(std::move(story));
}

void CGameBoard::ShowTip(int32_t textId) {
  auto tip = std::make_unique<CSmallDialog>(textId, services, TipHooks());
  tip->SetPosition(kTipX, kTipY);
  HoldFor(std::move(tip));
}

void CGameBoard::HoldFor(std::unique_ptr<CBaseDialog> opened) {
  // A second dialog in the same update replaces the first, but play still returns where it was.
  if (state != BoardState::TipDialog) stateBeforeDialog = state;
  dialog = std::move(opened);
  state = BoardState::TipDialog;
  playCursor.Forget();
  services.SetCursorKind(PlayCursorKind::kPointer);
}

void CGameBoard::UpdateDialog() {
  if (dialog && !dialog->Tick()) return;
  dialog.reset();
  state = stateBeforeDialog;
}

CTipBoardHooks CGameBoard::TipHooks() {
  CTipBoardHooks hooks;
  // The lesson's tip points at a brick: pressing it there turns the brick as a click on the field
  // would. The bricks keep no lesson step of their own, so the tip's "go on" has nothing more to move.
  hooks.pressObject = [this](float atX, float atY) {
    ClickField(static_cast<int32_t>(atX), static_cast<int32_t>(atY));
  };
  hooks.drawHighlighted = [this](Quor::Graphics& g, float atX, float atY, float opacity) {
    DrawHighlightedBrick(g, atX, atY, opacity);
  };
  return hooks;
}

void CGameBoard::DrawHighlightedBrick(Quor::Graphics& g, float atX, float atY, float opacity) const {
  const CBrick* brick = field->FindBrickNear(atX, atY, CSmallDialog::kLessonPressRadius);
  if (brick == nullptr || opacity <= 0.0f) return;
  g.PushState();
  g.SetColourizeImages(true);
  g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(opacity)});
  brick->Draw(g, 0.0f);
  g.PopState();
}
