// What the game adds to the automation: its script commands and its part of the state dump.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/platform/Utf.h"
#include "framework/widgets/ListWidget.h"
#include "game/app/Banners.h"
#include "game/app/BossLevels.h"
#include "game/app/DialogIds.h"
#include "game/app/EffectFrames.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFader.h"
#include "game/app/SpellBook.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/AchievementsDialog.h"
#include "game/dialogs/ReplayDialogs.h"
#include "game/dialogs/UserManagerDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BaseBoard.h"

namespace {

const char* FaderModeName(CScreenFader::Mode mode) {
  switch (mode) {
    case CScreenFader::Mode::FadingIn: return "in";
    case CScreenFader::Mode::FadingOut: return "out";
    case CScreenFader::Mode::Idle: break;
  }
  return "idle";
}

// A whole number with nothing after it; nothing for any other text.
std::optional<int32_t> ParseWholeNumber(const std::string& text) {
  int32_t number = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, number);
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

}  // namespace

std::set<std::string> CGameApp::ExtraScriptCommands() const {
  return {"switch", "ball", "shake", "replay", "players", "achievements"};
}

bool CGameApp::HandleScriptCommand(const Quor::ScriptCommand& command) {
  // "switch PATH [story]": the board of the path, as the screens switch; "story" lets a player who
  // has not passed the first level see the opening story on the way to the map.
  if (command.name == "switch") {
    const size_t count = command.args.size();
    if (count < 1 || count > 2 || (count == 2 && command.args[1] != "story")) return false;
    SwitchBoard(command.args.front(), count == 2);
    return true;
  }
  // "ball KIND X Y [magnet]": a ball on the current game board, made as a spawn makes it.
  if (command.name == "ball") {
    auto* board = dynamic_cast<CGameBoard*>(currentBoard.get());
    const size_t count = command.args.size();
    if (board == nullptr || count < 3 || count > 4 || (count == 4 && command.args[3] != "magnet")) return false;
    char* end = nullptr;
    const float x = std::strtof(command.args[1].c_str(), &end);
    if (*end != '\0') return false;
    const float y = std::strtof(command.args[2].c_str(), &end);
    if (*end != '\0') return false;
    return board->PlaceBall(command.args[0], x, y, count == 4);
  }
  // "shake N": restarts shake timer N of the current game board, as the effects that shake it will.
  if (command.name == "shake") {
    auto* board = dynamic_cast<CGameBoard*>(currentBoard.get());
    if (board == nullptr || command.args.size() != 1) return false;
    char* end = nullptr;
    const long which = std::strtol(command.args[0].c_str(), &end, 10);
    if (end == command.args[0].c_str() || *end != '\0') return false;
    // Any number the board has no timer for stays one it refuses.
    return board->StartShake(static_cast<int32_t>(std::clamp<long>(which, -1, CScreenShake::kTimers)));
  }
  // "replay LEVEL": the statistics of an adventure level over the current board, as the world map
  // opens them; replaying switches to the level, back only closes them.
  if (command.name == "replay") {
    if (command.args.size() != 1) return false;
    const std::optional<int32_t> level = ParseWholeNumber(command.args[0]);
    if (!level || *level < 1 || *level > kAdventureLevels) return false;
    auto onClosed = [this, path = "data/levels/level_" + std::to_string(*level) + ".xml"](bool replay) {
      if (replay) SwitchBoard(path, false);
    };
    if (gBossLevels.contains(*level)) {
      boardServices.AddDialog(kReplayBossDialogId,
                              std::make_unique<CReplayBossDialog>(boardServices, *level, std::move(onClosed)));
    } else {
      boardServices.AddDialog(kReplayLevelsDialogId,
                              std::make_unique<CReplayLevelsDialog>(boardServices, *level, std::move(onClosed)));
    }
    return true;
  }
  // "players [new]": the list of players over the current screen, as the title screen's change-player
  // button opens it; with "new", the new-player dialog.
  if (command.name == "players") {
    if (command.args.empty()) {
      ShowUserManagerDialog();
      return true;
    }
    if (command.args.size() != 1 || command.args[0] != "new") return false;
    ShowCreateUserDialog();
    return true;
  }
  // "achievements": the award counts over the current board, as the world map opens them.
  if (command.name == "achievements") {
    if (!command.args.empty()) return false;
    boardServices.AddDialog(kAchievementsDialogId, std::make_unique<CAchivmentsDialog>(boardServices));
    return true;
  }
  return QuorAppBase::HandleScriptCommand(command);
}

void CGameApp::DumpPlayerDialogs(Quor::JsonValue& game) {
  const auto* list = dynamic_cast<const CUserManagerDialog*>(FindDialog(kUserManagerDialogId));
  if (list == nullptr) return;
  const Quor::ListWidget& lines = list->GetPlayerList();
  Quor::JsonValue shown = Quor::JsonValue::MakeArray();
  for (const std::u16string& line : lines.lines) shown.Push(Quor::JsonValue(Quor::ToUtf8(line)));
  Quor::JsonValue& entry = game["playerList"];
  entry["lines"] = std::move(shown);
  entry["selected"] = lines.selectIndex;
  entry["firstShown"] = lines.position;
}

void CGameApp::DumpState(Quor::JsonValue& root) {
  QuorAppBase::DumpState(root);
  Quor::JsonValue& game = root["game"];
  game["screenName"] = boardServices.GetScreenName();

  Quor::JsonValue& loading = game["loading"];
  loading["started"] = loadingStarted.load();
  loading["done"] = loadingDone.load();
  loading["handled"] = loadingHandled;
  loading["total"] = loadingTotal.load();
  loading["loaded"] = loadingDoneCount.load();

  const CScreenFader& fader = CScreenFader::Get();
  game["fader"]["mode"] = FaderModeName(fader.GetMode());
  game["fader"]["alpha"] = static_cast<double>(fader.GetAlpha());

  Quor::JsonValue bosses = Quor::JsonValue::MakeArray();
  for (const auto& [level, boss] : gBossNumberByLevel) {
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    entry["level"] = level;
    entry["boss"] = boss;
    bosses.Push(std::move(entry));
  }
  game["bossLevels"] = std::move(bosses);

  game["imageCache"] = imageCache.Count();
  game["imageCacheBytes"] = imageCache.PixelBytes();
  game["grayImageCache"] = grayImageCache.Count();
  game["effectFrames"] = gEffectFrames.CountFrames();
  game["bookSpells"] = static_cast<int32_t>(gBookSpells.size());
  game["bookAwards"] = static_cast<int32_t>(gBookAwards.size());
  game["startImages"] = static_cast<int32_t>(gBanners.start.size());
  game["winImages"] = static_cast<int32_t>(gBanners.win.size());
  game["bannerPosY"] = static_cast<double>(gBanners.posY);
  game["sounds"]["iceDamageRotation"] = sounds->GetIceDamageRotation();
  game["sounds"]["slowMotionVolume"] = sounds->GetSlowMotionVolume();

  Quor::JsonValue board = Quor::JsonValue::MakeObject();
  if (currentBoard) currentBoard->DumpState(board);
  game["board"] = std::move(board);
  if (profiles) profiles->DumpState(game["profiles"]);
  DumpPlayerDialogs(game);
}
