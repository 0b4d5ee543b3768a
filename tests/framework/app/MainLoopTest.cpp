/*
 * Runs a test application's main loop on a controllable clock. It checks the pace of 100 ticks a
 * second with sleeps in between, bounded catch-up after a stall, drawing during catch-up,
 * resetting the baseline, stopped and doubled speed, idle presents, the order of loading work,
 * shutdown saving settings and recovery from a lost display. Most tests start from StartedApp, so
 * the early ticks are already past before any timing is measured. Widgets attached to the widget
 * manager live on the test's stack, so each test detaches them before it returns.
 */
#include <gtest/gtest.h>

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetFlags.h"
#include "tests/framework/app/AppTestSupport.h"

namespace Quor::Testing {

namespace {

// Counts its own ticks, so a test can see that the loop ticked it once per tick it ran.
class CountingWidget : public Widget {
 public:
  void Tick() override { ++ticks; }
  int ticks = 0;
};

// Starts an application whose loading is already done, so the loop runs at its steady pace.
std::unique_ptr<TestApp> StartedApp() {
  auto app = std::make_unique<TestApp>();
  app->Initialize();
  app->BeginRun();
  app->RunTicks(5);
  return app;
}

}  // namespace

TEST(MainLoopTest, RunsOneHundredTicksPerSecondAndSleepsBetweenThem) {
  auto app = StartedApp();
  const uint64_t start = app->clock->NowMs();
  const uint32_t sleepsBefore = app->sleepCount;
  app->RunTicks(100);
  // Each tick is 10 ms of clock, so 100 ticks should take about 1000 ms. The 10 ms margin allows
  // one tick of slack at either end.
  EXPECT_NEAR(static_cast<double>(app->clock->NowMs() - start), 1000.0, 10.0);
  // At least 90 of the 100 passes must sleep. A loop that spun would keep the count near zero.
  EXPECT_GE(app->sleepCount - sleepsBefore, 90u) << "an idle loop sleeps instead of spinning";
  EXPECT_LE(app->fixedStep.OwedMs(), FixedStep::kMaxOwedMs);
}

TEST(MainLoopTest, StallCatchesUpAtMostTwentyTicks) {
  auto app = StartedApp();
  // A 1000 ms stall would owe 100 ticks, but owed time is capped at FixedStep::kMaxOwedMs (200
  // ms), so 20 ticks of 10 ms run.
  app->clock->Advance(1000);
  const uint32_t ticksBefore = app->tickCount;
  const uint32_t sleepsBefore = app->sleepCount;
  bool ticked = false;
  // The backlog runs without the loop sleeping; the first sleep ends the catch-up.
  while (app->sleepCount == sleepsBefore) {
    app->PumpOnce(ticked);
    ASSERT_LE(app->fixedStep.OwedMs(), FixedStep::kMaxOwedMs);
  }
  EXPECT_EQ(app->tickCount - ticksBefore, 20u);
}

TEST(MainLoopTest, CatchUpDrawsAtLeastEveryTenTicks) {
  auto app = StartedApp();
  CountingWidget board;
  board.SetBounds(0, 0, 800, 600);
  // Changes every tick, as a running game board does.
  board.flagsAdd = kWidgetFlagAlwaysDirty;
  app->widgetManager->AttachChild(&board);
  app->clock->Advance(1000);
  const uint32_t drawsBefore = app->drawCount;
  app->RunTicks(20);
  // With a board dirty every tick, the 20 catch-up ticks must be split by at least two draws. This
  // matches FixedStep's runs of at most nine ticks between frames, for example 9, 9, 2.
  EXPECT_GE(app->drawCount - drawsBefore, 2u);
  app->widgetManager->DetachChild(&board);
}

TEST(MainLoopTest, ResetTimingBaselineForgetsTheStall) {
  auto app = StartedApp();
  app->clock->Advance(1000);
  // The reset drops the 1000 ms owed, so the next ten ticks must take at least 90 ms of clock
  // rather than run in a burst.
  app->ResetTimingBaseline();
  const uint32_t ticksBefore = app->tickCount;
  const uint64_t before = app->clock->NowMs();
  app->RunTicks(10);
  EXPECT_GE(app->clock->NowMs() - before, 90u) << "no burst after the baseline was reset";
  EXPECT_EQ(app->tickCount - ticksBefore, 10u);
}

TEST(MainLoopTest, SpeedFactorZeroStopsTicksWithoutSpinning) {
  auto app = StartedApp();
  // At speed 0 no tick becomes due. The 200 pumps must still move the clock forward by sleeping
  // instead of returning at once.
  app->speedFactor = 0;
  const uint32_t ticksBefore = app->tickCount;
  const uint64_t before = app->clock->NowMs();
  bool ticked = false;
  for (int i = 0; i < 200; ++i) app->PumpOnce(ticked);
  EXPECT_EQ(app->tickCount, ticksBefore);
  EXPECT_GT(app->clock->NowMs(), before) << "a stopped loop still sleeps";
  // At 2.0 each tick is 5 ms of clock, so 100 ticks take about 500 ms. The time spent stopped
  // leaves no backlog to burst through.
  app->speedFactor = 2.0;
  const uint64_t resumed = app->clock->NowMs();
  app->RunTicks(100);
  EXPECT_NEAR(static_cast<double>(app->clock->NowMs() - resumed), 500.0, 10.0) << "double speed, no burst";
}

TEST(MainLoopTest, IdleLoopPresentsOncePerSecond) {
  auto app = StartedApp();
  const int presentsBefore = app->windows->PresentCount();
  // 300 ticks is about 3 s. With nothing dirty the loop still presents about once a second, and 2
  // to 4 presents allow for where the one-second boundaries fall.
  app->RunTicks(300);
  const int presents = app->windows->PresentCount() - presentsBefore;
  EXPECT_GE(presents, 2);
  EXPECT_LE(presents, 4);
}

TEST(MainLoopTest, DirtyWidgetsArePaintedAndPresentedAfterTheTick) {
  auto app = StartedApp();
  CountingWidget board;
  board.SetBounds(0, 0, 800, 600);
  // The board is not always dirty, yet it must still be ticked twice and cause a present within
  // those two ticks.
  app->widgetManager->AttachChild(&board);
  const int presentsBefore = app->windows->PresentCount();
  app->RunTicks(2);
  EXPECT_GT(app->windows->PresentCount(), presentsBefore);
  EXPECT_EQ(board.ticks, 2);
  app->widgetManager->DetachChild(&board);
}

TEST(MainLoopTest, LoadingWorkRunsBeforeOnLoadingDone) {
  // RunLoadingWork may run on another thread when syncLoad is off, so workDone is atomic.
  // OnLoadingDone records whether the work had finished by the time it was called.
  class LoadingApp : public TestApp {
   public:
    void RunLoadingWork() override { workDone = true; }
    void OnLoadingDone() override { sawWorkDone = workDone.load(); }
    std::atomic<bool> workDone{false};
    bool sawWorkDone = false;
  };
  LoadingApp app;
  // With syncLoad off, loading runs alongside the loop, so the test pumps ticks until
  // loadingHandled is set.
  app.GetAutomation()->MutableOptions().syncLoad = false;
  app.Initialize();
  app.BeginRun();
  while (!app.loadingHandled) app.RunTicks(1);
  EXPECT_TRUE(app.sawWorkDone);
  EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 1.0);
  app.EndRun();
}

