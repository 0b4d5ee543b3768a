#pragma once

#include <string>
#include <vector>

#include "game/board/FieldFrame.h"
#include "game/board/HudButtons.h"
#include "game/board/HudPanel.h"
#include "game/data/LevelDefinition.h"
#include "game/screens/BaseBoard.h"

// The play screen of one level file or survival board.
class CGameBoard : public CBaseBoard {
 public:
  explicit CGameBoard(std::string path);
  ~CGameBoard() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "game"; }
  void DumpState(Quor::JsonValue& board) const override;

  void Paint(Quor::Graphics& g) override;
  void OnAttachedToManager(Quor::WidgetManager* newManager) override;
  void OnDetachedFromManager(Quor::WidgetManager* oldManager) override;

  const CLevelDefinition& GetLevel() const { return level; }

 private:
  CLevelDefinition level;
  std::vector<std::string> levelWarnings;
  std::unique_ptr<CFieldFrame> frame;
  std::unique_ptr<CHudPanel> hud;
  std::unique_ptr<CHudButtons> hudButtons;
};
