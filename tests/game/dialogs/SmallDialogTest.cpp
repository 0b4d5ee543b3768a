/*
 * Checks the small tip dialog: its fade-in and fade-out timing, when a click may close it, the
 * lesson tip that points at a board object, its arrow animation, and its drawing and state dump. A
 * tip is built from a text id and the fake services, ticked one step at a time and clicked with
 * MousePress. Tick returns true once the tip has fully faded out. The lesson variant reaches the
 * board only through the three CTipBoardHooks callbacks, which RecordingBoard turns into lists the
 * tests read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/dialogs/SmallDialog.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

// Bounds every waiting loop, so a tip that never finishes fails the test instead of hanging it.
constexpr int32_t kPatience = 2000;
// Fading in at 2.5 a tick takes 102 ticks.
constexpr int32_t kFadeInTicks = 102;

// A board that records what the lesson tip asks of it.
struct RecordingBoard {
  // Each hook appends what it is given: the object position for a press and for going on, and the
  // opacity for each highlighted draw.
  CTipBoardHooks Hooks() {
    return {.pressObject =
                [this](float x, float y) {
                  presses.push_back({x, y});
                },
            .goOn =
                [this](float x, float y) {
                  goOns.push_back({x, y});
                },
            .drawHighlighted = [this](Quor::Graphics&, float, float,
                                      float opacity) { highlights.push_back(opacity); }};
  }
  struct Point {
    float x;
    float y;
  };
  std::vector<Point> presses;
  std::vector<Point> goOns;
  std::vector<float> highlights;
};

// Returns the 1-based tick on which Tick first reports the tip finished, or -1 if that does not
// happen within kPatience.
int32_t TicksToFinish(CSmallDialog& tip) {
  for (int32_t tick = 1; tick <= kPatience; ++tick) {
    if (tip.Tick()) return tick;
  }
  return -1;
}

class SmallDialogTest : public testing::Test {
 protected:
  // Text 5 and the 300 by 120 frame are what every plain tip in these tests shows.
  SmallDialogTest() {
    services.texts[5] = u"A tip about the baskets.";
    services.AddPicture("images/hud/dialogs/help_frame", 300, 120);
  }

  DialogTestServices services;
};

TEST_F(SmallDialogTest, ATipClosesOnAClickOnlyOnceFullyFadedInAndThenFadesOut) {
  CSmallDialog tip(5, services);
  EXPECT_EQ(services.CountSoundFile("sounds/interface/012_paper_show"), 1);
  // Reaching 255 at 2.5 a tick takes 102 ticks, so after 101 the tip is not yet full and a click
  // is ignored; the 102nd tick brings it to 255.
  for (int32_t tick = 0; tick < kFadeInTicks - 1; ++tick) ASSERT_FALSE(tip.Tick());
  tip.MousePress(10, 10);
  EXPECT_FALSE(tip.IsClosing()) << "not yet fully shown";
  tip.Tick();
  EXPECT_FLOAT_EQ(tip.GetAlpha(), 255.0f);
  // A shown tip waits for its click.
  for (int32_t tick = 0; tick < kPatience; ++tick) ASSERT_FALSE(tip.Tick());
  tip.MousePress(10, 10);
  EXPECT_TRUE(tip.IsClosing());
  // The arrow and highlight go first (57 ticks at 4.5), then the frame (57 more).
  const int32_t ticks = TicksToFinish(tip);
  EXPECT_EQ(ticks, 57 + 56);
  EXPECT_FLOAT_EQ(tip.GetAlpha(), 0.0f);
}

TEST_F(SmallDialogTest, TheLessonTipAnswersOnlyAClickOnTheObjectItPointsAt) {
  services.AddArrowFrames("arrow_9", 25);
  RecordingBoard board;
  CSmallDialog tip(CSmallDialog::kLessonTextId, services, board.Hooks());
  // The lesson tip places its own arrow at (305, 105) without any SetArrow call from the test.
  EXPECT_EQ(tip.GetArrow().GetFrameCount(), 20);
  EXPECT_FLOAT_EQ(tip.GetArrow().GetX(), 305.0f);
  EXPECT_FLOAT_EQ(tip.GetArrow().GetY(), 105.0f);
  // 200 ticks is well past the 102-tick fade-in, so the clicks below are all answered or refused
  // on position alone.
  for (int32_t tick = 0; tick < 200; ++tick) tip.Tick();

  struct Press {
    int32_t x;
    int32_t y;
  };
  // Just over 23 pixels away in every direction.
  const Press misses[] = {{10, 10}, {360, 139}, {384, 115}, {377, 132}};
  for (const Press& press : misses) {
    tip.MousePress(press.x, press.y);
    EXPECT_FALSE(tip.IsClosing()) << press.x << "," << press.y;
  }
  EXPECT_TRUE(board.presses.empty());

  // (376, 131) is 16 across and 16 down from the object at (360, 115), about 22.6 pixels, so it
  // hits, while the misses above are about 24 away. The board is told the object's position, not
  // the click's.
  tip.MousePress(376, 131);
  EXPECT_TRUE(tip.IsClosing());
  ASSERT_EQ(board.presses.size(), 1u);
  EXPECT_FLOAT_EQ(board.presses[0].x, 360.0f);
  EXPECT_FLOAT_EQ(board.presses[0].y, 115.0f);
  EXPECT_TRUE(board.goOns.empty());
  // goOn runs only once the closing tip has finished fading, not at the click.
  EXPECT_GT(TicksToFinish(tip), 0);
  ASSERT_EQ(board.goOns.size(), 1u) << "the lesson goes on once";
  EXPECT_FLOAT_EQ(board.goOns[0].x, 360.0f);
}

TEST_F(SmallDialogTest, TheLessonObjectIsDrawnLitWithAPulse) {
  RecordingBoard board;
  CSmallDialog tip(CSmallDialog::kLessonTextId, services, board.Hooks());
  float lowest = 255.0f;
  float highest = 0.0f;
  // Samples taken after tick 150 give the pulse's range: a top of 255 and a bottom between 107.5
  // and 110.
  for (int32_t tick = 0; tick < 500; ++tick) {
    tip.Tick();
    if (tick > 150) {
      lowest = std::min(lowest, tip.GetHighlightAlpha());
      highest = std::max(highest, tip.GetHighlightAlpha());
    }
  }
  EXPECT_FLOAT_EQ(highest, 255.0f);
  EXPECT_GE(lowest, 107.5f);
  EXPECT_LT(lowest, 110.0f);
  Quor::MemoryImage canvas{800, 600};
  Quor::Graphics g{&canvas};
  // Drawing the lesson tip calls drawHighlighted once, with the same opacity the getter reports.
  tip.Draw(g);
  ASSERT_EQ(board.highlights.size(), 1u);
  EXPECT_FLOAT_EQ(board.highlights[0], tip.GetHighlightAlpha());

  // Same hooks with a plain text id, and the highlight list stays at one entry.
  CSmallDialog plain(5, services, board.Hooks());
  plain.Draw(g);
  EXPECT_EQ(board.highlights.size(), 1u) << "other tips light nothing";
}

TEST_F(SmallDialogTest, SetArrowLoadsFramesUpToTheFirstMissingOneAndTheSameNameOnlyMoves) {
  services.AddArrowFrames("arrow_x", 7);
  services.AddArrowFrames("arrow_long", 30);
  CSmallDialog tip(5, services);
  // 30 arrow frames exist, but 25 are loaded; with 7 existing, all 7 are loaded.
  tip.SetArrow("arrow_long", 1, 2);
  EXPECT_EQ(tip.GetArrow().GetFrameCount(), 25);
  tip.SetArrow("arrow_x", 1, 2);
  EXPECT_EQ(tip.GetArrow().GetFrameCount(), 7);
  for (int32_t tick = 0; tick < 10; ++tick) tip.Tick();
  const int32_t clock = tip.GetArrow().GetClock();
  services.askedPictures.clear();
  // Same name: no picture is asked for and the animation clock goes on from where it was; only the
  // position changes.
  tip.SetArrow("arrow_x", 70, 80);
  EXPECT_TRUE(services.askedPictures.empty());
  EXPECT_EQ(tip.GetArrow().GetClock(), clock);
  EXPECT_FLOAT_EQ(tip.GetArrow().GetX(), 70.0f);
  // A name with no frames hides the arrow.
  tip.SetArrow("nothing_here", 1, 2);
  EXPECT_FALSE(tip.GetArrow().IsShown());
}

TEST_F(SmallDialogTest, DrawsItsTextInTheFrameAndDumpsItsState) {
  CSmallDialog tip(5, services);
  tip.SetPosition(260, 185);
  for (int32_t tick = 0; tick < kFadeInTicks; ++tick) tip.Tick();
  Quor::MemoryImage canvas{800, 600};
  Quor::Graphics g{&canvas};
  tip.Draw(g);
  // The first letter's block stands 25 pixels in and 31 down from the frame's corner.
  EXPECT_NE(canvas.GetPixel(260 + 25 + 2, 185 + 31 + 5), canvas.GetPixel(260 + 25 + 2, 185 + 31 + 40));

  Quor::JsonValue dump = Quor::JsonValue::MakeObject();
  // The dump names the tip kind, its text id, whether it is closing and its alpha, which is 255
  // after the full fade-in.
  tip.DumpState(dump);
  EXPECT_EQ(dump["kind"].AsString(), "tip");
  EXPECT_EQ(dump["textId"].AsNumber(), 5.0);
  EXPECT_EQ(dump["closing"].AsBool(), false);
  EXPECT_EQ(dump["alpha"].AsNumber(), 255.0);
}

}  // namespace
