#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/ButtonWidget.h"
#include "game/app/FrameTime.h"
#include "game/dialogs/Dialog.h"
#include "game/players/ProfileRecords.h"
#include "game/screens/BaseBoard.h"
#include "game/screens/FlyingGlyphs.h"

namespace Quor {
class Font;
}

// The ten best finished adventures on a panel that slides down into place and back up when the
// player leaves for the main menu. The newest entry of the run is highlighted and spelled out glyph by
// glyph as the panel arrives, unless the screen explains itself instead: opened from the main menu it
// does so once per player, and never after a finished game, which it greets with the win melody.
class CHallOfFameBoard : public CBaseBoard {
 public:
  static constexpr int32_t kBackButtonId = 2;
  static constexpr int32_t kRows = 10;
  static constexpr float kHiddenY = -600.0f;
  // The panel comes in at 3 pixels a tick; it leaves ever faster, by 4 pixels a tick every second,
  // up to 3 pixels a tick.
  static constexpr float kArriveStep = 3.0f;
  static constexpr float kLeaveAcceleration = 4.0f / kTicksPerSecond;
  static constexpr float kLeaveTopSpeed = 3.0f;
  // The player-wide mark that the screen has explained itself.
  static constexpr const char* kHelpMark = "dialog_on_hall_of_fame";
  static constexpr const char* kHelpDialogPath = "data/dialogs/dialog_in_hall_of_fame.xml";

  CHallOfFameBoard(CBoardServices& boardServices, std::string path);
  ~CHallOfFameBoard() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "hall_of_fame"; }
  void DumpState(Quor::JsonValue& board) const override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void PaintOverlay(Quor::Graphics& g) override;
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override;
  void ButtonReleased(int32_t id) override;

  float GetPanelY() const { return panelY; }
  int32_t GetRowCount() const { return static_cast<int32_t>(rows.size()); }
  // The row of the newest entry, or -1.
  int32_t GetHighlightedRow() const { return highlightedRow; }
  const CDialog* GetHelpDialog() const { return helpDialog.get(); }
  const CFlyingGlyphs& GetGlyphs() const { return glyphs; }
  bool IsLeaving() const { return leaving; }

 private:
  // A text of a row, at its place on the panel when the panel is in place.
  struct RowText {
    std::u16string text;
    float left = 0;
    // The name is spelled out letter by letter, the numbers digit by digit; the rank flies whole.
    bool whole = false;
  };

  void TakeRows();
  void TickArriving();
  void TickLeaving();
  void OnPanelInPlace();
  void PlaceBackButton();
  std::vector<RowText> TextsOf(int32_t row) const;
  static float Baseline(int32_t row);
  // The highlighted row's texts belong to the glyphs from the moment they are due to fly in.
  bool GlyphsOwnHighlightedRow() const;
  Quor::Font* RowFont() const;

  float panelY = kHiddenY;
  float leaveSpeed = 0;
  bool leaving = false;
  bool fadeStarted = false;
  bool switched = false;
  std::unique_ptr<CDialog> helpDialog;
  bool showHelp = true;
  // The panel has reached its place once; what follows its arrival happens only then.
  bool arrived = false;
  std::vector<CHallOfFameEntry> rows;
  int32_t highlightedRow = -1;
  CFlyingGlyphs glyphs;
  std::unique_ptr<Quor::ButtonWidget> backButton;
};
