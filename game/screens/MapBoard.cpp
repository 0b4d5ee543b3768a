/*
 * Drives the world map board. It reads the level points and the player's frontier from settings
 * and profiles. It draws them over animated water with an arrow, a medal star and a score, and
 * turns clicks into a level start, a statistics dialog or a return to the menu. Each Tick updates
 * the dimmer, hover, animations, pending command and clicks in a fixed order. Leaving takes two
 * steps: a command is recorded first, and TickCommand makes the board switch only once the base
 * board is ready and the options dialog has closed. ShowWonLevel starts the fade-wait,
 * arrow-travel and star sequence that TickAnimation then runs.
 */
#include "game/screens/MapBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BossLevels.h"
#include "game/app/DialogIds.h"
#include "game/app/ScreenFader.h"
#include "game/app/TextFormats.h"
#include "game/data/TextNumber.h"
#include "game/dialogs/AchievementsDialog.h"
#include "game/dialogs/ReplayDialogs.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardCommands.h"

namespace {

constexpr const char* kFolder = "images/mainmenu/worldmap_menuparts/";
constexpr const char* kMusic = "music/menu_theme.ogg";
constexpr const char* kPointOverSound = "sounds/interface/046_blue_button_over";
constexpr const char* kPointClickSound = "sounds/interface/045_blue_button_click";
constexpr const char* kButtonOverSound = "sounds/interface/010_stone_button_over";
constexpr const char* kButtonClickSound = "sounds/interface/011_stone_button_click";

using BoardCommand::kToGame;
constexpr const char* kToMenu = "to_map";
using BoardCommand::kCloseOptions;
using BoardCommand::kStartOptions;

constexpr int32_t kButtonTop = 520;
constexpr int32_t kOptionsButtonX = 675;
constexpr int32_t kAwardsButtonX = 417;
// The size a button takes when its picture is missing, so that it can still be found and pressed.
constexpr int32_t kFallbackButtonWidth = 80;
constexpr int32_t kFallbackButtonHeight = 40;
constexpr float kScoreCentreX = 584.0f;
constexpr float kScoreBaseline = 554.0f;
constexpr float kOpaque = 255.0f;
// The won level's point starts this far below unseen, so that it cannot show before the first tick.
constexpr float kNewPointStartAlpha = -150.0f;

// The dialogs the map darkens under: the result dialogs a level may leave open, the options, the spell
// book, the award counts and the statistics.
constexpr int32_t kDimmingDialogs[] = {kWinDialogId,      kLoseDialogId,         kLoseBossDialogId,
                                       kOptionsDialogId,  kWinBossDialogId,      kBookDialogId,
                                       kAchievementsDialogId, kReplayLevelsDialogId, kReplayBossDialogId};

// Level 7 gives data/levels/level_7.xml.
std::string LevelPath(int32_t level) {
  char path[64];
  std::snprintf(path, sizeof path, "data/levels/level_%i.xml", static_cast<int>(level));
  return path;
}

}  // namespace

CMapBoard::CMapBoard(CBoardServices& boardServices, std::string path)
    : CBaseBoard(boardServices, std::move(path)) {
  services.NoteScreenBuilt("map");
  CProfileManager* profiles = services.GetProfiles();
  // The hall of fame highlights its newest entry only right after the adventure's end.
  if (profiles != nullptr) profiles->ForgetNewestHallEntry();

  const ImageGetter getImage = [this](const std::string& image) { return services.GetImage(image); };
  points = ReadMapPoints(services.GetSettings(), profiles);
  pointImages.Load(getImage);
  arrow.Load(getImage);
  frontierLevel = ReadFrontierLevel(profiles);
  // Until a win changes it, the level before the frontier counts as the last one.
  lastLevel = frontierLevel - 1;
  // If no point carries the frontier's level, the arrow rests on the first point; with no points
  // it keeps its default place.
  if (const CMapPoint* frontier = FindPoint(frontierLevel)) {
    arrow.PlaceOn(frontier->x, frontier->y);
  } else if (!points.empty()) {
    arrow.PlaceOn(points.front().x, points.front().y);
  }

  water.Load(getImage);
  services.StopMusic2();
  services.PlayMusic(kMusic);

  // Without profiles the map shows a score of 0 and keeps the arrow.
  totalScore = profiles != nullptr ? profiles->GetTotalScore() : 0;
  star.Load(getImage);
  showArrow = profiles == nullptr || !profiles->HasPlayedLevel(kFinalLevel);
  mapTop = getImage(std::string(kFolder) + "world_map_top");
  frame = getImage(std::string(kFolder) + "worldmap_menu");

  optionsButton = MakeButton(kOptionsButton, std::string(kFolder) + "button_map_options");
  awardsButton = MakeButton(kAwardsButton, std::string(kFolder) + "button_map_awards");
  // The buttons start kButtonSlideStart pixels right of their places and slide in on later ticks.
  PlaceButtons();
}

