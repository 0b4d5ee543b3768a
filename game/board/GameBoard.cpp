#include "game/board/GameBoard.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/app/GameTables.h"
#include "game/app/TextFormats.h"
#include "game/data/LevelReader.h"
#include "game/players/ProfileManager.h"

namespace {

Difficulty PlayerDifficulty() {
  const CProfileManager* profiles = gApp != nullptr ? gApp->GetProfiles() : nullptr;
  const CPlayerProfile* player = profiles != nullptr ? profiles->GetCurrentPlayer() : nullptr;
  if (player == nullptr) return Difficulty::Normal;
  return static_cast<Difficulty>(std::clamp(player->difficulty, 0, 2));
}

ImageGetter AppImages() {
  if (gApp == nullptr) return {};
  return [](const std::string& path) { return gApp->GetImage(path); };
}

}  // namespace

CGameBoard::CGameBoard(std::string path) : CBaseBoard(std::move(path)) {
  gScreenName = "game";
  level = LoadLevelDefinition(boardPath, PlayerDifficulty(), gCarriedLevelValues, levelWarnings);
  const CFrameKind kind{level.boardSize, level.isBossLevel, level.isSurvival};
  frame = std::make_unique<CFieldFrame>(kind, level.background, AppImages());
  CHudLook look;
  if (gApp != nullptr) {
    look.labelFont = gApp->fontSimpleSmall.get();
    look.valueFont = gApp->fontSimple.get();
    look.text = [](int32_t id) { return gApp->GetText(id); };
  }
  hud = std::make_unique<CHudPanel>(kind, std::move(look), AppImages());
  if (gApp != nullptr && level.music) gApp->PlayMusic(*level.music);
}

CGameBoard::~CGameBoard() = default;

void CGameBoard::OnAttachedToManager(Quor::WidgetManager* newManager) {
  CBaseBoard::OnAttachedToManager(newManager);
  hudButtons = std::make_unique<CHudButtons>(*this, this, AppImages());
  hudButtons->PlaceAndShow(level.boardSize);
}

void CGameBoard::OnDetachedFromManager(Quor::WidgetManager* oldManager) {
  hudButtons.reset();
  CBaseBoard::OnDetachedFromManager(oldManager);
}

void CGameBoard::Paint(Quor::Graphics& g) {
  const CFrameOffsets offsets;
  frame->DrawFrame(g, offsets);
  frame->DrawBonusPanel(g, offsets);
  CHudValues values;
  // A survival board has no level number; its step counts instead.
  values.level = level.isSurvival ? FormatNumber(level.stepNumber)
                                  : std::u16string(level.levelNumber.begin(), level.levelNumber.end());
  values.lives = 3;
  if (level.isBossLevel) {
    values.bossBalls = level.bossBalls;
    values.bossBallsTotal = level.bossBallsTotal;
  }
  hud->Draw(g, values, offsets);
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
