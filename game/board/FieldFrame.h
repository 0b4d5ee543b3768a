#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "game/app/ImageGetter.h"
#include "game/data/BoardLayout.h"
#include "game/board/AnimatedWater.h"

namespace Quor {
class Graphics;
}

// Which slide of the opening and closing a frame picture rides on.
enum class FramePanel { Field, Side };

// One picture of the frame: the part of a full-screen layer that is drawn, at the same place on the
// screen.
struct CFrameLayer {
  std::string picture;
  Quor::Rect source;
  FramePanel panel = FramePanel::Field;
};

// How far the frame is moved from its resting place: the screen shake (whole pixels) and the slide
// offsets of the opening and closing. In play the slides are 0 and the shake is 0 unless something shook it.
struct CFrameOffsets {
  int32_t shakeX = 0;
  int32_t shakeY = 0;
  // The field slides in from above (-600 .. 0).
  float field = 0.0f;
  // The bonus panel rises from below (350 .. 0).
  float bonusPanel = 0.0f;
  // The side panels drop from above (350 .. 0).
  float sidePanel = 0.0f;
};

// The kind of board the frame is built for.
struct CFrameKind {
  BoardSize size = BoardSize::Big;
  bool isBossLevel = false;
  bool isSurvival = false;
};

// The frame pictures in the order they are drawn, for a board of that kind.
std::vector<CFrameLayer> FrameLayers(const CFrameKind& kind);
// The part of the side panel on that side that the field frame leaves in view: the panel's picture
// rectangle less what the frame covers.
Quor::Rect SidePanelRect(const CFrameKind& kind, bool right);

// The pictures around the play field: the background, the side columns, the frame and the bottom
// parts, each cut from its full-screen layer, and on the small board the bonus panel picture.
class CFieldFrame {
 public:
  // The background with holes onto the world map's sea.
  static constexpr const char* kBackgroundOverWater = "background_03";

  CFieldFrame(const CFrameKind& kind, const std::string& background, const ImageGetter& getImage);

  // Runs the sea under the background, where there is one.
  void Advance(float seconds);
  // The first layer of the play picture: the sea, the background and the frame. The sea and the
  // background stand still when the frame shakes.
  void DrawFrame(Quor::Graphics& g, const CFrameOffsets& offsets) const;
  // The bonus panel picture of the small board (the slot niches); nothing on the other boards.
  void DrawBonusPanel(Quor::Graphics& g, const CFrameOffsets& offsets) const;

 private:
  struct CLoadedLayer {
    CFrameLayer layer;
    Quor::DDImage* image;
  };

  // Only the background over the sea loads its sixty-odd pictures.
  std::unique_ptr<CAnimatedWater> water;
  Quor::DDImage* background = nullptr;
  Quor::DDImage* bonusPanel = nullptr;
  std::vector<CLoadedLayer> layers;
};
