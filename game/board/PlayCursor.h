#pragma once

#include <cstdint>
#include <optional>

// The numbers of the game's custom cursors that play shows (CGameApp's cursor table).
namespace PlayCursorKind {
constexpr int32_t kPointer = 0;
constexpr int32_t kHammer = 4;
constexpr int32_t kHammerDown = 5;
constexpr int32_t kHitClosed = 7;
constexpr int32_t kHitOpen = 8;
}  // namespace PlayCursorKind

// What the mouse is doing, as far as the play cursor cares.
struct CCursorInputs {
  bool overBrick = false;
  bool overBee = false;
  float secondsSinceClick = 0.0f;
};

// The cursor of play: the hammer over bricks, the hammer coming down just after a click, the hand
// that swats over a bee, the pointer elsewhere.
class CCursorChooser {
 public:
  // A click shows the raised hammer this long, then the struck one until kStrikeEnds.
  static constexpr int32_t kStrikeStartsMs = 50;
  static constexpr int32_t kStrikeEndsMs = 200;

  static int32_t Choose(const CCursorInputs& inputs);
};

// Counts the time since the last click in play updates and remembers the cursor it last chose, so the
// application hears of a cursor only when it changes.
class CPlayCursor {
 public:
  void OnClick() { updatesSinceClick = 0; }
  // One play update. The kind to show when it differs from the last one chosen; nothing otherwise.
  std::optional<int32_t> Update(bool overBrick, bool overBee);
  // Something else took over the cursor (another mode, a dialog): the next choice is shown whatever it is.
  void Forget() { shown.reset(); }

 private:
  // Long past any click at the start, so a new board opens on the pointer.
  static constexpr int32_t kLongAgo = 1 << 20;
  int32_t updatesSinceClick = kLongAgo;
  std::optional<int32_t> shown;
};
