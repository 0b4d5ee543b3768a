#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "game/dialogs/DialogText.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

class CBoardServices;

// The award icons of the result and statistics dialogs: six cells of two rows, filled in order. An
// icon the mouse rests on brings up its description in a frame below it, and the frame fades out
// again once the mouse has left.
class CAwardGrid {
 public:
  static constexpr size_t kCellCount = 6;
  static constexpr int32_t kCellSize = 80;
  // The cells' top left corners in the dialog.
  static constexpr std::array<Quor::Point, kCellCount> kCells{
      {{40, 177}, {120, 177}, {200, 177}, {40, 257}, {120, 257}, {200, 257}}};
  // Hover values in hundredths: rising or falling by 3 a second is 3 hundredths a tick.
  static constexpr int32_t kHoverFull = 100;
  static constexpr int32_t kHoverStep = 3;
  static constexpr const char* kHelpFrame = "images/hud/dialogs/medals_help_frame";
  // The description's margins in the frame: on the left and right, and on top of the centring.
  static constexpr int32_t kTextSideMargin = 35;
  static constexpr int32_t kTextTopMargin = 13;

  explicit CAwardGrid(CBoardServices& services);

  // Only an award that has a picture takes a cell.
  static bool HasPicture(std::string_view id);
  // Puts the award in the next free cell; false, and nothing shown, when it has no picture or every
  // cell is taken.
  bool Add(const std::string& id);
  // One tick: the award under the mouse comes forward, every other one fades; all fade without a
  // mouse. The mouse is in the dialog's coordinates.
  void Update(std::optional<Quor::Point> mouse);
  // The icons, then over them the description of every award pointed at lately.
  void Draw(Quor::Graphics& g) const;

  size_t Count() const { return cells.size(); }
  const std::string& GetId(size_t index) const { return cells.at(index).id; }
  // 0 .. 1.
  float GetHover(size_t index) const;
  static Quor::Rect CellBounds(size_t index);

 private:
  struct CAwardCell {
    std::string id;
    Quor::DDImage* icon = nullptr;
    std::u16string description;
    // Wrapped once for the frame, which never changes.
    std::vector<CTextLine> lines;
    int32_t hover = 0;
  };

  void DrawDescription(Quor::Graphics& g, const CAwardCell& cell, size_t index) const;

  CBoardServices& services;
  Quor::DDImage* helpFrame = nullptr;
  std::vector<CAwardCell> cells;
};
