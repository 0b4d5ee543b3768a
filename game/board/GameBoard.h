#pragma once

#include <string>
#include <vector>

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

  const CLevelDefinition& GetLevel() const { return level; }

 private:
  CLevelDefinition level;
  std::vector<std::string> levelWarnings;
  Quor::Image* background = nullptr;
  std::vector<Quor::Image*> frameParts;
};
