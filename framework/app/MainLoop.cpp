// The fixed-rate main loop: 100 ticks per second of real time, a bounded catch-up after a stall,
// drawing only when a tick changed something, and sleeping when nothing is due.

#include <algorithm>

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/audio/MusicInterface.h"
#include "framework/display/DDInterface.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

// Loop states: pump messages, time step, after a tick, step finished.
constexpr int kStatePump = 0;
constexpr int kStateStep = 1;
constexpr int kStateTicked = 2;
constexpr int kStateDone = 3;

// While the loading thread works, frames are spaced out so it gets the processor.
constexpr uint64_t kLoadingMinDrawMs = 15;
constexpr uint64_t kLoadingDrawGapMs = 35;
constexpr uint64_t kMaxLoaderYieldMs = 250;
// A frame is presented at least this often even when nothing changed.
constexpr uint64_t kIdlePresentMs = 1000;
// A lost display in the background is tried again this often.
constexpr uint64_t kRecoveryIntervalMs = 1000;
// Longest nap while a software cursor may have to be shown, so the mouse never waits for a frame.
constexpr uint32_t kCursorWatchMs = 5;

}  // namespace

void QuorAppBase::RunMainLoop() {
  while (!shutdownRequested) {
    if (!PumpUntilTick()) break;
  }
}

bool QuorAppBase::PumpUntilTick() {
  bool ticked = false;
  while (!ticked) {
    if (!PumpOnce(ticked)) return false;
  }
  return true;
}

bool QuorAppBase::PumpOnce(bool& ticked) {
  ticked = false;
  if (leaveLoopNow) return false;
  if (loopState == kStateDone) loopState = kStatePump;
  ShowMovedCursor();
  ++nestingDepth;
  if (loopState == kStatePump) {
    PumpPlatformMessages();
    if (!ProcessDeferredMessage()) loopState = kStateStep;
  } else {
    const uint32_t before = tickCount;
    RunTimingStep(true);
    ticked = tickCount != before;
  }
  --nestingDepth;
  return true;
}

void QuorAppBase::PumpPlatformMessages() {
  QueueTimerMessage();
  platform.windowSystem->PumpMessages([this](const Platform::WindowMessage& message) { WindowProc(message); });
  // A resized window moves the picture at once; the mouse must follow it before the next frame.
  if (display && !displayLost && display->RefreshPresentRect()) UpdateMouseMapping();
  PollInstanceNotifications();
}

void QuorAppBase::Sleep(uint32_t ms) {
  Platform::Clock& clock = *platform.clock;
  if (!cursorThreadRunning) {
    clock.SleepMs(ms);
    return;
  }
  while (ms > 0) {
    const uint32_t nap = std::min(ms, kCursorWatchMs);
    clock.SleepMs(nap);
    ms -= nap;
    ShowMovedCursor();
  }
}

void QuorAppBase::QueueTimerMessage() {
  // The window timer: one message per tick length, coalesced by the queue when the loop lags.
  const uint64_t now = NowMs();
  if (now - lastTimerMessageMs < static_cast<uint64_t>(tickMs)) return;
  lastTimerMessageMs = now;
  WindowProc(Platform::WindowMessage{Platform::kMainWindow, Platform::kMsgTimer, kTimerId, 0});
}

void QuorAppBase::ResetTimingBaseline() { fixedStep.Reset(NowMs()); }

bool QuorAppBase::RunTimingStep(bool allowSleep) {
  if (deferredShutdown.exchange(false)) {
    RequestShutdown();
    return false;
  }
  Platform::Clock& clock = *platform.clock;
  if (paused || speedFactor <= 0) {
    // Nothing runs; keep the backlog empty so resuming does not burst, and don't spin.
    loopState = kStateDone;
    ResetTimingBaseline();
    if (!allowSleep) return false;
    clock.SleepMs(static_cast<uint32_t>(tickMs));
    ++sleepCount;
    return true;
  }
  const uint64_t stepStart = clock.NowMs();
  uint64_t sleptMs = 0;
  const double tickLength = tickMs / speedFactor;
  fixedStep.AddElapsed(NowMs());

  bool ticked = false;
  if (loopState == kStateStep) {
    if (fixedStep.NextTickDue(tickLength, speedFactor, !loadingHandled)) {
      if (TryTick()) loopState = kStateTicked;
      tickedSinceDraw = true;
      ticked = true;
    }
  }
  if (loopState == kStateTicked) {
    loopState = kStateDone;
    ProcessPendingDeletes();
    fixedStep.PayTick(tickLength);
  } else if (!ticked) {
    loopState = kStateDone;
    fixedStep.EndTickRun();
    if (tickedSinceDraw) {
      PaintIfDirty();
    } else {
      const double wait = fixedStep.MsUntilDue(tickLength);
      if (wait >= 1) {
        if (!allowSleep) return false;
        const auto ms = static_cast<uint32_t>(wait);
        Sleep(ms);
        sleptMs = ms;
        ++sleepCount;
      }
    }
  }
  if (yieldToLoader) {
    const uint64_t worked = clock.NowMs() - stepStart;
    const int64_t yieldMs = static_cast<int64_t>(2 * worked) - static_cast<int64_t>(sleptMs);
    if (yieldMs > 0) Sleep(static_cast<uint32_t>(std::min<int64_t>(yieldMs, kMaxLoaderYieldMs)));
  }
  ProcessPendingDeletes();
  return true;
}

