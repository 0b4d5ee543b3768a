// The window procedure only queues; the main loop replays one message per pass, so widget code
// never runs inside the platform's dispatch. Focus, minimising and muting are decided here.

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/display/DDInterface.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

using namespace Platform;

namespace {

// How OpenUrl decides whether the browser came up: the game losing the focus means it did.
constexpr uint64_t kTimerGapMs = 500;
// HandleTimerMessage judges a pending address only after timer messages have come without a gap
// over kTimerGapMs for kUrlSettleMs; from then on, an inactive game more than kUrlSuccessMs after
// the request means success, and a still active one past kUrlFailureMs means failure.
constexpr uint64_t kUrlSettleMs = 5000;
constexpr uint64_t kUrlSuccessMs = 8000;
constexpr uint64_t kUrlFailureMs = 12000;

}  // namespace

// Runs inside the platform's dispatch: it updates only the modifier, activation and enable state
// that must be current at once, and queues everything else for ProcessDeferredMessage.
void QuorAppBase::WindowProc(const WindowMessage& message) {
  switch (message.message) {
    case kMsgKeyDown:
    case kMsgSysKeyDown:
      // Modifiers are tracked here, before queueing, so OnRawKeyDown sees Ctrl and Alt as of this
      // very key; a system key-down also counts as Alt held.
      if (message.wParam == kVkControl) ctrlDown = true;
      if (message.wParam == kVkMenu) altDown = true;
      // A key that OnRawKeyDown handles is swallowed and never reaches the widgets.
      if (OnRawKeyDown(message.wParam, ctrlDown, altDown || message.message == kMsgSysKeyDown)) return;
      break;
    case kMsgKeyUp:
    case kMsgSysKeyUp:
      if (message.wParam == kVkControl) ctrlDown = false;
      if (message.wParam == kVkMenu) altDown = false;
      break;
    case kMsgActivate:
      // Activation of any other window is still queued but leaves active unchanged.
      if (message.window == kMainWindow) active = message.wParam != 0;
      break;
    case kMsgEnable:
      windowDisabled = message.wParam == 0;
      return;
    case kMsgQueryEndSession:
    case kMsgDestroy:
      // The session is ending or the window is gone: nothing can refuse it, and what is left to do
      // is save and leave.
      RequestShutdown();
      return;
    case kMsgInstanceNotify:
      OnInstanceNotify(message.wParam, message.lParam);
      return;
    default:
      break;
  }
  // A restore while minimised that CanRestoreWindow refuses is dropped, so HandleSizeMessage never
  // sees it and the game stays minimised.
  if (message.message == kMsgSize && message.wParam == kSizeRestored && minimised && !CanRestoreWindow()) return;
  messageQueue.Push(message);
}

