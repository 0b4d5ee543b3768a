#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/board/BallSet.h"
#include "game/board/BasketJudge.h"
#include "game/board/BasketRow.h"
#include "game/board/BoardClosing.h"
#include "game/board/BoardCounters.h"
#include "game/board/BoardEffects.h"
#include "game/board/BoardInput.h"
#include "game/board/BoardOpening.h"
#include "game/board/BoardState.h"
#include "game/board/ContactRules.h"
#include "game/board/FieldFrame.h"
#include "game/board/Fireworks.h"
#include "game/board/FloatingTexts.h"
#include "game/board/FrameBursts.h"
#include "game/board/GameSpeed.h"
#include "game/board/HelpFrames.h"
#include "game/board/HudButtons.h"
#include "game/board/HudPanel.h"
#include "game/board/LifeMeter.h"
#include "game/board/PartServices.h"
#include "game/board/PlayCursor.h"
#include "game/board/PlayField.h"
#include "game/board/ScreenShake.h"
#include "game/board/SpawnSchedule.h"
#include "game/board/Tutorial.h"
#include "game/data/LevelDefinition.h"
#include "game/dialogs/BaseDialog.h"
#include "game/dialogs/DialogReplies.h"
#include "game/dialogs/SmallDialog.h"
#include "game/physics/PhysicsListener.h"
#include "game/players/Awards.h"
#include "game/board/BannerText.h"
#include "game/screens/BaseBoard.h"

