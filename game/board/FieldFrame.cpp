/*
 * Builds and draws the picture frame around the play field. Each part is a rectangle cut from a
 * full-screen picture and taken, per board size, from a fixed table. PartsInOrder chooses the
 * parts for a boss, survival or plain level, and FrameLayers turns them into picture names and
 * rectangles. CFieldFrame loads those pictures once through the image getter. When drawing, it
 * places each part at its own rectangle, moved by the shake and by the slide of the panel it
 * belongs to.
 */
#include "game/board/FieldFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"

namespace {

// The frame pictures by their number in the file names.
enum class Part { BossLeft, BossRight, Left, Right, BottomStrip, Frame, BossBottom, LeftCorner, RightCorner, Survival };

// One row of the table: the number used in the file name, the slide the part rides on, and its
// rectangle for each board size, picked by SizeIndex.
struct CPartInfo {
  const char* number;
  FramePanel panel;
  // Big, medium, small.
  std::array<Quor::Rect, 3> source;
};

// The table is indexed by the Part value, so its rows must keep the enum's order.
const CPartInfo& InfoOf(Part part) {
  static const std::array<CPartInfo, 10> kParts = {{
      {"08_boss", FramePanel::Side, {{{0, 0, 140, 190}, {45, 0, 145, 195}, {45, 35, 145, 195}}}},
      {"09_boss", FramePanel::Side, {{{655, 0, 145, 190}, {625, 0, 135, 195}, {625, 25, 145, 205}}}},
      {"05", FramePanel::Side, {{{0, 0, 140, 190}, {45, 0, 125, 195}, {45, 35, 125, 195}}}},
      {"06", FramePanel::Side, {{{655, 0, 145, 190}, {625, 0, 135, 195}, {625, 25, 135, 205}}}},
      {"02", FramePanel::Field, {{{0, 515, 800, 85}, {190, 515, 420, 85}, {190, 480, 420, 100}}}},
      {"01", FramePanel::Field, {{{75, 0, 645, 540}, {110, 0, 571, 540}, {120, 20, 560, 485}}}},
      {"07", FramePanel::Field, {{{0, 410, 800, 190}, {15, 405, 765, 195}, {15, 365, 765, 210}}}},
      {"03", FramePanel::Field, {{{0, 400, 225, 200}, {30, 405, 235, 195}, {15, 365, 255, 215}}}},
      {"04", FramePanel::Field, {{{565, 460, 235, 140}, {520, 475, 260, 125}, {520, 430, 260, 150}}}},
      {"10", FramePanel::Field, {{{0, 405, 800, 195}, {0, 405, 800, 195}, {15, 370, 765, 210}}}},
  }};
  return kParts[static_cast<size_t>(part)];
}

// Any size other than medium or small gives "big". SizeIndex maps the sizes the same way, to 1, 2
// and 0.
const char* SizeSuffix(BoardSize size) {
  switch (size) {
    case BoardSize::Medium: return "med";
    case BoardSize::Small: return "small";
    case BoardSize::Big: break;
  }
  return "big";
}

size_t SizeIndex(BoardSize size) {
  switch (size) {
    case BoardSize::Medium: return 1;
    case BoardSize::Small: return 2;
    case BoardSize::Big: break;
  }
  return 0;
}

std::string FolderOf(BoardSize size) {
  // The medium board's folder is spelled like its suffix.
  return std::string("images/mainmenu/gui/game_field_") + SizeSuffix(size) + "/";
}

CFrameLayer LayerOf(Part part, BoardSize size) {
  const CPartInfo& info = InfoOf(part);
  // For example, Part::Left on the small board gives
  // "images/mainmenu/gui/game_field_small/part_05_small" with the third rectangle, {45, 35, 125,
  // 195}.
  return {FolderOf(size) + "part_" + info.number + "_" + SizeSuffix(size), info.source[SizeIndex(size)], info.panel};
}

// A plain level gets Left, Right, BottomStrip, Frame, LeftCorner, RightCorner. A boss level gets
// BossLeft, BossRight, Frame, BossBottom, and its survival flag is ignored. A survival level gets
// Left, Right, Frame, Survival. The side columns always come first, so the frame is drawn over
// them.
std::vector<Part> PartsInOrder(const CFrameKind& kind) {
  const bool plainLevel = !kind.isBossLevel && !kind.isSurvival;
  std::vector<Part> parts;
  if (kind.isBossLevel) {
    parts = {Part::BossLeft, Part::BossRight};
  } else {
    parts = {Part::Left, Part::Right};
  }
  if (plainLevel) parts.push_back(Part::BottomStrip);
  parts.push_back(Part::Frame);
  if (kind.isBossLevel) {
    parts.push_back(Part::BossBottom);
  } else if (!kind.isSurvival) {
    parts.push_back(Part::LeftCorner);
  }
  if (plainLevel) parts.push_back(Part::RightCorner);
  if (kind.isSurvival && !kind.isBossLevel) parts.push_back(Part::Survival);
  return parts;
}

// Offsets are whole pixels on screen; the slides move in fractions.
int32_t Whole(float offset) { return static_cast<int32_t>(std::lround(offset)); }

// Side offsets are negated, so 350 lifts the side parts 350 px. Field parts take the field offset
// as it is, which is already negative while the field sits above its place, for example -600.
int32_t PanelShiftY(FramePanel panel, const CFrameOffsets& offsets) {
  return panel == FramePanel::Side ? -Whole(offsets.sidePanel) : Whole(offsets.field);
}

}  // namespace

