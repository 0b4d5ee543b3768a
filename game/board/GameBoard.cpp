/*
 * Runs one level's board. The constructor loads the level and builds the field, balls, contact
 * rules, basket row, judge, frame and HUD, joining them through callbacks into the board, and
 * makes the board the world's contact listener. Each Tick advances the shared effects and then
 * dispatches on the board state: opening, play, tip dialog, options command or closing. In play,
 * UpdatePlay steps the physics world, spawns balls on the schedule, judges balls into baskets,
 * removes the balls the contact rules marked and checks whether the level has ended. Input becomes
 * a command from the board's mode, and Execute carries it out.
 */
#include "game/board/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/widgets/WidgetManager.h"
#include "game/app/DialogIds.h"
#include "game/app/FrameTime.h"
#include "game/app/ScreenFader.h"
#include "game/data/DataKitNames.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelReader.h"
#include "game/dialogs/BookDialog.h"
#include "game/entities/BallKind.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr int32_t kKeyReach = 20;
constexpr int32_t kKeyPoints = 100;
constexpr int32_t kShatteredBrickPoints = 5;
constexpr int32_t kSlowBossNumber = 7;
// Level 15 lifts the balls that sink too low; elsewhere the line lies below the field.
constexpr float kLiftLineLevel15 = 440.0f;
constexpr float kNoLiftLine = 800.0f;
constexpr const char* kLevelCompleteFlag = "level_complete_flag";
constexpr const char* kButtonHoverSound = "sounds/interface/010_stone_button_over";

// This is null when there is no profile manager or no current player.
const CPlayerProfile* CurrentPlayer(CBoardServices& services) {
  const CProfileManager* profiles = services.GetProfiles();
  return profiles != nullptr ? profiles->GetCurrentPlayer() : nullptr;
}

Difficulty PlayerDifficulty(CBoardServices& services) {
  const CPlayerProfile* player = CurrentPlayer(services);
  if (player == nullptr) return Difficulty::Normal;
  // A stored difficulty is clamped into 0 .. 2 before the cast; for example, 5 becomes the value
  // 2.
  return static_cast<Difficulty>(std::clamp(player->difficulty, 0, 2));
}

// PlaceBall refuses any kind this does not accept: the colour kinds and the six special kinds
// listed.
bool IsKnownKind(const std::string& kind) {
  if (IsColourKind(kind)) return true;
  for (const std::string_view special : {BallKind::kBonus, BallKind::kIce, BallKind::kFog, BallKind::kBomb,
                                         BallKind::kHealth, BallKind::kKey}) {
    if (kind == special) return true;
  }
  return false;
}

// The effect a ball makes when it goes off, by kind; every kind also bursts into colour.
const char* ExplosionOf(const std::string& kind) {
  if (kind == BallKind::kRed) return "red_ball_explosion";
  if (kind == BallKind::kGreen) return "green_ball_explosion";
  if (kind == BallKind::kBlue) return "blue_ball_explosion";
  if (kind == BallKind::kYellow) return "yellow_ball_explosion";
  if (kind == BallKind::kBonus) return "bonus_ball_explosion";
  if (kind == BallKind::kIce) return "ice_ball_pre_explosion";
  // Other kinds, bombs and keys among them, get null; ExplodeMarkedBalls then plays only the
  // common colour burst for them.
  return nullptr;
}

bool CompletedBefore(CBoardServices& services, int32_t levelNumber) {
  const CProfileManager* profiles = services.GetProfiles();
  // Without a profile manager, no level counts as completed before.
  return profiles != nullptr && profiles->HasLevelMedal(levelNumber, kLevelCompleteFlag);
}

}  // namespace

