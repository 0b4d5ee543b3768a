#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/WindowSystem.h"

namespace Quor::Platform {

// A window system for tests: it records what the application asks of it and plays back what a test
// scripts (messages, mouse position, focus, answers to message boxes, failing outputs).
// GetCursorInClient and GetPresentRect may be called from another thread, as on the real one.
class FakeWindowSystem final : public WindowSystem {
 public:
  struct PresentedFrame {
    std::vector<uint32_t> argb;
    int32_t width = 0;
    int32_t height = 0;
    // The cursor drawn over the frame; its pixel pointer only tells which picture it was.
    std::optional<CursorOverlay> cursor;
  };

  struct MessageBoxCall {
    std::string textUtf8;
    std::string captionUtf8;
    MessageBoxKind kind = MessageBoxKind::Ok;
  };

  // Scripting. Results and answers are used in the order queued; once they run out, creating
  // succeeds and message boxes answer Ok or Yes.
  void QueueCreateResult(int result, const std::string& errorText = "scripted failure");
  void QueueMessageBoxAnswer(MessageBoxAnswer answer);
  // Delivered by the next PumpMessages; messages pushed while it delivers wait for the one after.
  void PushMessage(const WindowMessage& message);
  void SetCursorInClient(std::optional<Point> position);
  void SetActive(bool isActive);
  void SetMinimised(bool isMinimised);
  void SetWindowPosition(Point position);
  void SetWorkArea(const Rect& area);
  void SetRefreshRate(int32_t hz);
  // Overrides where frames land until the next window is created (which resets it to the logical size).
  void SetPresentRect(const Rect& rect);
  // While lost, Present fails as a real display does until the window is created again.
  void SetOutputLost(bool lost);

  // What the application did.
  const std::vector<WindowSpec>& CreatedWindows() const { return createdWindows; }
  int32_t PresentCount() const { return presentCount; }
  const PresentedFrame& LastFrame() const { return lastFrame; }
  // The software cursor as the screen shows it now: from the last frame or moved since.
  const std::optional<CursorOverlay>& ShownCursor() const { return shownCursor; }
  // Cursor moves shown over the last frame without a new one.
  int32_t CursorPresentCount() const { return cursorPresentCount; }
  const std::vector<CursorShape>& CursorShapes() const { return cursorShapes; }
  bool IsMouseCaptured() const { return mouseCaptured; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes; }
  bool IsShown() const { return shown; }
  const std::string& Title() const { return title; }

  int CreateMainWindow(const WindowSpec& windowSpec, std::string& errorText) override;
  void DestroyMainWindow() override;
  bool HasMainWindow() const override { return hasWindow; }
  void ShowMainWindow(bool activate) override;
  void SetTitle(const std::string& titleUtf8) override { title = titleUtf8; }
  Rect GetWorkArea() const override { return workArea; }
  Point GetWindowPosition() const override { return windowPosition; }
  bool IsActive() const override { return active; }
  bool IsMinimised() const override { return minimised; }
  void PumpMessages(const std::function<void(const WindowMessage&)>& sink) override;
  void SetMouseCapture(bool captured) override { mouseCaptured = captured; }
  std::optional<Point> GetCursorInClient() const override;
  void SetCursorShape(CursorShape shape) override { cursorShapes.push_back(shape); }
  MessageBoxAnswer ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                                  MessageBoxKind kind) override;
  bool Present(const uint32_t* argb, int32_t width, int32_t height, const CursorOverlay* cursor) override;
  bool PresentCursor(const CursorOverlay* cursor) override;
  Rect GetPresentRect() const override;
  int32_t GetRefreshRate() const override { return refreshRate; }

 private:
  struct CreateResult {
    int result = kDisplayOk;
    std::string errorText;
  };

  std::deque<CreateResult> createResults;
  std::deque<MessageBoxAnswer> messageBoxAnswers;
  std::deque<WindowMessage> pendingMessages;

  std::vector<WindowSpec> createdWindows;
  int32_t presentCount = 0;
  PresentedFrame lastFrame;
  int32_t cursorPresentCount = 0;
  std::optional<CursorOverlay> shownCursor;
  std::vector<CursorShape> cursorShapes;
  std::vector<MessageBoxCall> messageBoxes;
  std::string title;
  bool hasWindow = false;
  // The window shows a frame the cursor can be drawn over.
  bool framePresented = false;
  bool shown = false;
  bool active = false;
  bool minimised = false;
  bool mouseCaptured = false;
  bool outputLost = false;
  Point windowPosition;
  Rect workArea{0, 0, 1920, 1080};
  int32_t refreshRate = 60;

  mutable std::mutex sharedLock;
  std::optional<Point> cursorInClient;
  Rect presentRect;
};

}  // namespace Quor::Platform
