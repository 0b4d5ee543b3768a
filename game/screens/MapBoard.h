#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/app/FrameTime.h"
#include "game/board/AnimatedWater.h"
#include "game/dialogs/DialogReplies.h"
#include "game/screens/BaseBoard.h"
#include "game/screens/MapMotion.h"
#include "game/screens/MapPoints.h"

namespace Quor {
class DDImage;
}

// The adventure's world map: one point per level over the painted islands and the moving sea. The
// player's progress decides how each point looks; the arrow marks the level to play next. A click on
// that point starts the level, a click on a completed one shows its statistics, from which it can be
// played again. After a win the map bursts the level's medal as a star over its point and, when the
// win opened the next level, moves the arrow there once the screen has faded in.
class CMapBoard : public CBaseBoard {
 public:
  enum ButtonId : int32_t { kOptionsButton = 2, kAwardsButton = 3 };
  enum class Animation : int32_t { Idle = 0, WaitingForFade = 1, ArrowTravelling = 2 };

  static constexpr int32_t kEscapeKey = 27;
  // A point answers the mouse closer than this to its centre.
  static constexpr float kHoverRadius = 15.0f;
  // A pressed point shows itself pressed this long before anything happens.
  static constexpr int32_t kClickDelay = TicksFromSeconds(0.2f);
  static constexpr int32_t kClickIdle = TicksFromSeconds(10.0f);
  // The buttons come in from the right while nothing is asked of the map.
  static constexpr float kButtonSlideStart = 400.0f;
  static constexpr float kButtonSlideStep = 3.0f;
  // Once the last level is played the adventure has no next level to point at.
  static constexpr int32_t kFinalLevel = 35;
  static constexpr const char* kMenuPath = "data/mainmenu.xml";

  CMapBoard(CBoardServices& boardServices, std::string path);
  ~CMapBoard() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "map"; }
  void DumpState(Quor::JsonValue& board) const override;

  // The game board has just left a won level for the map. A win that opened the next level moves the
  // arrow there; a level won again only bursts its medal (boss levels and medal-less wins show nothing).
  void ShowWonLevel(int32_t level, bool newlyOpened);
  // The screen fades out and the level follows.
  void PlayLevel(int32_t level);
  // The screen fades out and the main menu follows.
  void ReturnToMenu();
  void OnOptionsClosed() override;
  void OnOptionsCommand(const std::string& command) override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) override;
  void OnMouseMove(int32_t localX, int32_t localY) override;
  void OnMouseLeave() override;
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override;
  void OnKeyDown(int32_t key) override;
  void ButtonReleased(int32_t id) override;
  void ButtonHoverStart(int32_t id) override;

  Animation GetAnimation() const { return animation; }
  int32_t GetFrontierLevel() const { return frontierLevel; }
  int32_t GetLastLevel() const { return lastLevel; }
  int32_t GetHoveredLevel() const { return hoveredLevel; }
  int32_t GetClickTicks() const { return clickTicks; }
  int32_t GetAnimatedLevel() const { return animatedLevel; }
  bool ShowsArrow() const { return showArrow; }
  const CMapArrow& GetArrow() const { return arrow; }
  const CMapStar& GetStar() const { return star; }
  const std::vector<CMapPoint>& GetPoints() const { return points; }
  Quor::ButtonWidget& GetButton(ButtonId id) const;

 private:
  std::unique_ptr<Quor::ButtonWidget> MakeButton(ButtonId id, const std::string& images);
  void PlaceButtons();
  bool DimmingDialogOpen() const;
  // The map's own dialogs, and the players' dialogs, take the mouse from the points.
  bool PointsListen() const;
  std::optional<Quor::Point> MousePosition() const;
  void UpdateHover(std::optional<Quor::Point> mouse);
  void TickCommand();
  void TickAnimation();
  void TickClick();
  void OpenOptions();
  void OpenStatistics(int32_t level);
  bool Leaving() const;
  const CMapPoint* FindPoint(int32_t level) const;
  void DrawPoints(Quor::Graphics& g) const;
  void DrawPoint(Quor::Graphics& g, Quor::DDImage* image, const CMapPoint& point) const;
  void DrawScore(Quor::Graphics& g) const;

  float buttonSlide = kButtonSlideStart;
  std::unique_ptr<Quor::ButtonWidget> optionsButton;
  std::unique_ptr<Quor::ButtonWidget> awardsButton;
  CMapArrow arrow;
  Animation animation = Animation::Idle;
  // The level before the frontier; after a win that opened a level, the won level.
  int32_t lastLevel = 0;
  int32_t frontierLevel = 1;
  // The won level's point while the screen fades in: unseen before the first tick.
  float newPointAlpha = 0;
  int32_t hoveredLevel = -1;
  // Negative from a click until its delay is over.
  int32_t clickTicks = kClickIdle;
  CAnimatedWater water;
  CBoardDimmer dimmer;
  int32_t totalScore = 0;
  CMapStar star;
  // The level whose point the star stands in for; -1 for none.
  int32_t animatedLevel = -1;
  bool showArrow = true;
  std::vector<CMapPoint> points;
  CMapPointImages pointImages;
  Quor::DDImage* mapTop = nullptr;
  Quor::DDImage* frame = nullptr;
  // Where the mouse was last heard over the board itself, for a board outside a window.
  std::optional<Quor::Point> heardMouse;
  // The statistics dialog names the level to play again.
  CDialogReplies replayReplies;
  bool switched = false;
};
