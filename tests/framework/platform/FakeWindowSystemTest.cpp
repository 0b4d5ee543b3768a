/*
 * These tests drive FakeWindowSystem through its scripted behaviour. Messages queued while a pump
 * is delivering wait for the next pump. Queued creation results are used one per call. Present
 * copies the frame and counts each success. Message boxes are recorded and take queued answers
 * first. Each test builds its own instance, so no state carries from one test to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/FakeWindowSystem.h"

namespace Quor::Platform {
namespace {

TEST(FakeWindowSystemTest, MessagesPushedDuringDeliveryWaitForTheNextPump) {
  FakeWindowSystem windows;
  windows.PushMessage(WindowMessage{kMainWindow, kMsgKeyDown, kVkA, 0});
  windows.PushMessage(WindowMessage{kMainWindow, kMsgChar, 'a', 0});
  std::vector<uint32_t> delivered;
  const auto sink = [&](const WindowMessage& message) {
    delivered.push_back(message.message);
    // Queuing the key-up while the key-down is being delivered is what the test checks: the first
    // pump must deliver only the two messages queued before it started.
    if (message.message == kMsgKeyDown) windows.PushMessage(WindowMessage{kMainWindow, kMsgKeyUp, kVkA, 0});
  };
  windows.PumpMessages(sink);
  EXPECT_EQ(delivered, (std::vector<uint32_t>{kMsgKeyDown, kMsgChar}));
  windows.PumpMessages(sink);
  EXPECT_EQ(delivered, (std::vector<uint32_t>{kMsgKeyDown, kMsgChar, kMsgKeyUp}));
}

TEST(FakeWindowSystemTest, ScriptedFailuresComeInOrderThenCreationSucceeds) {
  FakeWindowSystem windows;
  // Only the next CreateMainWindow uses this result and text; the second call has nothing queued
  // and succeeds.
  windows.QueueCreateResult(kDisplayExclusiveFail, "no full screen");
  std::string errorText;
  EXPECT_EQ(windows.CreateMainWindow(WindowSpec{"Zundo", 800, 600, false}, errorText), kDisplayExclusiveFail);
  EXPECT_EQ(errorText, "no full screen");
  EXPECT_FALSE(windows.HasMainWindow());
  EXPECT_EQ(windows.CreateMainWindow(WindowSpec{"Zundo", 800, 600, true, 12, 34}, errorText), kDisplayOk);
  EXPECT_TRUE(windows.HasMainWindow());
  // The failed attempt is recorded too, so index 0 is the first spec, whose windowed flag was
  // false.
  ASSERT_EQ(windows.CreatedWindows().size(), 2u);
  EXPECT_FALSE(windows.CreatedWindows()[0].windowed);
  // The position comes from the spec's last two fields, and the present rect from its 800 by 600
  // size at the origin.
  EXPECT_EQ(windows.GetWindowPosition(), (Point{12, 34}));
  EXPECT_EQ(windows.GetPresentRect(), (Rect{0, 0, 800, 600}));
}

TEST(FakeWindowSystemTest, PresentKeepsACopyOfTheFrameUntilTheOutputIsLost) {
  FakeWindowSystem windows;
  std::string errorText;
  ASSERT_EQ(windows.CreateMainWindow(WindowSpec{}, errorText), kDisplayOk);
  std::vector<uint32_t> frame = {1, 2, 3, 4, 5, 6};
  const uint32_t cursorPixel = 0xFFFFFFFF;
  const CursorOverlay cursor{&cursorPixel, 1, 1, 7, 8};
  EXPECT_TRUE(windows.Present(frame.data(), 3, 2, &cursor));
  // Changing the caller's buffer after Present must leave LastFrame unchanged, so the pixels are
  // copied. The cursor, though, is compared by pointer.
  frame[0] = 99;
  EXPECT_EQ(windows.PresentCount(), 1);
  EXPECT_EQ(windows.LastFrame().argb, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(windows.LastFrame().cursor.has_value());
  EXPECT_EQ(windows.LastFrame().cursor->argb, &cursorPixel);

  // While output is lost, Present fails and the count stays at 1. Creating the main window again
  // makes Present succeed.
  windows.SetOutputLost(true);
  EXPECT_FALSE(windows.Present(frame.data(), 3, 2, nullptr));
  EXPECT_EQ(windows.PresentCount(), 1);
  ASSERT_EQ(windows.CreateMainWindow(WindowSpec{}, errorText), kDisplayOk);
  EXPECT_TRUE(windows.Present(frame.data(), 3, 2, nullptr));
  EXPECT_FALSE(windows.LastFrame().cursor.has_value());
}

TEST(FakeWindowSystemTest, MessageBoxesAreRecordedAndAnsweredAsScripted) {
  FakeWindowSystem windows;
  // The single queued answer goes to the first box. After that, the answers seen are Yes for a
  // YesNo box and Ok for an Ok box.
  windows.QueueMessageBoxAnswer(MessageBoxAnswer::No);
  EXPECT_EQ(windows.ShowMessageBox("Keep it?", "Zundo", MessageBoxKind::YesNo), MessageBoxAnswer::No);
  EXPECT_EQ(windows.ShowMessageBox("Keep it?", "Zundo", MessageBoxKind::YesNo), MessageBoxAnswer::Yes);
  EXPECT_EQ(windows.ShowMessageBox("Saved.", "Zundo", MessageBoxKind::Ok), MessageBoxAnswer::Ok);
  // All three boxes are recorded, including those that got no scripted answer.
  ASSERT_EQ(windows.MessageBoxes().size(), 3u);
  EXPECT_EQ(windows.MessageBoxes()[2].textUtf8, "Saved.");
}

}  // namespace
}  // namespace Quor::Platform
