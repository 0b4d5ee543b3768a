// The level flow of the play update: the start banner, the lives, the win with its banner and the
// hand-over to the result dialogs (GameBoardResults.cpp).
#include <string>
#include <utility>

#include "game/app/FrameTime.h"
#include "game/board/GameBoard.h"
#include "game/data/TextNumber.h"
#include "game/entities/BallKind.h"
#include "game/players/ProfileManager.h"
#include "game/screens/ScreenMemory.h"

namespace {

constexpr int32_t kStartSound = 13;
constexpr int32_t kWinSound = 5;
constexpr int32_t kWinTextDelay = TicksFromSeconds(1.5f);
// The salute begins a little before the win text, once the field is empty.
constexpr int32_t kSaluteDelay = TicksFromSeconds(0.8f);
constexpr int32_t kWinTextGiveUp = TicksFromSeconds(100.0f);
constexpr const char* kWinMelody = "sounds/interface/win_melody.ogg";
constexpr const char* kDefeatMelody = "sounds/interface/defeat_melody.ogg";
constexpr const char* kBallVanishSound = "sounds/interface/044_ball_vanish";
// The newcomer's tips stand at the top of the field.
constexpr int32_t kPlayTipX = 250;
constexpr int32_t kPlayTipY = 40;

}  // namespace

CTutorialHooks CGameBoard::LessonHooks() {
  CTutorialHooks hooks;
  hooks.showDialog = [this](const std::string& path, const std::string& arrow) { ShowDialog(path, arrow); };
  // The lesson's tip stands where every tip of the board does.
  hooks.showTip = [this](int32_t textId, int32_t /*atX*/, int32_t /*atY*/) { ShowTip(textId); };
  return hooks;
}

bool CGameBoard::OpenOpeningDialog() {
  if (!startDialog.empty()) {
    ShowDialog(std::exchange(startDialog, std::string()));
    return true;
  }
  return tutorial.OpenLesson();
}

void CGameBoard::StartPlayIfPending() {
  if (startTipPending) {
    startTipPending = false;
    ShowTip(TextToInt(level.startTip->textId).value);
  }
  if (!startPending) return;
  if (!dialogBeforeStart.empty()) {
    ShowDialog(std::exchange(dialogBeforeStart, std::string()));
    return;
  }
  startPending = false;
  if (const int32_t tip = playTips.TipFor(CPlayTips::Moment::FirstBall))
    help.ShowTip(tip, kPlayTipX, kPlayTipY);
  startText.Start();
  services.PlaySound(kStartSound);
}

void CGameBoard::UpdateLives(int32_t speedPercent) {
  if (!lifeMeter.Update(counters, speedPercent, balls->Count())) return;
  // The last life is at stake: the field empties ball by ball before it goes.
  for (const std::unique_ptr<CBall>& ball : balls->All()) {
    if (ball->IsMarkedForExplosion()) continue;
    ball->MarkForExplosion();
    services.PlaySoundFile(kBallVanishSound);
    break;
  }
}

void CGameBoard::UpdateLessons() {
  CTutorialView view;
  view.dialogOpen = dialog != nullptr || services.CountDialogs() > 0;
  view.ballsOnField = balls->Count();
  view.lives = counters.GetLives();
  view.gainingLife = lifeMeter.IsGaining();
  const CTutorialNews news = tutorial.Update(view);
  if (news.spawnIn) schedule.SpawnIn(*news.spawnIn);
  if (news.winLevel) Win();
}

void CGameBoard::UpdatePlayTips() {
  int32_t tip = 0;
  if (balls->HasKind(BallKind::kBonus)) tip = playTips.TipFor(CPlayTips::Moment::FirstCoin);
  if (counters.GetLives() < livesSeen) tip = playTips.TipFor(CPlayTips::Moment::FirstLifeLost);
  livesSeen = counters.GetLives();
  if (tip != 0) help.ShowTip(tip, kPlayTipX, kPlayTipY);
}

void CGameBoard::CheckLevelEnd() {
  if (!resultDialog.empty()) return;
  // Boss levels are won by the boss's fall, survival boards are never won; the first level's lesson
  // may carry on past the requirements.
  if (!levelWon && !level.isBossLevel && !level.isSurvival && counters.MeetsAll(level.needBalls) &&
      !tutorial.TakesOverWin()) {
    Win();
  }
  if (counters.IsLost() && !level.isBossLevel) {
    services.PlayMusic(kDefeatMelody);
    HandOver(level.isSurvival ? "CSurviveStatsDialog" : "CLoseDialog");
  }
  // A boss level is lost when its last bomb has fallen and gone off with the boss still standing
  // (until the bosses walk the field, nothing can fell one).
  if (level.isBossLevel && !levelWon && bossBalls <= 0 && balls->Count() == 0 && effects.Count() == 0) {
    services.PlayMusic(kDefeatMelody);
    HandOver("CLoseBossDialog");
  }
}

void CGameBoard::Win() {
  if (levelWon) return;
  levelWon = true;
  services.PlayMusic(kWinMelody);
}

void CGameBoard::WinNow() {
  Win();
  // The tester wants the win, not the wait for the balls still falling.
  for (const std::unique_ptr<CBall>& ball : balls->All()) ball->MarkForExplosion();
  ExplodeMarkedBalls();
}

bool CGameBoard::AdvanceWin() {
  if (!levelWon || !resultDialog.empty()) return false;
  if (balls->Count() == 0) winDelayTicks = CountTick(winDelayTicks, kSkipWinText);
  if (winDelayTicks > kWinTextDelay && !winText.IsStarted()) winText.Start();
  SetSalute(winText.IsStarted() || winDelayTicks > kSaluteDelay);
  LaunchFireworks();
  if ((winText.IsStarted() && winText.IsFinished()) || winDelayTicks >= kWinTextGiveUp) {
    services.PlaySound(kWinSound);
    StoreWin();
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
  if (on) {
    services.StartSalute();
  } else {
    services.StopSalute();
  }
}

void CGameBoard::StartClosing() {
  state = BoardState::Leaving;
  if (hudButtons) hudButtons->Hide();
}

void CGameBoard::UpdateClosing() {
  if (!closing.IsDone()) {
    if (!closing.Update()) return;
    // The last level ends the adventure with its story; a survival run goes back to the menu, its
    // result already recorded by the statistics it showed.
    if (level.isSurvival) {
      RequestLeave("to_main_menu");
    } else {
      RequestLeave(level.levelNumber == kFinalLevelNumber ? "to_end_story" : "to_map");
    }
    return;
  }
  if (!IsReadyToLeave()) return;
  const std::string command = TakePendingCommand();
  if (command == "to_main_menu") {
    // The menu built next opens on this board's best results with the run's row highlighted.
    const CProfileManager* profiles = services.GetProfiles();
    services.GetScreenMemory().lastSurvivalResult =
        CSurvivalResult{profiles != nullptr ? profiles->GetCurrentPlayerName() : std::u16string(),
                        counters.GetScore(), levelTicks / kTicksPerSecond};
    services.SwitchBoard("data/mainmenu.xml", false);
  } else if (command == "to_end_story") {
    services.SwitchBoard("data/end_story.xml", false);
    // Every win of the last level, a replay too, is a finished adventure the hall remembers.
    if (CProfileManager* profiles = services.GetProfiles()) profiles->AddToHallOfFame();
  } else {
    // A won level tells the map built next which point to celebrate; a lost one leaves it as it is.
    if (awards) services.GetScreenMemory().lastWonLevel = CWonLevelNote{level.levelNumber, winOpenedLevel};
    services.SwitchBoard("data/map.xml", false);
  }
}