// Handles at most one queued message per call and returns false once the queue is empty, so the
// caller can loop until it drains.
bool QuorAppBase::ProcessDeferredMessage() {
  const std::optional<WindowMessage> next = messageQueue.Pop();
  if (!next) return false;
  const WindowMessage& message = *next;
  switch (message.message) {
    case kMsgMouseMove:
    case kMsgLButtonDown:
    case kMsgLButtonUp:
    case kMsgLButtonDblClk:
    case kMsgRButtonDown:
    case kMsgRButtonUp:
    case kMsgRButtonDblClk:
    case kMsgMButtonDown:
    case kMsgMButtonUp:
    case kMsgMButtonDblClk:
      HandleMouseMessage(message);
      break;
    case kMsgMouseWheel:
      lastInputTick = NowMs();
      // The delta is passed as notches of 120 units; e.g. a delta of 240 gives 2.
      widgetManager->HandleMouseWheel(WheelDelta(message.wParam) / 120);
      break;
    case kMsgKeyDown:
    case kMsgSysKeyDown:
      lastInputTick = NowMs();
      // Alt+Enter toggles between windowed and full screen unless the command line forces one
      // mode; in that case the key is not passed to the widgets.
      if (message.wParam == kVkReturn && message.message == kMsgSysKeyDown && !forceFullScreen && !forceWindowed) {
        ChangeScreenMode(!windowed);
      } else {
        widgetManager->HandleKeyDown(message.wParam);
      }
      break;
    case kMsgKeyUp:
    case kMsgSysKeyUp:
      lastInputTick = NowMs();
      widgetManager->HandleKeyUp(message.wParam);
      break;
    case kMsgChar:
      lastInputTick = NowMs();
      widgetManager->HandleKeyChar(static_cast<char16_t>(message.wParam));
      break;
    case kMsgTimer:
      HandleTimerMessage();
      break;
    case kMsgMove:
      // The position is taken only while windowed and not minimised, so a minimised or full-screen
      // position never replaces the preferredX/Y that SaveSettings stores.
      if (windowed && !minimised && platform.windowSystem) {
        const Point position = platform.windowSystem->GetWindowPosition();
        preferredX = position.x;
        preferredY = position.y;
      }
      break;
    case kMsgSize:
      HandleSizeMessage(message.wParam);
      break;
    case kMsgSysColourChange:
    case kMsgDisplayChange:
      widgetManager->OnColoursChangedTree();
      widgetManager->RequestFullRedraw();
      forceRedraw = true;
      break;
    case kMsgActivate:
      if (message.window != kMainWindow) break;
      RecomputeFocus();
      if (active && !windowed) widgetManager->RequestFullRedraw();
      // Losing activation while an address is pending is taken to mean the browser opened it.
      if (urlPending && !active) OnUrlOpenSucceeded(pendingUrl);
      break;
    case kMsgClose:
      if (CanClose()) RequestShutdown();
      break;
    default:
      break;
  }
  return true;
}

// Coordinates are mapped from window to logical space before any widget sees them; the first mouse
// message after the pointer has left updates the cursor.
void QuorAppBase::HandleMouseMessage(const WindowMessage& message) {
  lastInputTick = NowMs();
  const Point logical = widgetManager->MapWindowToLogical(PointX(message.lParam), PointY(message.lParam));
  widgetManager->HandleMouseMove(logical.x, logical.y);
  if (!mouseInWindow) {
    mouseInWindow = true;
    ApplyCursor();
  }
  WindowSystem& windows = *platform.windowSystem;
  // The capture is released only when no other button is still held.
  const uint32_t held = message.wParam & (kMkLButton | kMkRButton | kMkMButton);
  // Widgets tell the buttons apart by the click count: left passes 1 or 2, right passes -1 or -2,
  // and middle always passes 3, even for a double click.
  auto down = [&](int clickCount) {
    windows.SetMouseCapture(true);
    widgetManager->HandleMouseDown(logical.x, logical.y, clickCount);
  };
  auto up = [&](int clickCount) {
    // For an up message the button state no longer includes the released button, so releasing left
    // while right is down leaves held nonzero and keeps the capture.
    if (held == 0) windows.SetMouseCapture(false);
    widgetManager->HandleMouseUp(logical.x, logical.y, clickCount);
  };
  switch (message.message) {
    case kMsgLButtonDown: down(1); break;
    case kMsgLButtonDblClk: down(2); break;
    case kMsgRButtonDown: down(-1); break;
    case kMsgRButtonDblClk: down(-2); break;
    case kMsgMButtonDown:
    case kMsgMButtonDblClk: down(3); break;
    case kMsgLButtonUp: up(1); break;
    case kMsgRButtonUp: up(-1); break;
    case kMsgMButtonUp: up(3); break;
    default: break;
  }
}