std::vector<CFrameLayer> FrameLayers(const CFrameKind& kind) {
  std::vector<CFrameLayer> layers;
  for (const Part part : PartsInOrder(kind)) layers.push_back(LayerOf(part, kind.size));
  return layers;
}

// For the big board's left side, the panel is {0, 0, 140, 190} and the frame starts at x 75, so
// the result is {0, 0, 75, 190}. On the right side, the frame ends at 720, so the panel's 655 ..
// 800 becomes {720, 0, 80, 190}.
Quor::Rect SidePanelRect(const CFrameKind& kind, bool right) {
  const Part part = kind.isBossLevel ? (right ? Part::BossRight : Part::BossLeft) : (right ? Part::Right : Part::Left);
  const Quor::Rect panel = InfoOf(part).source[SizeIndex(kind.size)];
  const Quor::Rect frame = InfoOf(Part::Frame).source[SizeIndex(kind.size)];
  const int32_t left = right ? std::max(panel.x, frame.x + frame.width) : panel.x;
  const int32_t end = right ? panel.x + panel.width : std::min(panel.x + panel.width, frame.x);
  // The width stays at 0 when the frame covers the whole panel.
  return {left, panel.y, std::max(end - left, 0), panel.height};
}

CFieldFrame::CFieldFrame(const CFrameKind& kind, const std::string& backgroundName, const ImageGetter& getImage) {
  // Without an image getter nothing is loaded, and the draw methods then draw nothing.
  if (!getImage) return;
  if (backgroundName == kBackgroundOverWater) {
    water = std::make_unique<CAnimatedWater>();
    water->Load(getImage);
  }
  background = getImage("images/mainmenu/menuparts/" + backgroundName);
  // Only the small board loads a separate bonus panel; on the other sizes the pointer stays null
  // and DrawBonusPanel returns at once.
  if (kind.size == BoardSize::Small) bonusPanel = getImage(FolderOf(kind.size) + "part_01_bonus_slots_small");
  for (CFrameLayer& layer : FrameLayers(kind)) {
    Quor::DDImage* image = getImage(layer.picture);
    // A picture that fails to load is left out, and the layers after it keep their order.
    if (image != nullptr) layers.push_back({std::move(layer), image});
  }
}

void CFieldFrame::Advance(float seconds) {
  if (water) water->Advance(seconds);
}

void CFieldFrame::DrawFrame(Quor::Graphics& g, const CFrameOffsets& offsets) const {
  if (water) water->Draw(g);
  if (background != nullptr) g.DrawImage(background, 0, 0);
  for (const CLoadedLayer& loaded : layers) {
    const Quor::Rect& source = loaded.layer.source;
    // Only the vertical offset takes the slide; the horizontal offset is the shake alone.
    const Quor::Rect dest = source.Offset(offsets.shakeX, offsets.shakeY + PanelShiftY(loaded.layer.panel, offsets));
    // Source and destination are the same size: a plain copy of the part gives the same pixels as a
    // stretch and spares the filtered stretch its per-pixel work.
    g.DrawImage(loaded.image, dest.x, dest.y, source);
  }
}

void CFieldFrame::DrawBonusPanel(Quor::Graphics& g, const CFrameOffsets& offsets) const {
  if (bonusPanel == nullptr) return;
  // The picture is drawn whole from the window's corner and moved down by the panel's rising
  // offset.
  g.DrawImage(bonusPanel, offsets.shakeX, offsets.shakeY + Whole(offsets.bonusPanel));
}
