/*
 * Picks the play cursor from the time since the last click and what lies under the mouse.
 * CPlayCursor counts updates at 10 ms each, turns them into seconds for CCursorChooser::Choose,
 * and reports a kind only when it changes.
 */
#include "game/board/PlayCursor.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kUpdateMs = 10;

// Whole milliseconds, so that the edges of the strike compare exactly; a clock that is not a number
// counts as long past.
int32_t WholeMs(float seconds) {
  if (!std::isfinite(seconds) || seconds > 1.0e6f) return std::numeric_limits<int32_t>::max();
  if (seconds < 0.0f) return 0;
  return static_cast<int32_t>(std::lround(seconds * 1000.0f));
}

}  // namespace

int32_t CCursorChooser::Choose(const CCursorInputs& inputs) {
  const int32_t sinceClick = WholeMs(inputs.secondsSinceClick);
  // Example: 12 updates after a click is 120 ms, inside 50 .. 200, so the hammer is down; at 3
  // updates, 30 ms, the raised hammer shows.
  const bool striking = sinceClick >= kStrikeStartsMs && sinceClick < kStrikeEndsMs;
  if (inputs.overBee) return striking ? PlayCursorKind::kHitClosed : PlayCursorKind::kHitOpen;
  if (striking) return PlayCursorKind::kHammerDown;
  if (inputs.overBrick || sinceClick < kStrikeStartsMs) return PlayCursorKind::kHammer;
  return PlayCursorKind::kPointer;
}

std::optional<int32_t> CPlayCursor::Update(bool overBrick, bool overBee) {
  // The cap keeps the counter from overflowing however long no click comes.
  if (updatesSinceClick < kLongAgo) ++updatesSinceClick;
  const float seconds = static_cast<float>(updatesSinceClick * kUpdateMs) / 1000.0f;
  const int32_t kind = CCursorChooser::Choose({overBrick, overBee, seconds});
  if (shown == kind) return std::nullopt;
  shown = kind;
  return kind;
}
