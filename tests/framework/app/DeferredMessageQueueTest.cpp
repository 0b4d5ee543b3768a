/*
 * Tests the queue that holds window messages until the loop replays them. Back-to-back timers
 * merge. A colour change or display change is kept only while none is queued. Nothing is taken
 * after a close until that close is popped. Kinds the game ignores are dropped, and input keeps
 * its order.
 */
#include <gtest/gtest.h>

#include "framework/app/DeferredMessageQueue.h"

namespace Quor {

using namespace Platform;

namespace {

// Pops until the queue is empty and returns the message kinds in the order they came out.
std::vector<uint32_t> Drain(DeferredMessageQueue& queue) {
  std::vector<uint32_t> kinds;
  while (auto message = queue.Pop()) kinds.push_back(message->message);
  return kinds;
}

WindowMessage Msg(uint32_t kind) { return WindowMessage{kMainWindow, kind, 0, 0}; }

}  // namespace

TEST(DeferredMessageQueueTest, CoalescesWhatWouldOnlyPileUp) {
  struct Case {
    const char* what;
    std::vector<uint32_t> pushed;
    std::vector<uint32_t> kept;
  };
  const Case cases[] = {
      {"two timers in a row are queued once", {kMsgTimer, kMsgTimer, kMsgMouseMove, kMsgTimer},
       {kMsgTimer, kMsgMouseMove, kMsgTimer}},
      {"nothing follows a queued close", {kMsgKeyDown, kMsgClose, kMsgKeyUp, kMsgClose, kMsgTimer},
       {kMsgKeyDown, kMsgClose}},
      {"one colour change at a time", {kMsgSysColourChange, kMsgKeyDown, kMsgSysColourChange},
       {kMsgSysColourChange, kMsgKeyDown}},
      {"one display change at a time", {kMsgDisplayChange, kMsgMouseMove, kMsgDisplayChange},
       {kMsgDisplayChange, kMsgMouseMove}},
      {"messages the game ignores are not queued", {kMsgEnable, kMsgQueryEndSession, kMsgChar}, {kMsgChar}},
      {"input keeps its order", {kMsgLButtonDown, kMsgMouseMove, kMsgLButtonUp, kMsgLButtonDblClk},
       {kMsgLButtonDown, kMsgMouseMove, kMsgLButtonUp, kMsgLButtonDblClk}},
  };
  for (const Case& c : cases) {
    DeferredMessageQueue queue;
    for (const uint32_t kind : c.pushed) queue.Push(Msg(kind));
    EXPECT_EQ(Drain(queue), c.kept) << c.what;
  }
}

TEST(DeferredMessageQueueTest, CloseIsQueuedAgainOnceHandled) {
  DeferredMessageQueue queue;
  EXPECT_TRUE(queue.Push(Msg(kMsgClose)));
  // Push reports false for a refused message; once the close is popped, messages are taken again.
  EXPECT_FALSE(queue.Push(Msg(kMsgMouseMove)));
  EXPECT_TRUE(queue.Pop().has_value());
  EXPECT_TRUE(queue.Push(Msg(kMsgMouseMove)));
}

}  // namespace Quor