// The play screen of one level file or survival board. It builds the field, runs the play update
// in its fixed order, routes input to the field and the spells, and hears the physics world's
// contacts; the parts do the work (see the headers included above).
class CGameBoard : public CBaseBoard, public PhysicsListener {
 public:
  CGameBoard(CBoardServices& boardServices, std::string path);
  ~CGameBoard() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "game"; }
  void DumpState(Quor::JsonValue& board) const override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void PaintOverlay(Quor::Graphics& g) override;
  void OnAttachedToManager(Quor::WidgetManager* newManager) override;
  void OnDetachedFromManager(Quor::WidgetManager* oldManager) override;
  void OnKeyDown(int32_t key) override;
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override;
  void OnOptionsClosed() override;
  void OnOptionsCommand(const std::string& command) override;
  void ButtonReleased(int32_t id) override;
  void ButtonHoverStart(int32_t id) override;

  // PhysicsListener.
  void DrawShapeOutline(const CPhysicsObject& object, const CShapeOutline& outline, Quor::Graphics& g) override;
  void OnContact(CPhysicsObject& objectA, CPhysicsObject& objectB, const CPhysicsContactSet& contacts) override;
  void BeforeStep() override {}
  // Balls apply their forces in their own update.
  void AfterStep() override {}

  // Puts a ball on the field as a spawn would, without counting it: the script command "ball".
  // False for a kind the game does not know or a position that is not a number.
  bool PlaceBall(const std::string& kind, float ballX, float ballY, bool magnet);

  // Restarts one of the shake timers (0: fog cloud, 1: boss attack); false for any other number.
  // The script command "shake".
  bool StartShake(int32_t which) { return shake.Start(which); }

  const CLevelDefinition& GetLevel() const { return level; }
  BoardState GetState() const { return state; }
  float GetTimeScale() const { return speed.GetTimeScale(); }
  const CPlayField& GetField() const { return *field; }
  const CBallSet& GetBalls() const { return *balls; }
  const CSpawnSchedule& GetSchedule() const { return schedule; }
  const CBoardCounters& GetCounters() const { return counters; }
  const CTutorial& GetTutorial() const { return tutorial; }
  const CBasketRow& GetBasketRow() const { return *baskets; }
  // The result dialog the level handed over to; empty while it goes on.
  const std::string& GetResultDialog() const { return resultDialog; }
  // What the won level earned, for the win dialog to show; none until the win is stored, which tells a
  // level still in play from a win that earned nothing.
  const std::optional<CLevelAwards>& GetAwards() const { return awards; }
  // True while the board holds on until a click: the win text (a click skips it) and the tips.
  bool WaitsForClick() const;
  // Ends a survival run where it stands and shows its statistics, in whatever mode play is: the
  // options' "end_survive". Nothing on any other board, or once a result is shown.
  void EndSurvivalRun();
  // The tip or story dialog play stops for; null while none is shown.
  const CBaseDialog* GetDialog() const { return dialog.get(); }

 private:
  void UpdatePlay();
  void UpdateSurvivalStep();
  void Spawn();
  void ExplodeMarkedBalls();
  void JudgeBalls();
  void FinishOpening();
  void HandleOptionsCommand();
  void Execute(const CBoardCommand& command, int32_t mouseX, int32_t mouseY);
  void UseKeyAt(int32_t mouseX, int32_t mouseY);
  void ClickField(int32_t mouseX, int32_t mouseY);
  void OpenOptions();
  void OpenBook();
  void OnBookClosed();
  void WinNow();
  void Win();
  // The level flow of one play update (GameBoardFlow.cpp).
  void StartPlayIfPending();
  // The dialogs of the opening (the level's own, then a lesson's); true when one opened.
  bool OpenOpeningDialog();
  void ShowDialog(const std::string& path, const std::string& arrow = {});
  // The board's dialogs (GameBoardDialogs.cpp): one at a time, holding play until it has finished.
  void ShowTip(int32_t textId);
  void HoldFor(std::unique_ptr<CBaseDialog> opened);
  void UpdateDialog();
  CTipBoardHooks TipHooks();
  void DrawHighlightedBrick(Quor::Graphics& g, float atX, float atY, float opacity) const;
  CTutorialHooks LessonHooks();
  void UpdateLessons();
  void UpdatePlayTips();
  void UpdateLives(int32_t speedPercent);
  void CheckLevelEnd();
  // True while the win text runs, which holds the rest of the play update.
  bool AdvanceWin();
  void SetSalute(bool on);
  // The hand-over to the result dialog named by its class (GameBoardResults.cpp).
  void HandOver(const std::string& result);
  // Opens the dialog of that name over the board; a name it does not know opens nothing.
  void OpenResultDialog(const std::string& name);
  // Acts on the result dialog's answer once it has gone: the level again, or the closing slide.
  void FollowResultReply();
  // The win's bookkeeping (GameBoardAwards.cpp): decides the awards and stores the result for the
  // current player.
  void StoreWin();
  CLevelStatistics LevelStatistics() const;
  // The closing slide, after which the board leaves for the next screen.
  void StartClosing();
  void UpdateClosing();
  // The cursor, the shake and the fireworks of a play update (GameBoardFeel.cpp).
  void UpdateFeel();
  void LaunchFireworks();
  void PaintPlayPicture(Quor::Graphics& g, const CFrameOffsets& offsets) const;
  CHudValues HudValues() const;
  bool ShowsOutlines() const;

  // The parts' service records come from here, so it is made first.
  const CPartServices parts;
  // Filled while the level is read, so declared before it.
  std::vector<std::string> levelWarnings;
  CLevelDefinition level;
  BoardState state = BoardState::Intro;
  BoardState savedState = BoardState::Intro;
  // The dialog shown over the field, and the mode play returns to once it has finished.
  std::unique_ptr<CBaseDialog> dialog;
  BoardState stateBeforeDialog = BoardState::Intro;
  CGameSpeed speed;
  CBoardCounters counters;
  CSpawnSchedule schedule;
  CBoardEffects effects;
  // The two flourishes of a new board, drawn over everything else.
  CBoardEffects flourishes;
  CFloatingTexts texts;
  // The field darkens under any dialog the game opens over it.
  CBoardDimmer dimmer;
  CBoardOpening opening;
  CBoardClosing closing;
  std::unique_ptr<CPlayField> field;
  std::unique_ptr<CBallSet> balls;
  std::unique_ptr<CContactRules> contacts;
  std::unique_ptr<CBasketRow> baskets;
  std::unique_ptr<CBasketJudge> judge;
  std::unique_ptr<CFieldFrame> frame;
  std::unique_ptr<CHudPanel> hud;
  std::unique_ptr<CHudButtons> hudButtons;
  CTutorial tutorial;
  CHelpFrames help;
  CPlayTips playTips;
  // The level's dialogs, each shown once: at the opening, and before the first ball.
  std::string startDialog;
  std::string dialogBeforeStart;
  bool startTipPending;
  int32_t livesSeen;
  int32_t bossBalls;
  // Ticks of play, in real time.
  int32_t levelTicks = 0;
  bool startPending = true;
  bool levelWon = false;
  CLifeMeter lifeMeter;
  // The banners trail their letters on the base board's particles, which exist by now.
  CBannerText startText{false, CBannerHooks::ForGame(services, Particles())};
  CBannerText winText{true, CBannerHooks::ForGame(services, Particles())};
  // Ticks since the won level's field emptied; a click jumps it to the skip, past every wait of the win.
  static constexpr int32_t kSkipWinText = TicksFromSeconds(1000.0f);
  int32_t winDelayTicks = 0;
  bool saluting = false;
  CPlayCursor playCursor;
  CScreenShake shake;
  CFireworks fireworks;
  CFrameBursts fireworkBursts;
  // The result dialog the level handed over to, by class name; empty while the level goes on.
  std::string resultDialog;
  CDialogReplies resultReplies;
  std::optional<CLevelAwards> awards;
  // The stored win was the player's frontier, so it opened the next level.
  bool winOpenedLevel = false;
};
