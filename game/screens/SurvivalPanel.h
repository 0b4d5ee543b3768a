#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "game/screens/FlyingGlyphs.h"
#include "game/screens/ScreenMemory.h"
#include "game/screens/MenuSlides.h"

namespace Quor {
class Graphics;
}

class CBoardServices;
struct CBestResult;

// The title screen's survival corner: the chosen board's picture with its arrows, the start and back
// buttons sliding in as four parts, and the chosen board's best results dropping down from above,
// with a run that has just ended spelled out in its row.
class CSurvivalPanel {
 public:
  static constexpr size_t kParts = 4;
  // Parts: the desk picture, the arrows, the start button, the back button.
  static constexpr size_t kDeskPart = 0;
  static constexpr size_t kArrowsPart = 1;
  static constexpr size_t kStartPart = 2;
  static constexpr size_t kBackPart = 3;
  static constexpr float kOut = 400.0f;
  static constexpr float kHiddenDrop = 650.0f;
  static constexpr int32_t kRows = 10;
  // Completed levels that open the small, medium and big boards.
  static constexpr std::array<int32_t, 3> kUnlockLevels = {10, 20, 30};

  explicit CSurvivalPanel(CBoardServices& boardServices);

  // The level each board needs is read from the current player's progress.
  void ReadOpenDesks();
  bool IsDeskOpen(int32_t desk) const;
  int32_t GetDesk() const;
  // Next (+1) or previous (-1) board, round the three; the highlighted result is forgotten.
  void ChangeDesk(int32_t step);
  // The board file of the chosen desk.
  std::string GetDeskPath() const;

  // A run that has just ended: the panel waits out of view with the results hidden, to come in with
  // the result's row highlighted.
  void ShowResult(const CSurvivalResult& result);
  int32_t GetHighlightedRow() const { return highlightedRow; }

  void StartTick() { parts.StartTick(); }
  // In: the parts slide in, the results drop into place and a new result is spelled out.
  void TickIn();
  // Out: the results rise away, then the parts slide out, the back button first. True on the tick
  // the last part is out.
  bool TickOut();
  bool IsOut() const { return parts.Offset(kDeskPart) >= kOut; }
  float PartOffset(size_t part) const { return parts.Offset(part); }
  const CSlideRow<kParts>& Parts() const { return parts; }

  void Draw(Quor::Graphics& g) const;
  void DumpState(Quor::JsonValue& state) const;

 private:
  const std::vector<CBestResult>* Table() const;
  void FindHighlightedRow();
  void SpellOutRow();
  void DrawRow(Quor::Graphics& g, const CBestResult& entry, int32_t row, float baseline) const;

  CBoardServices& services;
  CSlideRow<kParts> parts{{500, 600, 700, 800}};
  float resultsDrop = kHiddenDrop;
  // Pixels per tick while the results rise; they gather speed.
  float resultsDropSpeed = 0;
  float resultsAlpha = 0;
  std::array<bool, 3> deskOpen{};
  std::optional<CSurvivalResult> result;
  int32_t highlightedRow = -1;
  bool shownSoundPlayed = false;
  CFlyingGlyphs glyphs;
};
