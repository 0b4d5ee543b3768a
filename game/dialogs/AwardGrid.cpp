/*
 * Keeps up to six award cells. Add looks up an award's icon and description and wraps the
 * description once to the help frame's inner width. Update moves each cell's hover value up or
 * down by one step per tick, and Draw paints the icons first, then a fading description frame
 * under each cell whose hover is above zero. The hover value, 0 to 100, also sets the frame's
 * opacity, so a frame takes 34 ticks to fade in fully from 0.
 */
#include "game/dialogs/AwardGrid.h"

#include <algorithm>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/players/Awards.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr float kOpaque = 255.0f;

}  // namespace

CAwardGrid::CAwardGrid(CBoardServices& boardServices)
    : services(boardServices), helpFrame(boardServices.GetImage(kHelpFrame)) {}

bool CAwardGrid::HasPicture(std::string_view id) { return !GetAwardImage(id).empty(); }

bool CAwardGrid::Add(const std::string& id) {
  // Cells fill in insertion order, so index i always sits at kCells[i]; an id without a picture,
  // or a seventh award, is refused before anything is loaded.
  if (cells.size() >= kCellCount || !HasPicture(id)) return false;
  CAwardCell cell;
  cell.id = id;
  cell.icon = services.GetImage(GetAwardImage(id));
  cell.description = services.GetText(GetAwardTextId(id));
  Quor::Font* font = services.Fonts().dialogs;
  // Without the frame or the font the lines stay empty, and DrawDescription then draws only the
  // bare frame.
  if (helpFrame != nullptr && font != nullptr) {
    // The wrap width is the frame width less both side margins, 70 pixels in all.
    cell.lines = WrapByWords(*font, cell.description, helpFrame->GetWidth() - 2 * kTextSideMargin);
  }
  cells.push_back(std::move(cell));
  return true;
}

void CAwardGrid::Update(std::optional<Quor::Point> mouse) {
  for (size_t index = 0; index < cells.size(); ++index) {
    const bool pointed = mouse.has_value() && CellBounds(index).Contains(mouse->x, mouse->y);
    int32_t& hover = cells[index].hover;
    // Clamped to 0..100: from 99 a pointed tick gives 100, and from 2 an unpointed tick gives 0.
    hover = std::clamp(hover + (pointed ? kHoverStep : -kHoverStep), 0, kHoverFull);
  }
}

float CAwardGrid::GetHover(size_t index) const {
  // at() throws for an index past the filled cells.
  return static_cast<float>(cells.at(index).hover) / static_cast<float>(kHoverFull);
}

Quor::Rect CAwardGrid::CellBounds(size_t index) {
  const Quor::Point corner = kCells.at(index);
  return Quor::Rect{corner.x, corner.y, kCellSize, kCellSize};
}

void CAwardGrid::Draw(Quor::Graphics& g) const {
  for (size_t index = 0; index < cells.size(); ++index) {
    Quor::DDImage* icon = cells[index].icon;
    if (icon == nullptr) continue;
    const Quor::Rect cell = CellBounds(index);
    // Centred in the 80-pixel square; an icon larger than the cell overhangs it evenly on both
    // sides.
    g.DrawImage(icon, cell.x + (kCellSize - icon->GetWidth()) / 2,
                cell.y + (kCellSize - icon->GetHeight()) / 2);
  }
  // The frames hang below their icons, over the next row, so they come after every icon.
  for (size_t index = 0; index < cells.size(); ++index) {
    if (cells[index].hover > 0) DrawDescription(g, cells[index], index);
  }
}

void CAwardGrid::DrawDescription(Quor::Graphics& g, const CAwardCell& cell, size_t index) const {
  if (helpFrame == nullptr) return;
  const Quor::Rect bounds = CellBounds(index);
  // A hover of 50 gives 127.5; this sets the frame's fade, and truncated to 127 it sets the text
  // alpha.
  const float opacity = kOpaque * GetHover(index);
  // The frame is centred horizontally on the cell and starts right at its bottom edge.
  const int32_t frameLeft = bounds.x + kCellSize / 2 - helpFrame->GetWidth() / 2;
  const int32_t frameTop = bounds.y + kCellSize;
  DrawFaded(g, helpFrame, static_cast<float>(frameLeft), static_cast<float>(frameTop), opacity);
  Quor::Font* font = services.Fonts().dialogs;
  if (font == nullptr || cell.lines.empty()) return;
  const int32_t lineHeight = font->GetLineSpacing();
  const int32_t textHeight = static_cast<int32_t>(cell.lines.size()) * lineHeight;
  // Centred vertically in the frame, then pushed down by the top margin: 3 lines of 20 pixels in a
  // 120-pixel frame start 30 + 13 pixels below the frame top.
  const int32_t textTop = frameTop + kTextTopMargin + (helpFrame->GetHeight() - textHeight) / 2;
  // Push and Pop keep this font and colour from leaking into later drawing.
  g.PushState();
  g.SetFont(font);
  g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(opacity)});
  DrawShownText(g, cell.description, cell.lines, cell.description.size(),
                static_cast<float>(frameLeft + kTextSideMargin),
                static_cast<float>(textTop + font->GetAscent()), lineHeight);
  g.PopState();
}