// Members are built in declaration order. These initialisers read level, counters and particles,
// so each of those must already exist when the later members are built.
CGameBoard::CGameBoard(CBoardServices& boardServices, std::string path)
    : CBaseBoard(boardServices, std::move(path)),
      parts(boardServices),
      level(LoadLevelDefinition(boardPath, PlayerDifficulty(services), services.GetCarriedValues(),
                                levelWarnings)),
      counters(level.isBossLevel),
      schedule(level),
      effects(*particles),
      flourishes(*particles),
      opening(parts.SoundFiles()),
      closing(parts.SoundFiles()),
      tutorial(boardPath, LessonHooks()),
      help(parts.Help(), parts.Images()),
      playTips(level.levelNumber, level.isSurvival || CompletedBefore(services, level.levelNumber)),
      startDialog(level.startDialog),
      dialogBeforeStart(level.dialogBeforeStart),
      startTipPending(level.startTip.has_value()),
      livesSeen(counters.GetLives()),
      bossBalls(level.bossBalls),
      lifeMeter(parts.Images()) {
  services.NoteScreenBuilt("game");

  CFieldServices fieldServices = parts.Field();
  // The mouse is read each time the field asks. Before the board has a manager, the field gets a
  // default mouse state.
  fieldServices.mouse = [this] {
    CMouseState mouse;
    if (manager != nullptr) {
      mouse.position = {manager->lastMouseX, manager->lastMouseY};
      mouse.insideWindow = manager->mouseInside;
    }
    return mouse;
  };
  // The field sees play as paused exactly while the speed has stopped.
  fieldServices.isPlayPaused = [this] { return speed.IsStopped(); };
  fieldServices.startEffect = [this](const std::string& id, float atX, float atY) { effects.Start(id, atX, atY); };
  // The field comes first, because the balls, the contact rules and the basket row all take it,
  // its world or its geometry.
  field = std::make_unique<CPlayField>(level, std::move(fieldServices));
  // From here on, each contact in the world reaches OnContact.
  field->GetWorld().SetListener(this);

  CBallServices ballServices = parts.Balls(*particles);
  ballServices.catchPoint = [this](const std::string&) {
    // Caught bombs fly to the bottom of the field until baskets and slots name their places.
    const CBasketRowPlace& row = field->GetGeometry().basketRow;
    return Quor::Vec2{static_cast<float>(row.left), static_cast<float>(row.bottom)};
  };
  ballServices.liftLine = level.levelNumber == 15 ? kLiftLineLevel15 : kNoLiftLine;
  balls = std::make_unique<CBallSet>(field->GetWorld(), std::move(ballServices));

  CContactVoices voices = parts.Contacts();
  voices.ballTouched = [this] { tutorial.OnBallContact(); };
  contacts = std::make_unique<CContactRules>(*balls, *field, counters, texts, std::move(voices));

  baskets = std::make_unique<CBasketRow>(level.basketColours, level.needBalls, field->GetGeometry().basketRow,
                                         parts.Images());
  CJudgeVoices judgeVoices = parts.Judge();
  judgeVoices.startEffect = [this](const std::string& id, float atX, float atY) {
    effects.Start(id, atX, atY);
  };
  CJudgeRules judgeRules;
  // On the first level the judge forgives losses. On survival levels, judged balls do not count
  // toward the level's need.
  judgeRules.forgivesLosses = tutorial.IsFirstLevel();
  judgeRules.countsTowardNeed = !level.isSurvival;
  judge =
      std::make_unique<CBasketJudge>(*balls, *baskets, counters, texts, std::move(judgeVoices), judgeRules);

  const CFrameKind kind{level.boardSize, level.isBossLevel, level.isSurvival};
  frame = std::make_unique<CFieldFrame>(kind, level.background, parts.Images());
  hud = std::make_unique<CHudPanel>(kind, parts.Hud(), parts.Images());

  // The two flourishes start once, when the board is built.
  flourishes.Start("red_smoke", static_cast<float>(KitNames::kRedSmokeX), static_cast<float>(KitNames::kRedSmokeY));
  flourishes.Start("fire", static_cast<float>(KitNames::kFireX), static_cast<float>(KitNames::kFireY));

  if (level.music) services.PlayMusic(*level.music);
  // An empty second track stops any second music still playing.
  if (level.music2.empty()) {
    services.StopMusic2();
  } else {
    services.PlayMusic2(level.music2);
  }
}

CGameBoard::~CGameBoard() {
  // Balls and bricks leave the world before it goes; nothing may report to this board any more.
  field->GetWorld().SetListener(nullptr);
  // Release order matters: the contact rules and the judge hold references to the balls, so they
  // go first, then the balls, then the field that owns the world.
  contacts.reset();
  judge.reset();
  balls.reset();
  field.reset();
}

