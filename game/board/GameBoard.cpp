#include "game/board/GameBoard.h"

#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/app/GameTables.h"
#include "game/data/LevelReader.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr int32_t kFrameParts = 10;

Difficulty PlayerDifficulty() {
  const CProfileManager* profiles = gApp != nullptr ? gApp->GetProfiles() : nullptr;
  const CPlayerProfile* player = profiles != nullptr ? profiles->GetCurrentPlayer() : nullptr;
  if (player == nullptr) return Difficulty::Normal;
  return static_cast<Difficulty>(std::clamp(player->difficulty, 0, 2));
}

const char* FrameFolder(BoardSize size) {
  switch (size) {
    case BoardSize::Medium: return "med";
    case BoardSize::Small: return "small";
    case BoardSize::Big: break;
  }
  return "big";
}

}  // namespace

CGameBoard::CGameBoard(std::string path) : CBaseBoard(std::move(path)) {
  gScreenName = "game";
  level = LoadLevelDefinition(boardPath, PlayerDifficulty(), gCarriedLevelValues, levelWarnings);
  if (gApp == nullptr) return;
  background = gApp->GetImage("images/mainmenu/menuparts/" + level.background);
  const char* size = FrameFolder(level.boardSize);
  char part[128];
  for (int32_t number = 1; number <= kFrameParts; ++number) {
    std::snprintf(part, sizeof part, "images/mainmenu/gui/game_field_%s/part_%.2i_%s", size, static_cast<int>(number),
                  size);
    if (Quor::Image* picture = gApp->GetImage(part)) frameParts.push_back(picture);
  }
  if (level.music) gApp->PlayMusic(*level.music);
}

CGameBoard::~CGameBoard() = default;

void CGameBoard::Paint(Quor::Graphics& g) {
  if (background != nullptr) g.DrawImage(background, 0, 0);
  for (Quor::Image* part : frameParts) g.DrawImage(part, 0, 0);
}

void CGameBoard::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  board["levelNumber"] = level.levelNumber;
  board["boardSize"] = static_cast<int32_t>(level.boardSize);
  board["isSurvival"] = level.isSurvival;
  board["background"] = level.background;
  Quor::JsonValue warnings = Quor::JsonValue::MakeArray();
  for (const std::string& warning : levelWarnings) warnings.Push(warning);
  board["levelWarnings"] = std::move(warnings);
}
