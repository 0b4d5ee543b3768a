/*
 * Tests the hammer cursor in two layers. CCursorChooser::Choose is a pure function of three
 * inputs: whether the pointer is over a brick, whether it is over a bee, and the seconds since the
 * last click. CPlayCursor feeds that choice its own clock and reports a kind only when it changes.
 * The Choose cases pin the window edges: the hammer stays raised below 0.05 s and is struck from
 * 0.05 s to just under 0.2 s. A bee outranks a brick, and a NaN clock counts as no recent click.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "game/board/PlayCursor.h"

namespace {

// Seconds since a click, far past the 0.2 s strike window, so the click plays no part.
constexpr float kLongAgo = 1000.0f;

struct CursorCase {
  const char* what;
  // Brace order: over a brick, over a bee, seconds since the last click.
  CCursorInputs inputs;
  int32_t kind;
};

TEST(CursorChooserTest, TheCursorFollowsBricksBeesAndTheLastClick) {
  using namespace PlayCursorKind;
  const std::vector<CursorCase> cases = {
      {"open field", {false, false, kLongAgo}, kPointer},
      {"over a brick", {true, false, kLongAgo}, kHammer},
      {"right at the click", {false, false, 0.0f}, kHammer},
      {"just before the strike", {false, false, 0.049f}, kHammer},
      {"strike begins", {false, false, 0.05f}, kHammerDown},
      {"strike over a brick", {true, false, 0.1f}, kHammerDown},
      {"strike's last moment", {false, false, 0.199f}, kHammerDown},
      {"strike over", {false, false, 0.2f}, kPointer},
      {"strike over, on a brick", {true, false, 0.2f}, kHammer},
      {"over a bee", {false, true, kLongAgo}, kHitOpen},
      {"swatting a bee", {false, true, 0.05f}, kHitClosed},
      {"bee after the swat", {false, true, 0.2f}, kHitOpen},
      {"a bee over a brick", {true, true, kLongAgo}, kHitOpen},
      {"a clock in the future", {false, false, -3.0f}, kHammer},
      {"a clock that is not a number", {false, false, std::numeric_limits<float>::quiet_NaN()}, kPointer},
      {"an endless clock", {true, false, std::numeric_limits<float>::infinity()}, kHammer},
  };
  for (const CursorCase& test : cases) EXPECT_EQ(CCursorChooser::Choose(test.inputs), test.kind) << test.what;
}

// The kinds reported over `updates` play updates, by update number (from 1).
std::vector<std::pair<int32_t, int32_t>> UpdateMany(CPlayCursor& cursor, int32_t updates, bool overBrick) {
  std::vector<std::pair<int32_t, int32_t>> shown;
  for (int32_t update = 1; update <= updates; ++update) {
    // Update returns nullopt when the kind has not changed, so only changes are recorded.
    if (const std::optional<int32_t> kind = cursor.Update(overBrick, false)) {
      shown.emplace_back(update, *kind);
    }
  }
  return shown;
}

TEST(PlayCursorTest, AClickStrikesForItsWindowAndOnlyChangesAreReported) {
  using namespace PlayCursorKind;
  CPlayCursor cursor;
  using Shown = std::vector<std::pair<int32_t, int32_t>>;
  // A fresh cursor reports its first kind once, then stays silent while nothing changes.
  EXPECT_EQ(UpdateMany(cursor, 10, false), (Shown{{1, kPointer}}));

  cursor.OnClick();
  // Ten-millisecond updates: raised until 50 ms, struck until 200 ms.
  EXPECT_EQ(UpdateMany(cursor, 30, false), (Shown{{1, kHammer}, {5, kHammerDown}, {20, kPointer}}));

  cursor.OnClick();
  // Over a brick, the end of the strike goes back to the raised hammer instead of the pointer.
  EXPECT_EQ(UpdateMany(cursor, 30, true), (Shown{{1, kHammer}, {5, kHammerDown}, {20, kHammer}}));
}

TEST(PlayCursorTest, AfterAnotherModeTheChoiceIsShownAgain) {
  CPlayCursor cursor;
  ASSERT_EQ(cursor.Update(true, false), PlayCursorKind::kHammer);
  EXPECT_EQ(cursor.Update(true, false), std::nullopt);
  // Forget drops the last reported kind, so an unchanged choice is reported once more, as after
  // another mode has set the cursor.
  cursor.Forget();
  EXPECT_EQ(cursor.Update(true, false), PlayCursorKind::kHammer);
}

}  // namespace