void CGameBoard::OnAttachedToManager(Quor::WidgetManager* newManager) {
  CBaseBoard::OnAttachedToManager(newManager);
  hudButtons = std::make_unique<CHudButtons>(*this, this, parts.Images());
  // When the board is attached after the opening has ended, the buttons are placed at once;
  // otherwise FinishOpening places them.
  if (opening.IsDone()) hudButtons->PlaceAndShow(level.boardSize);
}

void CGameBoard::OnDetachedFromManager(Quor::WidgetManager* oldManager) {
  hudButtons.reset();
  // The board's own dialogs speak to it; none may outlast it on the screen.
  services.CloseDialog(kOptionsDialogId);
  services.CloseDialog(kBookDialogId);
  CBaseBoard::OnDetachedFromManager(oldManager);
}

void CGameBoard::Tick() {
  CBaseBoard::Tick();
  // While the board is inactive, nothing moves and no redraw is requested.
  if (!services.IsActive()) return;
  FollowResultReply();
  // The particles stand still while the hammer is being aimed.
  if (state != BoardState::HammerAiming) particles->Advance(kFrameTime);
  frame->Advance(kFrameTime);
  effects.Prune();
  flourishes.Prune();
  texts.Update();
  dimmer.Tick(services.CountDialogs() > 0);
  // The shake lasts only for the updates that set it.
  shake.ClearOffset();

  switch (state) {
    case BoardState::Intro:
      // The basket row is updated during the opening as well, so its counts are in place before
      // play.
      baskets->Update(counters.GetCollected());
      // OpenOpeningDialog may hold the slide one update at a time. On the update the slide
      // completes, FinishOpening switches to play.
      if (opening.Update([this] { return OpenOpeningDialog(); })) FinishOpening();
      break;
    case BoardState::Playing:
    case BoardState::KeyAiming:
    case BoardState::HammerAiming:
    case BoardState::SpellGift:
      UpdatePlay();
      break;
    case BoardState::TipDialog:
      UpdateDialog();
      break;
    case BoardState::OptionsClosed:
      HandleOptionsCommand();
      break;
    case BoardState::Leaving:
      UpdateClosing();
      break;
    default:
      break;
  }
  RequestRedraw();
}

void CGameBoard::FinishOpening() {
  // On boss levels the two panel effects go off higher, at y 80 instead of 125.
  const float panelY = level.isBossLevel ? 80.0f : 125.0f;
  effects.Start("show_panel", 58.0f, panelY);
  effects.Start("show_panel", 745.0f, panelY);
  if (hudButtons) hudButtons->PlaceAndShow(level.boardSize);
  state = BoardState::Playing;
}

void CGameBoard::UpdatePlay() {
  UpdateFeel();
  UpdateSurvivalStep();
  StartPlayIfPending();
  startText.Update();
  winText.Update();
  help.Update(tutorial.GetState());
  UpdateLessons();
  // While a board dialog or a result dialog is up, the updates above still run, but physics,
  // spawning and judging wait.
  if (dialogShown || !resultDialog.empty()) return;
  if (AdvanceWin()) return;

  speed.Ease(state, tutorial.WantsStop());
  if (speed.IsStopped()) tutorial.Stopped();
  // The physics step takes the speed as a factor.
  const float timeScale = speed.GetTimeScale();
  if (!speed.IsStopped()) {
    field->SyncBricks();
    const float speedFactor = tutorial.UsesCoinSpeed() ? level.speedMultiplierCoins : level.speedMultiplier;
    // The step factor is the level's multiplier times the eased scale; for example, a multiplier
    // of 1.5 at a scale of 0.5 steps by 0.75.
    field->GetWorld().Step(static_cast<double>(speedFactor) * timeScale);
    const CFieldNews news = field->TakeNews();
    // Each ice crack the field reported this step counts once, and each shattered brick adds 5
    // points.
    for (int32_t crack = 0; crack < news.iceCracks; ++crack) counters.CountIceHit();
    counters.AddPoints(kShatteredBrickPoints * news.shatteredBricks);
    // The conditions short-circuit, so the schedule's timer advances only while the level is not
    // won, the start text has finished and the life meter allows spawning.
    if (!levelWon && startText.IsFinished() && !lifeMeter.BlocksSpawning(counters) &&
        schedule.AdvanceTimer(speed.GetPercent(), tutorial.UsesCoinInterval())) {
      Spawn();
    }
  }
  // These updates run even while the speed has stopped.
  balls->Update(speed.GetPercent(), level.speedMultiplier, speed.IsSlowMotion());
  field->Update(speed.GetPercent());
  JudgeBalls();
  UpdateLives(speed.GetPercent());
  ++levelTicks;
  // Marked balls are removed after judging and the life update, and each leaves its bursts at its
  // last position.
  ExplodeMarkedBalls();
  UpdatePlayTips();
  CheckLevelEnd();
}