bool QuorAppBase::TryTick() {
  if (shutdownRequested) return false;
  if (loadingDone && !loadingHandled) {
    loadingHandled = true;
    yieldToLoader = false;
    OnLoadingDone();
  }
  TickFrame();
  return true;
}

void QuorAppBase::TickFrame() {
  ++tickCount;
  Trace::SetTick(tickCount);
  automation->OnTick(*this, tickCount);
  if (!minimised) widgetManager->UpdateTree();
  if (musicPlayer) musicPlayer->Update();
  sharedImages.DeleteUnheld();
}

void QuorAppBase::TickFraction(double fraction) {
  if (!minimised) widgetManager->UpdateTreeFraction(fraction);
}

bool QuorAppBase::PaintIfDirty() {
  if (displayLost) {
    Present();
    // Until the display is back the loop waits for the next tick, rather than spinning on the attempt.
    tickedSinceDraw = false;
    return false;
  }
  if (automation->GetOptions().headless && !forceRedraw && NowMs() - lastPresentMs < kIdlePresentMs) {
    // Nobody watches a headless run: it paints once a second of game time, which keeps every
    // drawing path exercised, and screenshots bring the picture up to date when they are taken.
    // Painting every tick would make a run many times slower than the game it checks.
    tickedSinceDraw = false;
    lastDrawSkipped = true;
    return false;
  }
  drawingNow = true;
  const bool drew = widgetManager->PaintDirty();
  drawingNow = false;

  uint64_t now = NowMs();
  const bool wanted = drew || now - lastPresentMs >= kIdlePresentMs || forceRedraw || display->CursorMoved();
  if (!wanted || now < nextDrawTimeMs) {
    tickedSinceDraw = false;
    lastDrawSkipped = true;
    return false;
  }
  if (physicallyWindowed && waitForVSync && enableWindowVSyncWait) {
    const uint64_t sinceLast = now - lastPresentMs;
    const auto period = static_cast<uint64_t>(display->refreshPeriodMs);
    if (sinceLast < period) platform.clock->SleepMs(static_cast<uint32_t>(period - sinceLast));
  }
  const uint64_t presentStart = NowMs();
  Present();
  ++drawCount;
  fixedStep.AddElapsed(NowMs());
  now = NowMs();
  const uint64_t drawDuration = now - presentStart;
  const bool loaderBusy = loadingStarted && !loadingDone;
  nextDrawTimeMs =
      loaderBusy ? std::max(nextDrawTimeMs + std::max(drawDuration, kLoadingMinDrawMs) + kLoadingDrawGapMs, now) : now;
  lastPresentMs = now;
  tickedSinceDraw = false;
  forceRedraw = false;
  return true;
}

void QuorAppBase::Present() {
  if (drawingNow || shutdownRequested || !display) return;
  if (displayLost && !RecoverDisplay()) return;
  displayLost = !display->Present(NowMs());
  // The full redraw after a recovery brings the picture back.
  if (displayLost) RecoverDisplay();
  if (!displayLost && display->GetPresentRect() != mappedPresentRect) UpdateMouseMapping();
}

bool QuorAppBase::RecoverDisplay() {
  if (minimised || shutdownRequested) return false;
  // In the background only a window is tried again, and only now and then; a full-screen display
  // waits until the player comes back to it.
  const uint64_t now = NowMs();
  if (!active && (!physicallyWindowed || now - lastRecoveryMs < kRecoveryIntervalMs)) return false;
  lastRecoveryMs = now;
  // The desktop may have shrunk meanwhile.
  if (windowed && !FitsWorkArea()) {
    if (forceWindowed) {
      ExecuteFatalExit(GetString("PLEASE_SET_COLOR_DEPTH", u"Please set your desktop color depth to 16 bit."), 1);
      return false;
    }
    windowed = false;
  }
  // A lost output comes back only with a new window.
  int result = OpenMainWindow();
  if (result != Platform::kDisplayOk && TakeFallbackMode(result)) result = OpenMainWindow();
  if (result != Platform::kDisplayOk) return false;
  FinishMainWindow();
  displayLost = false;
  return true;
}

// --- Deferred deletion ---

void QuorAppBase::DeleteWidgetLater(Widget* widget) {
  if (widget == nullptr) return;
  const bool queued = std::any_of(pendingDeletes.begin(), pendingDeletes.end(),
                                  [widget](const auto& entry) { return entry.second == widget; });
  if (!queued) pendingDeletes.emplace_back(nestingDepth, widget);
}

void QuorAppBase::ProcessPendingDeletes() {
  // Entries queued deeper in the call stack than here wait until the stack unwinds to them.
  for (auto it = pendingDeletes.begin(); it != pendingDeletes.end();) {
    if (it->first >= nestingDepth) {
      Widget* widget = it->second;
      it = pendingDeletes.erase(it);
      delete widget;
    } else {
      ++it;
    }
  }
}

void QuorAppBase::ProcessPendingDeletesAll() {
  while (!pendingDeletes.empty()) {
    Widget* widget = pendingDeletes.front().second;
    pendingDeletes.pop_front();
    delete widget;
  }
}

// --- Loading thread ---

void QuorAppBase::StartLoadingThread() {
  loadingStarted = true;
  if (automation->GetOptions().syncLoad) {
    // Deterministic runs finish the loading work before the first tick.
    RunLoadingWork();
    loadingDone = true;
    return;
  }
  yieldToLoader = true;
  loadingThread = std::thread([this] {
    RunLoadingWork();
    loadingDone = true;
  });
}

}  // namespace Quor