CMapBoard::~CMapBoard() {
  DetachChild(optionsButton.get());
  DetachChild(awardsButton.get());
}

std::unique_ptr<Quor::ButtonWidget> CMapBoard::MakeButton(ButtonId id, const std::string& images) {
  auto button = std::make_unique<Quor::ButtonWidget>(id, this);
  button->normalImage = services.GetImage(images);
  button->overImage = services.GetImage(images + "_over");
  button->downImage = services.GetImage(images + "_down");
  const Quor::Image* look = button->normalImage;
  button->SetBounds(0, 0, look != nullptr ? look->GetWidth() : kFallbackButtonWidth,
                    look != nullptr ? look->GetHeight() : kFallbackButtonHeight);
  // The board keeps ownership through the returned pointer while the widget is attached as a
  // child; the destructor detaches both buttons.
  AttachChild(button.get());
  return button;
}

Quor::ButtonWidget& CMapBoard::GetButton(ButtonId id) const {
  // Any id other than kOptionsButton answers with the awards button.
  return id == kOptionsButton ? *optionsButton : *awardsButton;
}

void CMapBoard::PlaceButtons() {
  // Called every tick; buttonSlide falls by 3 a tick while no command is pending, so from 400 the
  // buttons arrive after 134 ticks.
  const int32_t slide = static_cast<int32_t>(buttonSlide);
  optionsButton->MoveTo(kOptionsButtonX + slide, kButtonTop);
  awardsButton->MoveTo(kAwardsButtonX + slide, kButtonTop);
}

const CMapPoint* CMapBoard::FindPoint(int32_t level) const {
  const auto found =
      std::find_if(points.begin(), points.end(), [level](const CMapPoint& point) { return point.level == level; });
  // The first point with that level, or null; the pointer is into points and lasts only while that
  // vector is unchanged.
  return found == points.end() ? nullptr : &*found;
}

void CMapBoard::ShowWonLevel(int32_t level, bool newlyOpened) {
  const MapMedal medal = BestLevelMedal(services.GetProfiles(), level);
  const CMapPoint* won = FindPoint(level);
  if (!newlyOpened) {
    // A replayed win only bursts a medal star; boss points, missing points and medal-less wins
    // show nothing.
    if (won == nullptr || won->boss || medal == MapMedal::None) return;
    star.Start(medal, won->x, won->y);
    animatedLevel = level;
    return;
  }
  // The level after the last one cannot be counted; such a win opens nothing.
  if (level >= std::numeric_limits<int32_t>::max() - 1) return;
  // The won level becomes the last one and the next one the frontier; the arrow is set on the won
  // point and sent on to the next if that point exists.
  lastLevel = level;
  frontierLevel = level + 1;
  animation = Animation::WaitingForFade;
  newPointAlpha = kNewPointStartAlpha;
  if (won != nullptr) arrow.PlaceOn(won->x, won->y);
  if (const CMapPoint* next = FindPoint(frontierLevel)) arrow.TravelTo(next->x, next->y);
  // animatedLevel hides the won point behind the star; with no medal the star stops and the point
  // draws normally.
  if (won != nullptr && medal != MapMedal::None) {
    star.Start(medal, won->x, won->y);
    animatedLevel = level;
  } else {
    star.Stop();
    animatedLevel = -1;
  }
}

void CMapBoard::PlayLevel(int32_t level) {
  // TickCommand later reads hoveredLevel to pick the level file, so it must hold the level to
  // play.
  hoveredLevel = level;
  RequestLeave(kToGame);
}

void CMapBoard::ReturnToMenu() { RequestLeave(kToMenu); }