void CGameBoard::JudgeBalls() {
  const CJudgeNews news = judge->JudgeAll();
  for (const std::string& kind : news.judgedKinds) tutorial.OnBallJudged(kind);
  lifeMeter.Earn(news.livesEarned);
  // Lost lives are taken one at a time, as many as the judge reported.
  for (int32_t life = 0; life < news.livesLost; ++life) counters.LoseLife();
}

void CGameBoard::UpdateSurvivalStep() {
  // Survival levels only: once the score reaches the step threshold, the next step is loaded, and
  // the level's values are then pushed into the schedule.
  if (!level.isSurvival || counters.GetScore() < level.stepPoints) return;
  const CSurvivalStep* step = LoadNextSurvivalStep(level, services.GetCarriedValues());
  // Past the last step the threshold stays where it is; the next step would find nothing either.
  if (step == nullptr) return;
  schedule.SetSpawnInterval(level.spawnInterval);
  schedule.SetRates(level.bonusInterval, level.snowInterval, level.fogInterval);
  schedule.SetSnowPerSpawn(level.snowPerSpawn);
  if (level.forceFogBall) schedule.ForceFogBall();
  if (step->music) services.PlayMusic(*step->music);
}

void CGameBoard::Spawn() {
  const RandomDraw random = parts.Random();
  // The tutorial may choose the colour itself. Otherwise the callback picks one from the level's
  // need, the collected counts and the balls of each kind on the field. An empty result spawns
  // nothing.
  const std::optional<std::string> colour = tutorial.ChooseColour(balls->Count(), random, [&] {
    return ChooseBallColour(level.needBalls, counters.GetCollected(), balls->CountByKind(), level.isBossLevel,
                            random);
  });
  const std::vector<Quor::Vec2d>& points = field->GetGeometry().spawnPoints;
  // A boss level has nothing more to drop once its bombs are spent, coins included.
  const bool outOfBombs = level.isBossLevel && bossBalls < 1;
  if (!colour || outOfBombs || points.empty() || levelWon || counters.IsLost() || counters.IsLastLifeAtStake()) {
    return;
  }

  CSpawnRequest request;
  request.colour = *colour;
  request.spawnPoints = static_cast<int32_t>(points.size());
  // The schedule gets the board's own bomb count by pointer, so the bombs it spends come off that
  // count.
  request.bossBalls = &bossBalls;
  request.slowBoss = level.isBossLevel && level.boss.number == kSlowBossNumber;
  request.firstLevel = tutorial.IsFirstLevel();
  request.lessonPoint = tutorial.DropsAtLessonPoint();
  const CSpawnResult result = schedule.Spawn(request, random);
  if (result.tube) field->GetTubes()[static_cast<size_t>(*result.tube)].Drop();
  for (const CSpawnDrop& drop : result.drops) {
    // Each drop names a spawn point by its index into the geometry's points.
    const Quor::Vec2d& at = points[static_cast<size_t>(drop.point)];
    balls->Add(drop.kind, static_cast<float>(at.x), static_cast<float>(at.y), drop.magnet);
  }
}

bool CGameBoard::PlaceBall(const std::string& kind, float ballX, float ballY, bool magnet) {
  // Returns false for an unknown kind or a non-finite position, and then adds no ball.
  if (!IsKnownKind(kind) || !std::isfinite(ballX) || !std::isfinite(ballY)) return false;
  balls->Add(kind, ballX, ballY, magnet);
  return true;
}

