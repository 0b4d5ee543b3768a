/*
 * Checks the software-drawn cursor. For several scaled and letterboxed layouts, the picture's
 * centre must land where the widget manager hears the mouse. While asynchronous loading spaces
 * frames out, the cursor must still follow the mouse between presents. The fixture turns custom
 * cursors on before Initialize and attaches a board covering the whole 800x600 picture. It ticks
 * twice before each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetFlags.h"
#include "tests/framework/app/AppTestSupport.h"

namespace Quor::Testing {

using namespace Platform;

namespace {

// The game's cursor pictures aim with their centre; custom cursors are on, as in the game.
class SoftwareCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.customCursors = true;
    app.Initialize();
    app.BeginRun();
    board.SetBounds(0, 0, 800, 600);
    app.widgetManager->AttachChild(&board);
    app.RunTicks(2);
  }
  void TearDown() override {
    // The cursor pictures are owned by the tests, so every kind is cleared before those pictures
    // go out of scope.
    for (int kind = 0; kind < QuorAppBase::kCursorKinds; ++kind) app.SetCursorImage(kind, nullptr);
    app.widgetManager->DetachChild(&board);
  }

  // Places the picture in the window as the window system would after a resize or a mode change.
  void ShowPictureAt(const Rect& presentRect) {
    app.windows->SetPresentRect(presentRect);
    // forceRedraw makes the following ticks present a frame with the new placement before the
    // mouse is moved.
    app.forceRedraw = true;
    app.RunTicks(2);
  }

  // The mouse goes to a window point: the desktop reports it and the cursor thread sees it.
  void MoveMouseTo(Point window) {
    app.windows->SetCursorInClient(window);
    app.Send(WindowMessage{kMainWindow, kMsgMouseMove, 0, PackPoint(window.x, window.y)});
    app.FollowCursor();
    app.RunTicks(2);
  }

  TestApp app;
  Widget board;
};

}  // namespace

TEST_F(SoftwareCursorTest, PictureCentreLandsWhereTheClickIsHeard) {
  const struct {
    const char* name;
    Rect presentRect;
    Point window;
  } cases[] = {
      {"unscaled window", {0, 0, 800, 600}, {412, 305}},
      {"window scaled 1.28", {0, 0, 1024, 768}, {527, 391}},
      {"full screen with bars left and right", {240, 0, 1440, 1080}, {1001, 333}},
      {"wide window with bars above and below", {0, 84, 1280, 960}, {640, 500}},
      {"picture shrunk into a small window", {0, 0, 400, 300}, {123, 77}},
  };
  MemoryImage arrow(40, 40);
  // An odd size checks the centre with integer halving: 33 / 2 = 16 and 17 / 2 = 8.
  MemoryImage oddSized(33, 17);
  const struct {
    int32_t kind;
    MemoryImage* picture;
  } cursors[] = {{0, &arrow}, {4, &oddSized}, {12, &arrow}};
  for (const auto& cursor : cursors) {
    app.SetCursorImage(cursor.kind, cursor.picture);
    app.SetCursorKind(cursor.kind);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ShowPictureAt(c.presentRect);
      MoveMouseTo(c.window);
      const Point hit{app.widgetManager->lastMouseX, app.widgetManager->lastMouseY};
      const std::optional<CursorOverlay> drawn = app.windows->ShownCursor();
      ASSERT_TRUE(drawn.has_value());
      EXPECT_EQ(drawn->argb, cursor.picture->GetBits());
      // The drawn top-left corner plus half the picture must equal the heard point. For the 40x40
      // arrow, the picture sits 20 pixels left of and 20 pixels above the hit.
      EXPECT_EQ(drawn->x + cursor.picture->width / 2, hit.x) << "kind " << cursor.kind;
      EXPECT_EQ(drawn->y + cursor.picture->height / 2, hit.y) << "kind " << cursor.kind;
    }
  }
}

TEST(SoftwareCursorLoadingTest, CursorFollowsTheMouseWhileFramesAreSpacedOut) {
  class SlowLoadingApp : public TestApp {
   public:
    // Loading stays unfinished until the test sets finishLoading, so the loop keeps its spaced-out
    // loading pace for the whole test.
    void RunLoadingWork() override {
      while (!finishLoading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool> finishLoading{false};
  };
  SlowLoadingApp app;
  app.customCursors = true;
  app.GetAutomation()->MutableOptions().syncLoad = false;
  app.Initialize();
  app.BeginRun();
  // The loading screen animates, so a frame is wanted after every tick; while loading they are spaced out.
  Widget loadingScreen;
  loadingScreen.SetBounds(0, 0, 800, 600);
  loadingScreen.flagsAdd = kWidgetFlagAlwaysDirty;
  app.widgetManager->AttachChild(&loadingScreen);
  MemoryImage arrow(40, 40);
  app.SetCursorImage(0, &arrow);
  app.windows->SetCursorInClient(Point{100, 100});
  app.Send(WindowMessage{kMainWindow, kMsgMouseMove, 0, PackPoint(100, 100)});
  // Waiting for three presents lets the loop settle into its loading frame spacing before the
  // cursor is moved.
  for (int frames = 0; frames < 3; ++frames) {
    const int32_t presents = app.windows->PresentCount();
    while (app.windows->PresentCount() == presents) app.RunTicks(1);
  }
  const int32_t presents = app.windows->PresentCount();
  const uint64_t presentedAt = app.clock->NowMs();

  // Only the desktop position changes here and no move message is sent, so the cursor can only
  // pick it up through FollowCursor.
  app.windows->SetCursorInClient(Point{300, 200});
  app.RunTicks(3);
  app.FollowCursor();
  app.RunTicks(1);
  ASSERT_EQ(app.windows->PresentCount(), presents) << "the next frame of the loading screen is not due yet";
  ASSERT_LT(app.clock->NowMs() - presentedAt, 50u);
  const std::optional<CursorOverlay> shown = app.windows->ShownCursor();
  ASSERT_TRUE(shown.has_value());
  // No new frame was presented and less than 50 ms has passed, yet the overlay's corner is at
  // 280,180: the new point minus half of 40.
  EXPECT_EQ(shown->x + 20, 300);
  EXPECT_EQ(shown->y + 20, 200);

  // Letting the loading work end first allows EndRun to finish without waiting on the spin in
  // RunLoadingWork.
  app.finishLoading = true;
  app.EndRun();
  app.SetCursorImage(0, nullptr);
  app.widgetManager->DetachChild(&loadingScreen);
}

}  // namespace Quor::Testing