TEST(MainLoopTest, RequestShutdownEndsTheLoopAndSavesSettings) {
  auto app = StartedApp();
  // A music level of 0.4 is stored as the whole number 40.
  app->musicLevel = 0.4;
  app->RequestShutdown();
  bool ticked = false;
  // PumpOnce returns false once shutdown was requested, and the settings must already be in the
  // store by then.
  EXPECT_FALSE(app->PumpOnce(ticked));
  int32_t stored = 0;
  Platform::RegistryValue value;
  const auto read = app->GetPlatform().registry->Read("SOFTWARE\\ZundoTest", "MusicVolume");
  ASSERT_TRUE(read);
  stored = static_cast<int32_t>(*read->AsDWord());
  EXPECT_EQ(stored, 40);
}

// A display that cannot be made again at once stays lost and is tried again later; the game goes on.
TEST(DisplayLossTest, FailedRecoveryIsRetriedAtItsPaceWhileTheGameGoesOn) {
  const struct {
    const char* name;
    bool active;
    bool windowed;
    uint32_t runMs;
    size_t minAttempts;
    size_t maxAttempts;
  } cases[] = {
      {"active: at every frame", true, true, 500, 30, 60},
      {"in the background, windowed: once a second", false, true, 3500, 3, 4},
      {"in the background, full screen: not until it is active again", false, false, 3500, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = StartedApp();
    app->ChangeScreenMode(c.windowed);
    CountingWidget board;
    board.SetBounds(0, 0, 800, 600);
    board.flagsAdd = kWidgetFlagAlwaysDirty;
    app->widgetManager->AttachChild(&board);
    app->windows->SetActive(c.active);
    // The activate message tells the app whether it is in front, matching the active state just
    // set on the window system.
    app->Send(Platform::WindowMessage{Platform::kMainWindow, Platform::kMsgActivate, c.active ? 1u : 0u, 0});
    // Every recovery attempt makes a new window, so counting created windows counts attempts. The
    // 100 queued failures are more than any case can use, so every attempt in the run fails.
    for (int i = 0; i < 100; ++i) app->windows->QueueCreateResult(Platform::kDisplayCreateFail);
    const size_t windowsBefore = app->windows->CreatedWindows().size();
    const uint32_t ticksBefore = app->tickCount;
    app->windows->SetOutputLost(true);
    app->RunTicks(c.runMs / 10);
    EXPECT_FALSE(app->shutdownRequested);
    EXPECT_TRUE(app->windows->MessageBoxes().empty()) << "no fatal error";
    // Ticks keep their full count even though no frame can be shown: 500 ms gives 50 ticks and
    // 3500 ms gives 350.
    EXPECT_EQ(app->tickCount - ticksBefore, c.runMs / 10) << "ticks go on meanwhile";
    const size_t attempts = app->windows->CreatedWindows().size() - windowsBefore;
    EXPECT_GE(attempts, c.minAttempts);
    EXPECT_LE(attempts, c.maxAttempts);
    app->widgetManager->DetachChild(&board);
  }
}

TEST(DisplayLossTest, FramesComeBackOnceTheDisplayCanBeMadeAgain) {
  auto app = StartedApp();
  CountingWidget board;
  board.SetBounds(0, 0, 800, 600);
  board.flagsAdd = kWidgetFlagAlwaysDirty;
  app->widgetManager->AttachChild(&board);
  // The first attempt fails at the surface and the second at creation. With the queue then empty,
  // the third succeeds, so three windows are made within ten ticks and at least four presents
  // follow in the next five ticks.
  app->windows->QueueCreateResult(Platform::kDisplaySurfaceFail);
  app->windows->QueueCreateResult(Platform::kDisplayCreateFail);
  const size_t windowsBefore = app->windows->CreatedWindows().size();
  app->windows->SetOutputLost(true);
  app->RunTicks(10);
  EXPECT_EQ(app->windows->CreatedWindows().size(), windowsBefore + 3);
  const int32_t presents = app->windows->PresentCount();
  app->RunTicks(5);
  EXPECT_GE(app->windows->PresentCount(), presents + 4);
  EXPECT_FALSE(app->shutdownRequested);
  app->widgetManager->DetachChild(&board);
}

}  // namespace Quor::Testing