void CGameBoard::ExplodeMarkedBalls() {
  for (const CExplodedBall& ball : balls->RemoveExploded()) {
    if (const char* burst = ExplosionOf(ball.kind)) effects.Start(burst, ball.position.x, ball.position.y);
    effects.Start("color_ball_explosion", ball.position.x, ball.position.y);
  }
}

void CGameBoard::OnContact(CPhysicsObject& objectA, CPhysicsObject& objectB,
                           const CPhysicsContactSet& contactSet) {
  contacts->OnContact(objectA, objectB, contactSet);
}

void CGameBoard::DrawShapeOutline(const CPhysicsObject& /*object*/, const CShapeOutline& outline,
                                  Quor::Graphics& g) {
  g.SetColour({255, 255, 0, 255});
  if (outline.kind == CShapeOutline::Kind::Segment) {
    g.DrawLineSmooth(static_cast<float>(outline.a.x), static_cast<float>(outline.a.y),
                     static_cast<float>(outline.b.x), static_cast<float>(outline.b.y));
    return;
  }
  // A circle as a polygon, with a spoke to show how far it has turned.
  constexpr int32_t kSides = 16;
  const double radius = outline.radius;
  // Each of the 16 sides spans 22.5 degrees of the circle around the centre a.
  for (int32_t side = 0; side < kSides; ++side) {
    const double from = 2.0 * M_PI * side / kSides;
    const double to = 2.0 * M_PI * (side + 1) / kSides;
    g.DrawLineSmooth(static_cast<float>(outline.a.x + radius * std::cos(from)),
                     static_cast<float>(outline.a.y + radius * std::sin(from)),
                     static_cast<float>(outline.a.x + radius * std::cos(to)),
                     static_cast<float>(outline.a.y + radius * std::sin(to)));
  }
  // The spoke runs from the centre a to b.
  g.DrawLineSmooth(static_cast<float>(outline.a.x), static_cast<float>(outline.a.y),
                   static_cast<float>(outline.b.x), static_cast<float>(outline.b.y));
}

void CGameBoard::OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) {
  // A click during the win text goes straight on to the result.
  if (winText.IsStarted() && !winText.IsFinished()) winDelayTicks = kSkipWinText;
  playCursor.OnClick();
  if (!resultDialog.empty()) {
    // The result dialog's buttons decide what comes next; the field is done with.
    return;
  }
  // The field beside an open dialog of the board's is out of reach.
  if (dialogShown) return;
  // Only now, past the result and dialog checks, does the click reach the board's mode.
  Execute(RouteMouseDown(state, clickCount), localX, localY);
}

void CGameBoard::OnKeyDown(int32_t key) {
  const CPlayerProfile* player = CurrentPlayer(services);
  // Without a player the name is empty and never matches the tester's name, so F1 does nothing.
  Execute(RouteKeyDown(state, key, player != nullptr ? player->name : std::u16string()), 0, 0);
}

void CGameBoard::Execute(const CBoardCommand& command, int32_t mouseX, int32_t mouseY) {
  switch (command.action) {
    case BoardAction::ReturnToPlay:
    case BoardAction::HammerBlow:
      // The blow itself is the hammer spell's work, still to come; the mode ends either way.
      state = BoardState::Playing;
      break;
    case BoardAction::UseKey:
      UseKeyAt(mouseX, mouseY);
      break;
    case BoardAction::ClickField:
      ClickField(mouseX, mouseY);
      break;
    case BoardAction::OpenOptions:
      OpenOptions();
      break;
    case BoardAction::PressSpellButton:
      // The spell buttons come with the spells; until then no button holds a spell to cast.
      break;
    case BoardAction::WinNow:
      WinNow();
      break;
    case BoardAction::PressDialog:
      if (dialog) dialog->MousePress(mouseX, mouseY);
      break;
    case BoardAction::None:
      break;
  }
}

