/*
 * The scripting methods fill queues that the overrides consume in order. CreateMainWindow takes
 * the queued results, ShowMessageBox takes the queued answers, and PumpMessages delivers the
 * pushed messages. Present and PresentCursor record the frame and the cursor, and they fail while
 * there is no window or while output is lost. Only the cursor position and the present rect are
 * read under sharedLock; every other field is accessed without a lock.
 */
#include "framework/platform/FakeWindowSystem.h"

namespace Quor::Platform {

void FakeWindowSystem::QueueCreateResult(int result, const std::string& errorText) {
  createResults.push_back(CreateResult{result, errorText});
}

void FakeWindowSystem::QueueMessageBoxAnswer(MessageBoxAnswer answer) { messageBoxAnswers.push_back(answer); }

void FakeWindowSystem::PushMessage(const WindowMessage& message) { pendingMessages.push_back(message); }

void FakeWindowSystem::SetCursorInClient(std::optional<Point> position) {
  const std::lock_guard guard(sharedLock);
  cursorInClient = position;
}

void FakeWindowSystem::SetActive(bool isActive) { active = isActive; }

void FakeWindowSystem::SetMinimised(bool isMinimised) { minimised = isMinimised; }

void FakeWindowSystem::SetWindowPosition(Point position) { windowPosition = position; }

void FakeWindowSystem::SetWorkArea(const Rect& area) { workArea = area; }

void FakeWindowSystem::SetRefreshRate(int32_t hz) { refreshRate = hz; }

void FakeWindowSystem::SetPresentRect(const Rect& rect) {
  const std::lock_guard guard(sharedLock);
  presentRect = rect;
}

void FakeWindowSystem::SetOutputLost(bool lost) { outputLost = lost; }

int FakeWindowSystem::CreateMainWindow(const WindowSpec& windowSpec, std::string& errorText) {
  // Any earlier window is dropped first, so a scripted failure leaves no window. The spec is
  // recorded even when creation fails.
  DestroyMainWindow();
  createdWindows.push_back(windowSpec);
  if (!createResults.empty()) {
    const CreateResult scripted = createResults.front();
    createResults.pop_front();
    if (scripted.result != kDisplayOk) {
      errorText = scripted.errorText;
      return scripted.result;
    }
  }
  hasWindow = true;
  // Clearing framePresented makes PresentCursor fail until the first Present to the new window.
  framePresented = false;
  outputLost = false;
  // A window that is not windowed sits at the origin.
  windowPosition = windowSpec.windowed ? Point{windowSpec.x, windowSpec.y} : Point{};
  // The lock covers only presentRect, the value another thread may read.
  const std::lock_guard guard(sharedLock);
  presentRect = Rect{0, 0, windowSpec.logicalWidth, windowSpec.logicalHeight};
  return kDisplayOk;
}

void FakeWindowSystem::DestroyMainWindow() {
  hasWindow = false;
  shown = false;
}

void FakeWindowSystem::ShowMainWindow(bool activate) {
  if (!hasWindow) return;
  shown = true;
  if (activate) {
    active = true;
    minimised = false;
  }
}

void FakeWindowSystem::PumpMessages(const std::function<void(const WindowMessage&)>& sink) {
  std::deque<WindowMessage> delivering;
  // Swapping first means that messages pushed by the sink during delivery wait for the next pump.
  delivering.swap(pendingMessages);
  for (const WindowMessage& message : delivering) sink(message);
}

std::optional<Point> FakeWindowSystem::GetCursorInClient() const {
  const std::lock_guard guard(sharedLock);
  return cursorInClient;
}

MessageBoxAnswer FakeWindowSystem::ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                                                  MessageBoxKind kind) {
  messageBoxes.push_back(MessageBoxCall{textUtf8, captionUtf8, kind});
  // Once the queue is empty, an Ok box answers Ok and any other kind answers Yes.
  if (messageBoxAnswers.empty())
    return kind == MessageBoxKind::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::Yes;
  const MessageBoxAnswer answer = messageBoxAnswers.front();
  messageBoxAnswers.pop_front();
  return answer;
}

bool FakeWindowSystem::Present(const uint32_t* argb, int32_t width, int32_t height,
                               const CursorOverlay* cursor) {
  if (!hasWindow || outputLost) return false;
  ++presentCount;
  framePresented = true;
  // Null pixels or a non-positive size leave an empty frame that still counts as presented. A
  // frame of 4 by 3 copies 12 words.
  lastFrame = PresentedFrame{};
  if (argb != nullptr && width > 0 && height > 0) {
    lastFrame.argb.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
    lastFrame.width = width;
    lastFrame.height = height;
  }
  lastFrame.cursor = cursor ? std::optional<CursorOverlay>(*cursor) : std::nullopt;
  // A null cursor clears the shown cursor.
  shownCursor = lastFrame.cursor;
  return true;
}

bool FakeWindowSystem::PresentCursor(const CursorOverlay* cursor) {
  // A cursor can only be drawn over a frame already presented to this window.
  if (!hasWindow || outputLost || !framePresented) return false;
  ++cursorPresentCount;
  shownCursor = cursor ? std::optional<CursorOverlay>(*cursor) : std::nullopt;
  return true;
}

Rect FakeWindowSystem::GetPresentRect() const {
  const std::lock_guard guard(sharedLock);
  return presentRect;
}

}  // namespace Quor::Platform