bool CMapBoard::Leaving() const { return pendingCommand == kToGame || pendingCommand == kToMenu; }

void CMapBoard::OnOptionsClosed() {
  // The dialog's way back to the menu has already set the map leaving.
  if (!Leaving()) pendingCommand = kCloseOptions;
}

void CMapBoard::OnOptionsCommand(const std::string& command) {
  // The map's options have one way out: back to the menu.
  if (command == "to_main_menu") ReturnToMenu();
}

bool CMapBoard::DimmingDialogOpen() const {
  // True while any of the listed dialogs is open; the dimmer moves toward dark or back each tick
  // from this.
  return std::any_of(std::begin(kDimmingDialogs), std::end(kDimmingDialogs),
                     [this](int32_t id) { return services.IsDialogOpen(id); });
}

bool CMapBoard::PointsListen() const {
  // Points answer only while no click is pending (clickTicks positive), no level is being started,
  // no win animation runs and no dialog of any kind is open.
  return clickTicks > 0 && pendingCommand != kToGame && animation == Animation::Idle &&
         services.CountDialogs() == 0;
}

std::optional<Quor::Point> CMapBoard::MousePosition() const {
  // Outside a widget manager the board relies on the position heard through its own mouse events.
  if (manager == nullptr) return heardMouse;
  if (!manager->mouseInside) return std::nullopt;
  // The manager's last position is made local: the mouse at 500,300 over a board at 100,0 gives
  // 400,300.
  return Quor::Point{manager->lastMouseX - x, manager->lastMouseY - y};
}

void CMapBoard::UpdateHover(std::optional<Quor::Point> mouse) {
  int32_t found = -1;
  if (mouse) {
    const float mouseX = static_cast<float>(mouse->x);
    const float mouseY = static_cast<float>(mouse->y);
    for (const CMapPoint& point : points) {
      // Points beyond the frontier are locked and never hovered.
      if (point.level > frontierLevel) continue;
      // Strictly closer than 15: a point at 200,100 and the mouse at 209,112 are 15 apart, so it
      // is not hovered.
      if (std::hypot(point.x - mouseX, point.y - mouseY) < kHoverRadius) {
        found = point.level;
        break;
      }
    }
  }
  // The over sound plays only on moving from no point onto one, not from one point straight onto
  // another.
  if (hoveredLevel == -1 && found != -1) services.PlaySoundFile(kPointOverSound);
  hoveredLevel = found;
}

void CMapBoard::Tick() {
  CBaseBoard::Tick();
  if (!services.IsActive()) return;
  RequestRedraw();
  dimmer.Tick(DimmingDialogOpen());
  // Hover is tracked only while the points listen, so it freezes during a click delay, an
  // animation or a dialog.
  if (PointsListen()) UpdateHover(MousePosition());
  arrow.TickFrames();
  water.Advance(kFrameTime);
  particles->Advance(kFrameTime);
  TickCommand();
  TickAnimation();
  TickClick();
  // Buttons move after TickCommand has changed buttonSlide this tick.
  PlaceButtons();
}

void CMapBoard::TickCommand() {
  if (Leaving()) {
    // The options dialog speaks to the map until it has gone, so the map waits for it.
    if (switched || !IsReadyToLeave() || services.IsDialogOpen(kOptionsDialogId)) return;
    // switched keeps the board switch to a single call.
    switched = true;
    // Any leaving command other than kToGame goes to the menu path.
    const bool toGame = TakePendingCommand() == kToGame;
    services.SwitchBoard(toGame ? LevelPath(hoveredLevel) : kMenuPath, false);
    return;
  }
  // With nothing pending the buttons keep sliding in; kCloseOptions is cleared one tick after the
  // options dialog closes, letting button presses through again.
  if (pendingCommand.empty()) {
    buttonSlide = std::max(0.0f, buttonSlide - kButtonSlideStep);
  } else if (pendingCommand == kCloseOptions) {
    pendingCommand.clear();
  }
  // A replay chosen in the statistics dialog arrives as the level's number in text and starts that
  // level.
  if (const std::string reply = replayReplies.Take(); !reply.empty()) {
    PlayLevel(TextToInt(reply).value);
  }
}

