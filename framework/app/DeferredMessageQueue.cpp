/*
 * Keeps a first-in, first-out queue of window messages for later replay and drops those that would
 * only repeat. Push first filters by IsDeferred, then applies the coalescing rules against what is
 * already queued; Pop hands messages back in arrival order.
 */
#include "framework/app/DeferredMessageQueue.h"

#include <algorithm>

namespace Quor {

using namespace Platform;

// Push refuses any message not listed here, so a new kind the application should replay must be
// added to this switch.
bool DeferredMessageQueue::IsDeferred(uint32_t message) {
  switch (message) {
    case kMsgActivate:
    case kMsgMove:
    case kMsgSize:
    case kMsgClose:
    case kMsgSysColourChange:
    case kMsgDisplayChange:
    case kMsgKeyDown:
    case kMsgKeyUp:
    case kMsgChar:
    case kMsgDeadChar:
    case kMsgSysKeyDown:
    case kMsgSysKeyUp:
    case kMsgTimer:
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
    case kMsgMouseWheel:
      return true;
    default:
      return false;
  }
}

bool DeferredMessageQueue::Push(const WindowMessage& message) {
  if (!IsDeferred(message.message)) return false;
  if (!messages.empty()) {
    // Only the newest queued message is compared for these two rules.
    const uint32_t last = messages.back().message;
    // Once a close is waiting, nothing after it matters.
    if (last == kMsgClose) return false;
    // Back-to-back timers collapse into one; a timer that follows some other message is kept, e.g.
    // with [Timer, KeyDown] queued, a new Timer is added.
    if (message.message == kMsgTimer && last == kMsgTimer) return false;
  }
  // These two kinds are checked against the whole queue, so at most one of each is ever waiting.
  if (message.message == kMsgSysColourChange || message.message == kMsgDisplayChange) {
    const bool alreadyQueued = std::any_of(messages.begin(), messages.end(), [&](const WindowMessage& queued) {
      return queued.message == message.message;
    });
    if (alreadyQueued) return false;
  }
  messages.push_back(message);
  return true;
}

// Removes and returns the oldest message; an empty queue gives nullopt.
std::optional<WindowMessage> DeferredMessageQueue::Pop() {
  if (messages.empty()) return std::nullopt;
  WindowMessage front = messages.front();
  messages.pop_front();
  return front;
}

}  // namespace Quor
