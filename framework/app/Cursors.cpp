// Mouse cursors: the desktop's shapes, or the game's own pictures drawn by the display as a
// software cursor that a separate thread keeps in step with the mouse.

#include <chrono>
#include <mutex>

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Automation.h"
#include "framework/display/DDInterface.h"
#include "framework/graphics/MemoryImage.h"

namespace Quor {

using Platform::CursorShape;

namespace {

constexpr int kCursorImageOnly = 12;

CursorShape ShapeForKind(int32_t kind) {
  static constexpr CursorShape kShapes[] = {
      CursorShape::Arrow,    CursorShape::Hand,   CursorShape::DragHand, CursorShape::TextBeam,
      CursorShape::NotAllowed, CursorShape::Move, CursorShape::SizeNESW, CursorShape::SizeNS,
      CursorShape::SizeNWSE, CursorShape::SizeWE, CursorShape::Wait,     CursorShape::Hidden,
      CursorShape::Hidden,
  };
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kShapes))) return CursorShape::Arrow;
  return kShapes[kind];
}

}  // namespace

void QuorAppBase::SetCursorKind(int32_t kind) {
  cursorKind = kind;
  ApplyCursor();
}

void QuorAppBase::SetCursorImage(int32_t kind, MemoryImage* image) {
  if (kind < 0 || kind >= kCursorKinds) return;
  cursorImages[kind] = image;
  ApplyCursor();
}

void QuorAppBase::SetCustomCursors(bool flag) {
  customCursors = flag;
  ApplyCursor();
}

void QuorAppBase::ApplyCursor() {
  if (!platform.windowSystem || !display) return;
  Platform::WindowSystem& windows = *platform.windowSystem;
  if (!mouseInWindow) {
    if (display->SetCursorImage(nullptr)) forceRedraw = true;
    windows.SetCursorShape(CursorShape::Arrow);
    return;
  }
  MemoryImage* image = (cursorKind >= 0 && cursorKind < kCursorKinds) ? cursorImages[cursorKind] : nullptr;
  if (image != nullptr && (customCursors || cursorKind == kCursorImageOnly)) {
    if (display->SetCursorImage(image)) forceRedraw = true;
    windows.SetCursorShape(CursorShape::Hidden);
    return;
  }
  if (display->SetCursorImage(nullptr)) forceRedraw = true;
  windows.SetCursorShape(ShapeForKind(cursorKind));
}

void QuorAppBase::StartCursorThread() {
  // A headless run has no pointer to follow.
  if (automation->GetOptions().headless || cursorThreadRunning) return;
  cursorThreadRunning = true;
  cursorThread = std::thread([this] { CursorThreadMain(); });
}

void QuorAppBase::CursorThreadMain() {
  // Real time on purpose: this thread must never move a virtual clock.
  while (cursorThreadRunning) {
    FollowCursor();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void QuorAppBase::FollowCursor() {
  // Reading the mouse and reporting it are one step, so that a report read earlier never lands after
  // a later one and puts the cursor back where the mouse was.
  const std::lock_guard guard(followCursorLock);
  const std::optional<Point> cursor = platform.windowSystem->GetCursorInClient();
  if (cursor && display) display->TrackCursor(*cursor, NowMs());
}

void QuorAppBase::ShowMovedCursor() {
  // Never between drawing and presenting a frame, nor on an output that is gone.
  if (display && !drawingNow && !displayLost) display->ShowMovedCursor();
}

void QuorAppBase::StopCursorThread() {
  cursorThreadRunning = false;
  if (cursorThread.joinable()) cursorThread.join();
}

void QuorAppBase::StopThreads() {
  StopCursorThread();
  if (loadingThread.joinable()) loadingThread.join();
}

}  // namespace Quor