void CGameBoard::UseKeyAt(int32_t mouseX, int32_t mouseY) {
  // Only a locked brick within 20 px of the click opens; otherwise the board stays in KeyAiming.
  CBrick* brick = field->FindBrickNear(static_cast<float>(mouseX), static_cast<float>(mouseY), kKeyReach);
  if (brick == nullptr || !brick->IsLocked()) return;
  brick->UnlockWithKey();
  counters.CountOpenedLock();
  const Quor::Vec2d at = brick->GetPosition();
  if (counters.AddPoints(kKeyPoints)) texts.Add(u"100", static_cast<float>(at.x), static_cast<float>(at.y));
  effects.Start("unlock_lock", static_cast<float>(at.x), static_cast<float>(at.y));
  state = BoardState::Playing;
}

void CGameBoard::ClickField(int32_t mouseX, int32_t mouseY) {
  const CPlayField::CClickResult click = field->OfferClick(mouseX, mouseY);
  // The switch effect plays only for a clicked brick that was at rest.
  if (click.brick == nullptr || !click.wasAtRest) return;
  const Quor::Vec2d at = click.brick->GetPosition();
  effects.Start("brick_switch", static_cast<float>(at.x), static_cast<float>(at.y));
}

void CGameBoard::OpenOptions() {
  const bool optionsOpen = state == BoardState::OptionsOpen || state == BoardState::OptionsClosed;
  // Once the level has handed over to its result, there is nothing left for the options to end.
  if (optionsOpen || state == BoardState::Leaving || dialogShown || !resultDialog.empty()) return;
  // HandleOptionsCommand returns to this saved mode when the options end without a command to act
  // on.
  savedState = state;
  state = BoardState::OptionsOpen;
  OpenOptionsDialog(OptionsVariant::Game, level.isSurvival);
}

void CGameBoard::OnOptionsCommand(const std::string& command) {
  // The command waits in OptionsClosed until the dialog has gone and HandleOptionsCommand acts on
  // it.
  RequestLeave(command);
  state = BoardState::OptionsClosed;
}

void CGameBoard::OnOptionsClosed() {
  startText.StartFadeOut();
  // OnOptionsCommand may already have moved the board to OptionsClosed; this step covers closing
  // without a command.
  if (state == BoardState::OptionsOpen) state = BoardState::OptionsClosed;
}

void CGameBoard::HandleOptionsCommand() {
  // While the options dialog is still open, the command waits.
  if (services.IsDialogOpen(kOptionsDialogId)) return;
  if (GetPendingCommand().empty()) {
    state = savedState;
    return;
  }
  // The command stays pending until the board is ready to leave.
  if (!IsReadyToLeave()) return;
  const std::string command = TakePendingCommand();
  if (command == "to_main_menu") {
    services.SwitchBoard("data/mainmenu.xml", false);
  } else if (command == "to_map") {
    services.SwitchBoard("data/map.xml", false);
  } else if (command == "restart_game") {
    // Restarting reloads this same board from its path.
    services.SwitchBoard(boardPath, false);
  } else if (command == "end_survive") {
    // The run stays on this board behind its statistics, with the score it has reached.
    CScreenFader::Get().StartFadeIn();
    HandOver("CSurviveStatsDialog");
    state = savedState;
  } else {
    state = savedState;
  }
}

void CGameBoard::OpenBook() {
  if (state != BoardState::Playing || dialogShown || !resultDialog.empty()) return;
  // Only the book's close callback clears this flag again.
  dialogShown = true;
  services.AddDialog(kBookDialogId, std::make_unique<CBookDialog>(services, services.GetBookSpells(),
                                                                  services.GetBookAwards(), [this] { OnBookClosed(); }));
}

void CGameBoard::OnBookClosed() { dialogShown = false; }

void CGameBoard::ButtonReleased(int32_t id) {
  // Each button goes through the same checks in OpenOptions and OpenBook as its key or click
  // would.
  if (id == CHudButtons::kMenuButtonId) OpenOptions();
  if (id == CHudButtons::kBookButtonId) OpenBook();
}

void CGameBoard::ButtonHoverStart(int32_t /*id*/) { services.PlaySoundFile(kButtonHoverSound); }

bool CGameBoard::ShowsOutlines() const {
  constexpr int32_t kKeyF2 = 113;
  const CPlayerProfile* player = CurrentPlayer(services);
  // Outlines show only while the tester player holds F2 on a board that has a manager.
  return manager != nullptr && manager->IsKeyDown(kKeyF2) && player != nullptr &&
         player->name == kLevelTesterName;
}
