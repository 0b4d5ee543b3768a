// The level flow of the play update: the start banner, the lives, the win with its banner and the
// hand-over to the result dialogs.
#include <cstdlib>
#include <string>

#include "framework/app/automation/Trace.h"
#include "game/app/GameApp.h"
#include "game/board/GameBoard.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr float kTick = 0.01f;
constexpr int32_t kStartSound = 13;
constexpr int32_t kWinSound = 5;
constexpr float kWinTextDelay = 1.5f;
// The salute begins a little before the win text, once the field is empty.
constexpr float kSaluteDelay = 0.8f;
constexpr float kWinTextGiveUp = 100.0f;
constexpr const char* kWinMelody = "sounds/interface/win_melody.ogg";
constexpr const char* kDefeatMelody = "sounds/interface/defeat_melody.ogg";
constexpr const char* kBallVanishSound = "sounds/interface/044_ball_vanish";
constexpr const char* kLevelCompleteFlag = "level_complete_flag";

void PlayMusic(const char* path) {
  if (gApp != nullptr) gApp->PlayMusic(path);
}

}  // namespace

void CGameBoard::StartPlayIfPending() {
  if (!startPending) return;
  startPending = false;
  startText.Start();
  if (gApp != nullptr) gApp->Sounds().Play(kStartSound);
}

void CGameBoard::UpdateLives(float timeScale) {
  if (!lifeMeter.Update(counters, timeScale, balls->Count())) return;
  // The last life is at stake: the field empties ball by ball before it goes.
  for (const std::unique_ptr<CBall>& ball : balls->All()) {
    if (ball->IsMarkedForExplosion()) continue;
    ball->MarkForExplosion();
    if (gApp != nullptr) gApp->PlaySoundFile(kBallVanishSound);
    break;
  }
}

void CGameBoard::CheckLevelEnd() {
  if (!resultDialog.empty()) return;
  // Boss levels are won by the boss's fall, survival boards are never won.
  if (!levelWon && !level.isBossLevel && !level.isSurvival && counters.MeetsAll(level.needBalls)) Win();
  if (counters.IsLost() && !level.isBossLevel) {
    PlayMusic(kDefeatMelody);
    HandOver(level.isSurvival ? "survival_statistics" : "CLoseDialog");
  }
}

void CGameBoard::Win() {
  if (levelWon) return;
  levelWon = true;
  PlayMusic(kWinMelody);
}

void CGameBoard::WinNow() {
  Win();
  // The tester wants the win, not the wait for the balls still falling.
  for (const std::unique_ptr<CBall>& ball : balls->All()) ball->MarkForExplosion();
  ExplodeMarkedBalls();
}

bool CGameBoard::AdvanceWin() {
  if (!levelWon || !resultDialog.empty()) return false;
  if (balls->Count() == 0) winDelay += kTick;
  if (winDelay > kWinTextDelay && !winText.IsStarted()) winText.Start();
  SetSalute(winText.IsStarted() || winDelay > kSaluteDelay);
  if ((winText.IsStarted() && winText.IsFinished()) || winDelay >= kWinTextGiveUp) {
    if (gApp != nullptr) gApp->Sounds().Play(kWinSound);
    if (CProfileManager* profiles = gApp != nullptr ? gApp->GetProfiles() : nullptr) {
      const int32_t number = std::atoi(level.levelNumber.c_str());
      profiles->CompleteLevel(number);
      profiles->AddLevelMedal(std::to_string(number), kLevelCompleteFlag);
    }
    HandOver(level.isBossLevel ? "CWinBossDialog" : "CWinDialog");
    return false;
  }
  return winText.IsStarted() && !winText.IsFinished();
}

bool CGameBoard::WaitsForClick() const {
  return state == BoardState::Tips || (winText.IsStarted() && !winText.IsFinished());
}

void CGameBoard::SetSalute(bool on) {
  if (on == saluting) return;
  saluting = on;
  if (gApp == nullptr) return;
  if (on) {
    gApp->Sounds().StartSalute();
  } else {
    gApp->Sounds().StopSalute();
  }
}

void CGameBoard::HandOver(const std::string& dialog) {
  if (!resultDialog.empty()) return;
  SetSalute(false);
  resultDialog = dialog;
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["dialog"] = dialog;
  fields["level"] = boardPath;
  fields["score"] = counters.GetScore();
  fields["lives"] = counters.GetLives();
  Quor::Trace::Event("result_dialog", fields);
}