// Polls the pointer on each timer message to notice it leaving the client area, which no mouse
// message reports, and keeps the clocks that judge a pending address.
void QuorAppBase::HandleTimerMessage() {
  const uint64_t now = NowMs();
  // Scripted runs own the mouse; the desktop's pointer says nothing about them.
  if (!automation->GetOptions().headless) {
    const std::optional<Point> cursor = platform.windowSystem->GetCursorInClient();
    const bool inside = cursor.has_value();
    if (inside != mouseInWindow) {
      mouseInWindow = inside;
      if (!inside) {
        const Point last{widgetManager->lastMouseX, widgetManager->lastMouseY};
        widgetManager->HandleMouseExit(last.x, last.y);
      }
      ApplyCursor();
    }
  }
  // A gap over kTimerGapMs restarts the settle period; e.g. timer messages at 1000 and 1700 ms set
  // timerGapTick to 1700, so no verdict is taken before 6700.
  if (now - lastTimerTick > kTimerGapMs) timerGapTick = now;
  lastTimerTick = now;
  if (urlPending && now - timerGapTick > kUrlSettleMs) {
    if (!active && now - urlOpenTick > kUrlSuccessMs) {
      OnUrlOpenSucceeded(pendingUrl);
    } else if (active && now - urlOpenTick > kUrlFailureMs) {
      OnUrlOpenFailed(pendingUrl);
    }
  }
}

void QuorAppBase::HandleSizeMessage(uint32_t sizeKind) {
  const bool nowMinimised = sizeKind == kSizeMinimised;
  // Muting and unmuting happen only on a real change, so each minimise pairs with one restore in
  // Mute/Unmute calls.
  if (nowMinimised != minimised) {
    minimised = nowMinimised;
    if (minimised) {
      if (muteOnFocusLoss) Mute(true);
    } else {
      if (muteOnFocusLoss) Unmute(true);
      widgetManager->RequestFullRedraw();
    }
  }
  RecomputeFocus();
  forceRedraw = true;
  // Maximising a window switches to full screen unless windowed mode is forced.
  if (sizeKind == kSizeMaximised && windowed && !forceWindowed) ChangeScreenMode(false);
}

// Focus means active and not minimised; work is done only when that combined value changes, so
// Activate and Size messages arriving together never mute or notify twice.
void QuorAppBase::RecomputeFocus() {
  const bool focused = active && !minimised;
  if (focused == hasFocus) return;
  hasFocus = focused;
  JsonValue fields = JsonValue::MakeObject();
  fields["focused"] = JsonValue(focused);
  Trace::Event("focus", fields);
  if (focused) {
    if (muteOnFocusLoss) Unmute(true);
    widgetManager->HandleFocusGained();
    OnFocusGained();
  } else {
    if (muteOnFocusLoss) Mute(true);
    widgetManager->HandleFocusLost();
    OnFocusLost();
    // On losing focus, mouse capture and pressed buttons are dropped, so no widget is left pressed
    // after focus has moved elsewhere.
    if (platform.windowSystem) platform.windowSystem->SetMouseCapture(false);
    widgetManager->ReleasePressedButtons();
  }
}

// --- Opening addresses ---

bool QuorAppBase::OpenUrl(const std::string& url, bool quitAfter) {
  // A second request for the address already pending counts as done, and the address is not opened
  // again.
  if (urlPending && url == pendingUrl) return true;
  pendingUrl = url;
  urlPending = true;
  quitAfterUrl = quitAfter;
  urlOpenTick = NowMs();
  JsonValue fields = JsonValue::MakeObject();
  fields["url"] = JsonValue(url);
  Trace::Event("url_open", fields);
  bool opened = true;
  // In headless runs the address is only printed and counts as opened; the verdict then comes from
  // activation or the timer, as for any other address.
  if (automation->GetOptions().headless) {
    std::fprintf(stderr, "zundo: open %s\n", url.c_str());
  } else {
    opened = platform.shell && platform.shell->Open(url);
  }
  // With no shell, or when the shell refuses, the open fails at once; otherwise urlPending stays
  // set until activation or the timer decides.
  if (!opened) {
    OnUrlOpenFailed(url);
    return false;
  }
  return true;
}

void QuorAppBase::OnUrlOpenFailed(const std::string& url) {
  (void)url;
  urlPending = false;
}

void QuorAppBase::OnUrlOpenSucceeded(const std::string& url) {
  (void)url;
  urlPending = false;
  // quitAfterUrl applies only on success; a failed open leaves the game running.
  if (quitAfterUrl) RequestShutdown();
}

}  // namespace Quor