void CMapBoard::TickAnimation() {
  switch (animation) {
    case Animation::WaitingForFade:
      // The won point becomes fully opaque on the first tick; the below-zero start only hides it
      // until then.
      newPointAlpha = kOpaque;
      if (CScreenFader::Get().IsIdle()) animation = Animation::ArrowTravelling;
      return;
    case Animation::ArrowTravelling:
      if (star.Advance()) services.PlaySoundFile(CMapStar::kSound);
      arrow.Travel();
      // The sequence ends only when the arrow has arrived and the star has stopped; then the won
      // point draws normally again.
      if (arrow.HasArrived() && !star.IsRunning()) {
        animation = Animation::Idle;
        animatedLevel = -1;
      }
      return;
    case Animation::Idle:
      // A level won again bursts its star too, but not unseen under the fade-in.
      if (!CScreenFader::Get().IsIdle()) return;
      if (star.Advance()) services.PlaySoundFile(CMapStar::kSound);
      if (!star.IsRunning()) animatedLevel = -1;
      return;
  }
}

void CMapBoard::TickClick() {
  // Only a pending click is counted; clickTicks climbs from -kClickDelay to 0, one step per tick.
  if (clickTicks >= 0) return;
  if (++clickTicks < 0) return;
  // Hover updates stop while clickTicks is not positive, so hoveredLevel still names the pressed
  // point here.
  if (hoveredLevel == frontierLevel) {
    RequestLeave(kToGame);
    return;
  }
  // Any other hovered point lies before the frontier; its statistics open, and the reset lets the
  // points listen again once the dialog has closed.
  clickTicks = kClickIdle;
  OpenStatistics(hoveredLevel);
}

void CMapBoard::OpenStatistics(int32_t level) {
  // The dialog's close callback sends the level back through replayReplies, and TickCommand takes
  // it on a later tick.
  auto onClosed = [sender = replayReplies.Sender(), level](bool replay) {
    if (replay) sender(std::to_string(level));
  };
  // Boss levels get their own statistics dialog.
  if (gBossLevels.contains(level)) {
    services.AddDialog(kReplayBossDialogId, std::make_unique<CReplayBossDialog>(services, level, std::move(onClosed)));
  } else {
    services.AddDialog(kReplayLevelsDialogId,
                       std::make_unique<CReplayLevelsDialog>(services, level, std::move(onClosed)));
  }
}

void CMapBoard::OnMouseMove(int32_t localX, int32_t localY) { heardMouse = Quor::Point{localX, localY}; }

void CMapBoard::OnMouseLeave() { heardMouse.reset(); }

void CMapBoard::OnMouseDown(int32_t localX, int32_t localY, int32_t /*clickCount*/) {
  if (!PointsListen()) return;
  // A press may come before the tick that would have seen the mouse arrive over the point.
  heardMouse = Quor::Point{localX, localY};
  UpdateHover(Quor::Point{localX, localY});
  if (hoveredLevel == -1) return;
  // The negative count starts the delay and stops the points listening until it ends.
  clickTicks = -kClickDelay;
  services.PlaySoundFile(kPointClickSound);
}

void CMapBoard::OpenOptions() {
  if (services.IsDialogOpen(kOptionsDialogId) || Leaving()) return;
  // A pending command holds off the buttons until OnOptionsClosed replaces it.
  pendingCommand = kStartOptions;
  OpenOptionsDialog(OptionsVariant::Map, false);
}

void CMapBoard::OnKeyDown(int32_t key) {
  if (key == kEscapeKey) {
    OpenOptions();
    return;
  }
  CBaseBoard::OnKeyDown(key);
}

void CMapBoard::ButtonReleased(int32_t id) {
  // Presses are ignored while any command is pending or any dialog is open.
  if (!pendingCommand.empty() || services.CountDialogs() > 0) return;
  services.PlaySoundFile(kButtonClickSound);
  if (id == kOptionsButton) {
    OpenOptions();
  } else if (id == kAwardsButton) {
    services.AddDialog(kAchievementsDialogId, std::make_unique<CAchivmentsDialog>(services));
  }
}

void CMapBoard::ButtonHoverStart(int32_t /*id*/) { services.PlaySoundFile(kButtonOverSound); }

