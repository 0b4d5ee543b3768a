/*
 * Checks the field frame's layout tables. FrameLayers gives, for a frame kind of board size, boss
 * flag and survival flag, the pictures to draw in order with the rectangle each is cut from.
 * SidePanelRect gives the rectangle of the left or right side panel. CHudPanel::FormatPlayTime
 * turns seconds into minutes and two-digit seconds.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/FieldFrame.h"
#include "game/board/HudPanel.h"

namespace {

// kind is written as {size, boss, survival}, as the Boss and Survival cases below show.
struct FrameCase {
  const char* name;
  CFrameKind kind;
  // Part numbers in drawing order.
  std::vector<std::string> parts;
};

// Takes the text after the last "part_" up to the last underscore, so the size suffix drops and
// "part_05_med" gives "05".
std::string PartNumber(const std::string& picture) {
  // ".../part_08_boss_big" gives "08_boss".
  const size_t start = picture.rfind("part_") + 5;
  return picture.substr(start, picture.rfind('_') - start);
}

// Each FrameCase runs as its own test, named by its name field through the generator given to
// INSTANTIATE_TEST_SUITE_P.
class FrameOrderTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameOrderTest, PartsComeInDrawingOrder) {
  std::vector<std::string> parts;
  for (const CFrameLayer& layer : FrameLayers(GetParam().kind)) parts.push_back(PartNumber(layer.picture));
  EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FrameOrderTest,
    testing::Values(FrameCase{"Level", {BoardSize::Big, false, false}, {"05", "06", "02", "01", "03", "04"}},
                    FrameCase{"Boss", {BoardSize::Big, true, false}, {"08_boss", "09_boss", "01", "07"}},
                    FrameCase{"Survival", {BoardSize::Small, false, true}, {"05", "06", "01", "10"}},
                    // A boss level is never a survival board; should a file say both, the boss wins.
                    FrameCase{"BossSurvival", {BoardSize::Medium, true, true}, {"08_boss", "09_boss", "01", "07"}}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

// source is {x, y, width, height}: Big's part_01 at x 75, 645 wide, ends at 720, where Big's right
// side panel begins.
struct PartRectCase {
  BoardSize size;
  bool boss;
  const char* picture;
  Quor::Rect source;
};

TEST(FieldFrameTest, EveryBoardSizeCutsItsOwnRectangles) {
  const std::vector<PartRectCase> cases = {
      {BoardSize::Big, false, "images/mainmenu/gui/game_field_big/part_01_big", {75, 0, 645, 540}},
      {BoardSize::Big, false, "images/mainmenu/gui/game_field_big/part_04_big", {565, 460, 235, 140}},
      {BoardSize::Big, true, "images/mainmenu/gui/game_field_big/part_09_boss_big", {655, 0, 145, 190}},
      {BoardSize::Medium, false, "images/mainmenu/gui/game_field_med/part_05_med", {45, 0, 125, 195}},
      {BoardSize::Medium, false, "images/mainmenu/gui/game_field_med/part_02_med", {190, 515, 420, 85}},
      {BoardSize::Medium, true, "images/mainmenu/gui/game_field_med/part_08_boss_med", {45, 0, 145, 195}},
      {BoardSize::Medium, true, "images/mainmenu/gui/game_field_med/part_07_med", {15, 405, 765, 195}},
      {BoardSize::Small, false, "images/mainmenu/gui/game_field_small/part_01_small", {120, 20, 560, 485}},
      {BoardSize::Small, false, "images/mainmenu/gui/game_field_small/part_03_small", {15, 365, 255, 215}},
      {BoardSize::Small, true, "images/mainmenu/gui/game_field_small/part_09_boss_small", {625, 25, 145, 205}},
  };
  // Each picture must occur in the layers for its size and boss flag on a non-survival board, or
  // the case fails as not found.
  for (const PartRectCase& test : cases) {
    bool found = false;
    for (const CFrameLayer& layer : FrameLayers({test.size, test.boss, false})) {
      if (layer.picture != test.picture) continue;
      found = true;
      EXPECT_EQ(layer.source, test.source) << test.picture;
    }
    EXPECT_TRUE(found) << test.picture;
  }
  // The last layer of a medium survival board spans the full 800-pixel width.
  const std::vector<CFrameLayer> survivalMedium = FrameLayers({BoardSize::Medium, false, true});
  EXPECT_EQ(survivalMedium.back().source, (Quor::Rect{0, 405, 800, 195}));
}

// Big's left panel ends at x 75 and its right one starts at 720, the two edges of part_01's
// rectangle, so the panels cover only what the field leaves uncovered.
TEST(FieldFrameTest, SidePanelsShowWhatTheFrameLeavesInView) {
  EXPECT_EQ(SidePanelRect({BoardSize::Big, false, false}, false), (Quor::Rect{0, 0, 75, 190}));
  EXPECT_EQ(SidePanelRect({BoardSize::Big, false, false}, true), (Quor::Rect{720, 0, 80, 190}));
  EXPECT_EQ(SidePanelRect({BoardSize::Small, false, false}, false), (Quor::Rect{45, 35, 75, 195}));
  EXPECT_EQ(SidePanelRect({BoardSize::Small, true, false}, true), (Quor::Rect{680, 25, 90, 205}));
}

// Seconds are truncated, not rounded (67.9 gives 1:07), minutes never turn into hours (3600 gives
// 60:00), and negative or NaN times show 0:00.
TEST(FieldFrameTest, PlayTimeIsMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(CHudPanel::FormatPlayTime(0.0f), u"0:00");
  EXPECT_EQ(CHudPanel::FormatPlayTime(67.9f), u"1:07");
  EXPECT_EQ(CHudPanel::FormatPlayTime(3600.0f), u"60:00");
  EXPECT_EQ(CHudPanel::FormatPlayTime(-5.0f), u"0:00");
  EXPECT_EQ(CHudPanel::FormatPlayTime(std::numeric_limits<float>::quiet_NaN()), u"0:00");
}

}  // namespace
