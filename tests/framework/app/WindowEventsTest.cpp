/*
 * Feeds window messages to a started test application and checks the results. Button messages
 * become signed click counts, and capture lasts while any button is down. Minimising and losing
 * focus mute the app and release held input. Alt-Enter and maximising change the screen mode, and
 * a close or an outside destroy ends the run. Mouse points are mapped through the letterbox.
 * Further tests cover command-line parsing, settings in an in-memory registry with out-of-range
 * values brought into range, opening URLs through the shell stub, and custom cursor pictures.
 * EventsTest attaches a recording board over the whole picture, so mouse messages at the default
 * 100,100 reach it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "tests/framework/app/AppTestSupport.h"

namespace Quor::Testing {

using namespace Platform;

namespace {

// Records the click count of every press and release and the key of every key release. Mouse
// events are passed on to Widget so the base behaviour still runs.
class RecordingWidget : public Widget {
 public:
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override {
    downs.push_back(clickCount);
    Widget::OnMouseDown(localX, localY, clickCount);
  }
  void OnMouseUp(int32_t localX, int32_t localY, int32_t clickCount) override {
    ups.push_back(clickCount);
    Widget::OnMouseUp(localX, localY, clickCount);
  }
  void OnKeyUp(int32_t key) override { keyUps.push_back(key); }
  std::vector<int32_t> downs;
  std::vector<int32_t> ups;
  std::vector<int32_t> keyUps;
};

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Initialize();
    app.BeginRun();
    board.SetBounds(0, 0, 800, 600);
    app.widgetManager->AttachChild(&board);
    app.RunTicks(2);
  }
  void TearDown() override { app.widgetManager->DetachChild(&board); }

  // held is the mask of buttons down after the event, and the point is packed into the last field
  // as the window system would send it.
  void Mouse(uint32_t message, uint32_t held, int x = 100, int y = 100) {
    app.Send(WindowMessage{kMainWindow, message, held, PackPoint(x, y)});
  }

  TestApp app;
  RecordingWidget board;
};

}  // namespace

TEST_F(EventsTest, ButtonMessagesBecomeClickCounts) {
  const struct {
    uint32_t message;
    int32_t clickCount;
  } cases[] = {
      {kMsgLButtonDown, 1}, {kMsgLButtonDblClk, 2}, {kMsgRButtonDown, -1}, {kMsgRButtonDblClk, -2}, {kMsgMButtonDown, 3},
  };
  for (const auto& c : cases) {
    board.downs.clear();
    Mouse(c.message, 0);
    ASSERT_EQ(board.downs.size(), 1u);
    EXPECT_EQ(board.downs[0], c.clickCount);
  }
}

TEST_F(EventsTest, CaptureHeldUntilTheLastButtonIsReleased) {
  Mouse(kMsgLButtonDown, kMkLButton);
  // The held mask is what the app sees. After the left button is released the mask still has the
  // right button, so capture must stay.
  Mouse(kMsgRButtonDown, kMkLButton | kMkRButton);
  EXPECT_TRUE(app.windows->IsMouseCaptured());
  Mouse(kMsgLButtonUp, kMkRButton);
  EXPECT_TRUE(app.windows->IsMouseCaptured()) << "the right button is still down";
  Mouse(kMsgRButtonUp, 0);
  EXPECT_FALSE(app.windows->IsMouseCaptured());
  // Releases reach the board as ups: 1 for the left button, then -1 for the right.
  EXPECT_EQ(board.ups, (std::vector<int32_t>{1, -1}));
}

TEST_F(EventsTest, MinimisingMutesTwiceAndRestoringUnmutesAsOften) {
  app.Send(WindowMessage{kMainWindow, kMsgSize, kSizeMinimised, 0});
  EXPECT_TRUE(app.minimised);
  EXPECT_FALSE(app.hasFocus);
  // Minimising adds two mutes, and both are automatic, since both counts read 2.
  EXPECT_EQ(app.muteCount, 2);
  EXPECT_EQ(app.autoMuteCount, 2);
  // Mute(false) adds a mute that is not automatic. Restoring removes only the two automatic ones,
  // which leaves muteCount at 1 and autoMuteCount at 0.
  app.Mute(false);
  app.Send(WindowMessage{kMainWindow, kMsgSize, kSizeRestored, 0});
  EXPECT_TRUE(app.hasFocus);
  EXPECT_EQ(app.muteCount, 1);
  EXPECT_EQ(app.autoMuteCount, 0);
  app.SaveSettings();
  const auto muted = app.GetPlatform().registry->Read("SOFTWARE\\ZundoTest", "Muted");
  ASSERT_TRUE(muted);
  EXPECT_EQ(muted->AsDWord(), 1u) << "only the player's own mute is stored";
}

TEST_F(EventsTest, LosingFocusReleasesKeysAndButtonsOnce) {
  app.widgetManager->SetFocus(&board);
  app.Send(WindowMessage{kMainWindow, kMsgKeyDown, 'A', 0});
  app.Send(WindowMessage{kMainWindow, kMsgKeyDown, kVkShift, 0});
  Mouse(kMsgLButtonDown, kMkLButton);
  // Deactivating sends a key-up for each held key and a mouse-up for the pressed button, releases
  // capture and mutes once. Reactivating undoes that mute. The key-ups are sorted because their
  // order is not part of the rule.
  app.Send(WindowMessage{kMainWindow, kMsgActivate, 0, 0});
  EXPECT_FALSE(app.hasFocus);
  EXPECT_EQ(app.muteCount, 1);
  std::vector<int32_t> keyUps = board.keyUps;
  std::sort(keyUps.begin(), keyUps.end());
  EXPECT_EQ(keyUps, (std::vector<int32_t>{kVkShift, 'A'}));
  EXPECT_EQ(board.ups.size(), 1u) << "the pressed widget is not left pressed";
  EXPECT_FALSE(app.windows->IsMouseCaptured());
  app.Send(WindowMessage{kMainWindow, kMsgActivate, 1, 0});
  EXPECT_TRUE(app.hasFocus);
  EXPECT_EQ(app.muteCount, 0);
}

TEST_F(EventsTest, AltEnterTogglesTheScreenModeUnlessForced) {
  const size_t windowsBefore = app.windows->CreatedWindows().size();
  const bool wasWindowed = app.windowed;
  app.Send(WindowMessage{kMainWindow, kMsgSysKeyDown, kVkReturn, 0});
  EXPECT_NE(app.windowed, wasWindowed);
  // The mode change recreates the main window once, and the new window has the new mode.
  EXPECT_EQ(app.windows->CreatedWindows().size(), windowsBefore + 1);
  EXPECT_EQ(app.windows->CreatedWindows().back().windowed, app.windowed);

  app.forceWindowed = true;
  app.Send(WindowMessage{kMainWindow, kMsgSysKeyDown, kVkReturn, 0});
  // With forceWindowed set, the second Alt-Enter makes no new window.
  EXPECT_EQ(app.windows->CreatedWindows().size(), windowsBefore + 1);
}

TEST_F(EventsTest, MaximisingSwitchesToFullScreen) {
  // Starting windowed makes sure there is something for maximising to switch away from.
  app.ChangeScreenMode(true);
  ASSERT_TRUE(app.windowed);
  app.Send(WindowMessage{kMainWindow, kMsgSize, kSizeMaximised, 0});
  EXPECT_FALSE(app.windowed);
}

TEST_F(EventsTest, CloseRequestEndsTheLoopUnlessRefused) {
  class StubbornApp : public TestApp {
   public:
    bool CanClose() override { return false; }
  };
  StubbornApp stubborn;
  stubborn.Initialize();
  stubborn.BeginRun();
  stubborn.Send(WindowMessage{kMainWindow, kMsgClose, 0, 0});
  EXPECT_FALSE(stubborn.shutdownRequested);
  // The fixture's app keeps the default CanClose, so the same message does request shutdown.
  app.Send(WindowMessage{kMainWindow, kMsgClose, 0, 0});
  EXPECT_TRUE(app.shutdownRequested);
}

TEST_F(EventsTest, WindowDestroyedFromOutsideEndsTheRunLikeAClose) {
  // Even an application that would refuse a close cannot go on without its window.
  class StubbornApp : public TestApp {
   public:
    bool CanClose() override { return false; }
  };
  StubbornApp stubborn;
  stubborn.Initialize();
  stubborn.BeginRun();
  stubborn.RunTicks(2);
  stubborn.musicLevel = 0.3;
  // PushMessage queues the destroy for the loop instead of delivering it at once, so it is handled
  // during the following ticks.
  stubborn.windows->PushMessage(WindowMessage{kMainWindow, kMsgDestroy, 0, 0});
  stubborn.RunTicks(2);
  EXPECT_TRUE(stubborn.shutdownRequested);
  stubborn.EndRun();
  // Exit code 0 and an InProgress of 0 mark the run as ended cleanly. The music level of 0.3 was
  // saved as 30.
  EXPECT_EQ(stubborn.GetExitCode(), 0);
  const auto& registry = *stubborn.GetPlatform().registry;
  const auto inProgress = registry.Read("SOFTWARE\\ZundoTest", "InProgress");
  ASSERT_TRUE(inProgress);
  EXPECT_EQ(inProgress->AsDWord(), 0u) << "the settings were saved at the end of a clean run";
  const auto music = registry.Read("SOFTWARE\\ZundoTest", "MusicVolume");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->AsDWord(), 30u);
}

TEST_F(EventsTest, MousePositionsMapThroughTheLetterbox) {
  // A 1600x1200 window shows the picture at twice the size.
  app.windows->SetPresentRect(Rect{0, 0, 1600, 1200});
  app.forceRedraw = true;
  app.RunTicks(2);
  board.downs.clear();
  // The window is twice the picture's size, so 1000,600 halves to 500,300.
  Mouse(kMsgLButtonDown, kMkLButton, 1000, 600);
  EXPECT_EQ(app.widgetManager->lastMouseX, 500);
  EXPECT_EQ(app.widgetManager->lastMouseY, 300);
  // Releasing the button ends the capture taken by the press.
  Mouse(kMsgLButtonUp, 0, 1000, 600);
}

TEST(AppCommandLineTest, UnknownOptionIsFatalWithTheOptionName) {
  TestApp app;
  // The option before the bad one is still applied, so changeDir is /tmp even though parsing
  // fails. The message names the option without its value.
  const char* argv[] = {"zundo", "-changedir=/tmp", "-bogus=1"};
  EXPECT_FALSE(app.ParseCommandLine(3, argv));
  ASSERT_EQ(app.windows->MessageBoxes().size(), 1u);
  EXPECT_EQ(app.windows->MessageBoxes()[0].textUtf8, "Invalid command line parameter: -bogus");
  EXPECT_EQ(app.windows->MessageBoxes()[0].captionUtf8, "FATAL ERROR");
  EXPECT_EQ(app.GetExitCode(), 0);
  EXPECT_TRUE(app.shutdownRequested);
  EXPECT_EQ(app.changeDir, "/tmp");
}

TEST(AppCommandLineTest, AutomationOptionsAreAccepted) {
  TestApp app;
  const char* argv[] = {"zundo", "-seed=7", "-ticks=20", "-msgbox=no", "-syncload"};
  EXPECT_TRUE(app.ParseCommandLine(5, argv));
  // Each value is malformed: a seed that is not a number, an unknown msgbox choice, and ticks with
  // no value. Each gets a fresh app so nothing carries over between them.
  for (const char* bad : {"-seed=x", "-msgbox=maybe", "-ticks"}) {
    TestApp other;
    const char* badArgv[] = {"zundo", bad};
    EXPECT_FALSE(other.ParseCommandLine(2, badArgv)) << bad;
  }
}

TEST(AppSettingsTest, RoundTripThroughTheStore) {
  auto store = std::make_shared<MemoryRegistry>();
  {
    // The first app ends with a shutdown request at the end of this block. The second app reads
    // the same store and must see every value and a clean last run.
    TestApp first(store);
    first.Initialize();
    first.musicLevel = 0.29;
    first.soundLevel = 0.5;
    first.windowed = true;
    first.preferredX = 40;
    first.preferredY = 60;
    first.SetCustomCursors(false);
    first.RequestShutdown();
  }
  TestApp second(store);
  second.Initialize();
  EXPECT_DOUBLE_EQ(second.musicLevel, 0.29);
  EXPECT_DOUBLE_EQ(second.soundLevel, 0.5);
  EXPECT_TRUE(second.windowed);
  EXPECT_EQ(second.preferredX, 40);
  EXPECT_EQ(second.preferredY, 60);
  EXPECT_FALSE(second.customCursors);
  EXPECT_TRUE(second.lastRunClean);
}

TEST(AppSettingsTest, WrongTypesAndAnUnfinishedRunAreTolerated) {
  auto store = std::make_shared<MemoryRegistry>();
  // A string is written where a number is expected.
  store->Write("SOFTWARE\\ZundoTest", "MusicVolume", RegistryValue::FromString("loud"));
  store->Write("SOFTWARE\\ZundoTest", "InProgress", RegistryValue::FromDWord(1));
  TestApp app(store);
  app.Initialize();
  EXPECT_DOUBLE_EQ(app.musicLevel, 0.85) << "an unreadable value keeps the default";
  EXPECT_FALSE(app.lastRunClean);
  // After Initialize the in-progress marker reads 1.
  EXPECT_EQ(store->Read("SOFTWARE\\ZundoTest", "InProgress")->AsDWord(), 1u);
}

// A damaged or hand-edited settings file: numbers out of range are brought into it, choices the game does
// not know keep the defaults, and the game starts all the same.
TEST(AppSettingsTest, ValuesOutOfRangeAreBroughtIntoIt) {
  struct Case {
    const char* value;
    uint32_t stored;
    std::function<void(const TestApp&)> check;
  };
  // Volumes are stored as percentages and brought into 0 to 100: 250 gives 1.0, 101 gives 1.0, and
  // 0xFFFFFFFF and 0x80000000 give 0.0, as if read as negative numbers. Positions are brought into
  // the 16-bit signed range, so 0x7FFFFFFF gives 32767 and 0x80000000 gives -32768. Unknown screen
  // modes give windowed, and the listed odd flag values give the results shown.
  const Case cases[] = {
      {"MusicVolume", 250, [](const TestApp& app) { EXPECT_DOUBLE_EQ(app.musicLevel, 1.0); }},
      {"MusicVolume", 0xFFFFFFFFu, [](const TestApp& app) { EXPECT_DOUBLE_EQ(app.musicLevel, 0.0); }},
      {"SfxVolume", 101, [](const TestApp& app) { EXPECT_DOUBLE_EQ(app.soundLevel, 1.0); }},
      {"SfxVolume", 0x80000000u, [](const TestApp& app) { EXPECT_DOUBLE_EQ(app.soundLevel, 0.0); }},
      {"Muted", 0xFFFFFFFBu, [](const TestApp& app) { EXPECT_EQ(app.muteCount, 0); }},
      {"Muted", 0x7FFFFFFFu, [](const TestApp& app) { EXPECT_EQ(app.muteCount, 1); }},
      {"ScreenMode", 7, [](const TestApp& app) { EXPECT_TRUE(app.windowed); }},
      {"ScreenMode", 0xFFFFFFFFu, [](const TestApp& app) { EXPECT_TRUE(app.windowed); }},
      {"CustomCursors", 2, [](const TestApp& app) { EXPECT_FALSE(app.customCursors); }},
      {"WaitForVSync", 0x10000u, [](const TestApp& app) { EXPECT_FALSE(app.waitForVSync); }},
      {"InProgress", 5, [](const TestApp& app) { EXPECT_TRUE(app.lastRunClean); }},
      {"PreferredX", 0x7FFFFFFFu, [](const TestApp& app) { EXPECT_EQ(app.preferredX, 32767); }},
      {"PreferredY", 0x80000000u, [](const TestApp& app) { EXPECT_EQ(app.preferredY, -32768); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " = " + std::to_string(c.stored));
    auto store = std::make_shared<MemoryRegistry>();
    store->Write("SOFTWARE\\ZundoTest", c.value, RegistryValue::FromDWord(c.stored));
    TestApp app(store);
    app.Initialize();
    c.check(app);
  }
}

TEST(AppSettingsTest, NoRegistryKeyMeansNoAccess) {
  auto store = std::make_shared<MemoryRegistry>();
  TestApp app(store);
  // With the key cleared, neither loading nor saving reaches the store, so nothing appears under
  // the bare prefix with or without its trailing separator.
  app.registryKey.clear();
  app.Initialize();
  app.SaveSettings();
  EXPECT_FALSE(store->Read("SOFTWARE\\", "MusicVolume"));
  EXPECT_FALSE(store->Read("SOFTWARE", "MusicVolume"));
}

TEST(AppUrlTest, OpensThroughTheShellAndReportsFailure) {
  TestApp app;
  app.Initialize();
  EXPECT_TRUE(app.OpenUrl("https://example.org/zundo", false));
  EXPECT_TRUE(app.urlPending);
  // While a URL is pending, a repeat returns true without reaching the shell again, so the shell
  // records one target.
  EXPECT_TRUE(app.OpenUrl("https://example.org/zundo", false)) << "the same address is not opened twice";
  EXPECT_EQ(app.shell->targets.size(), 1u);
  app.urlPending = false;
  app.shell->result = false;
  // Once pending is cleared and the shell is made to fail, OpenUrl returns false and leaves
  // nothing pending.
  EXPECT_FALSE(app.OpenUrl("https://example.org/other", false));
  EXPECT_FALSE(app.urlPending);
}

}  // namespace Quor::Testing

namespace Quor::Testing {

TEST_F(EventsTest, CursorImagesReplaceTheSystemCursorWhenAllowed) {
  MemoryImage picture(16, 16);
  app.windows->SetCursorInClient(Point{50, 50});
  Mouse(kMsgMouseMove, 0, 50, 50);
  // The pointer must be inside the window before cursor shapes are chosen, which is why the move
  // message is sent first.
  ASSERT_TRUE(app.mouseInWindow);

  app.SetCustomCursors(false);
  app.SetCursorImage(1, &picture);
  app.SetCursorKind(1);
  // With custom cursors off, kind 1 keeps a system shape even though it has a picture.
  EXPECT_EQ(app.windows->CursorShapes().back(), CursorShape::Hand) << "custom cursors are off";

  app.SetCursorImage(12, &picture);
  app.SetCursorKind(12);
  EXPECT_EQ(app.windows->CursorShapes().back(), CursorShape::Hidden) << "kind 12 always shows its image";
  app.RunTicks(2);
  ASSERT_TRUE(app.windows->LastFrame().cursor.has_value());
  EXPECT_EQ(app.windows->LastFrame().cursor->argb, picture.GetBits());

  app.SetCustomCursors(true);
  app.SetCursorKind(1);
  EXPECT_EQ(app.windows->CursorShapes().back(), CursorShape::Hidden);

  app.SetCursorKind(3);
  EXPECT_EQ(app.windows->CursorShapes().back(), CursorShape::TextBeam) << "a kind without a picture";
  app.RunTicks(2);
  // Kind 3 has no picture, so frames carry no cursor overlay.
  EXPECT_FALSE(app.windows->LastFrame().cursor.has_value());
  // The picture is a local, so both kinds are cleared before it goes out of scope.
  app.SetCursorImage(1, nullptr);
  app.SetCursorImage(12, nullptr);
}

}  // namespace Quor::Testing