void CMapBoard::Paint(Quor::Graphics& g) {
  water.Draw(g);
  if (mapTop != nullptr) g.DrawImage(mapTop, 0, 0);
  DrawPoints(g);
  if (showArrow) arrow.Draw(g);
  star.Draw(g);
  // The frame goes over the points, arrow and star; the score is drawn last, on top of it.
  if (frame != nullptr) g.DrawImage(frame, 0, 0);
  DrawScore(g);
}

void CMapBoard::DrawPoint(Quor::Graphics& g, Quor::DDImage* image, const CMapPoint& point) const {
  if (image == nullptr) return;
  // Centred on the point: a 30 by 30 picture on a point at 200,100 is drawn from 185,85.
  g.DrawImageF(image, point.x - static_cast<float>(image->GetWidth()) / 2.0f,
               point.y - static_cast<float>(image->GetHeight()) / 2.0f);
}

void CMapBoard::DrawPoints(Quor::Graphics& g) const {
  for (const CMapPoint& point : points) {
    // While the screen fades in, the won level still looks like the frontier it was, coming into view.
    if (animation == Animation::WaitingForFade && point.level == lastLevel) {
      // The alpha starts below zero and is clamped, so the point is unseen until TickAnimation
      // raises it to 255.
      const float alpha = std::clamp(newPointAlpha, 0.0f, kOpaque);
      // PushState and PopState keep the colourize settings from reaching later points.
      g.PushState();
      g.SetColourizeImages(true);
      g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(alpha)});
      DrawPoint(g, pointImages.Get(FrontierLook(point), false, false), point);
      g.PopState();
      continue;
    }
    // The star stands in for this point while it runs.
    if (point.level == animatedLevel) continue;
    const bool hovered = point.level == hoveredLevel;
    // The pressed look shows only during a click's delay, when clickTicks is 0 or below.
    DrawPoint(g, pointImages.Get(LookOf(point, frontierLevel), hovered, hovered && clickTicks <= 0), point);
  }
}

void CMapBoard::DrawScore(Quor::Graphics& g) const {
  Quor::Font* font = services.Fonts().simpleMed;
  if (font == nullptr) return;
  const std::u16string score = FormatNumber(totalScore);
  g.SetFont(font);
  g.SetColour(Quor::Color::White());
  // Centred on x 584 by half the string's width.
  g.DrawStringF(score, kScoreCentreX - static_cast<float>(font->StringWidth(score)) / 2.0f, kScoreBaseline);
}

void CMapBoard::PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) {
  CBaseBoard::PaintTree(flags, g);
  // Over the board and its buttons, each time they are painted: drawn as an overlay, the darkening
  // would pile up on frames where the board itself is not repainted.
  dimmer.Draw(g);
}

void CMapBoard::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  Quor::JsonValue pointStates = Quor::JsonValue::MakeArray();
  for (const CMapPoint& point : points) {
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    entry["level"] = point.level;
    entry["state"] = LookName(LookOf(point, frontierLevel));
    entry["medal"] = MedalName(point.medal);
    pointStates.Push(std::move(entry));
  }
  board["points"] = std::move(pointStates);
  board["frontierLevel"] = frontierLevel;
  board["lastLevel"] = lastLevel;
  board["showArrow"] = showArrow;
  Quor::JsonValue& arrowState = board["arrow"];
  arrowState["x"] = static_cast<double>(arrow.GetX());
  arrowState["y"] = static_cast<double>(arrow.GetY());
  arrowState["targetX"] = static_cast<double>(arrow.GetTargetX());
  arrowState["targetY"] = static_cast<double>(arrow.GetTargetY());
  arrowState["frame"] = arrow.GetFrame();
  board["animationState"] = static_cast<int32_t>(animation);
  board["animatedLevel"] = animatedLevel;
  Quor::JsonValue& starState = board["star"];
  starState["medal"] = MedalName(star.GetMedal());
  starState["running"] = star.IsRunning();
  starState["frame"] = star.GetFrame();
  board["hoveredLevel"] = hoveredLevel;
  // Ticks converted to seconds; negative during a click delay.
  board["clickTimer"] = static_cast<double>(SecondsFromTicks(clickTicks));
  board["totalScore"] = totalScore;
  board["buttonSlide"] = static_cast<double>(buttonSlide);
  board["dimAlpha"] = static_cast<double>(dimmer.GetAlpha());
  board["waterFrame"] = water.GetFrame();
}
