/*
 * Shows the back buffer through the window system and keeps the state that main-thread presents
 * and cursor-thread reports share under `lock`: the letterbox rectangle, the refresh period and
 * the software cursor. A present draws the cursor with the frame and clears both cursor flags. A
 * move that no frame followed in time is drawn alone by ShowMovedCursor.
 */
#include "framework/display/DDInterface.h"

#include <algorithm>

namespace Quor {

DDInterface::DDInterface(Platform::WindowSystem& windows) : windowSystem(windows) {}

int DDInterface::Init(int32_t logicalWidth, int32_t logicalHeight, bool windowed) {
  (void)windowed;
  // The back buffer is rebuilt only when the logical size changes, so repeated Init calls at the
  // same size keep the existing image.
  if (!screenImage || screenImage->width != logicalWidth || screenImage->height != logicalHeight) {
    screenImage = std::make_unique<DDImage>(this);
    screenImage->AttachBackBuffer(logicalWidth, logicalHeight);
  }
  // The monitor's rate clamped to what the loop can use; 60 when the desktop does not tell.
  const int32_t reported = windowSystem.GetRefreshRate();
  const std::lock_guard guard(lock);
  width = logicalWidth;
  height = logicalHeight;
  // For example, 144 Hz clamps to 100 and gives a 10 ms period; 75 Hz gives 13 ms, because the
  // integer division drops the remainder.
  refreshRate = reported <= 0 ? 60 : std::clamp(reported, 60, 100);
  refreshPeriodMs = 1000 / refreshRate;
  presentRect = windowSystem.GetPresentRect();
  return kResultOk;
}

const Platform::CursorOverlay* DDInterface::CursorOverlayLocked(Platform::CursorOverlay& overlay) const {
  if (cursorImage == nullptr || cursorImage->GetBits() == nullptr) return nullptr;
  // A 32x32 cursor at logical (100,50) gets the hot spot (16,16) and is drawn from (84,34).
  const Point hotSpot{cursorImage->width / 2, cursorImage->height / 2};
  overlay = Platform::CursorOverlay{cursorImage->GetBits(), cursorImage->width, cursorImage->height,
                                    cursor.x - hotSpot.x,   cursor.y - hotSpot.y,  hotSpot.x,
                                    hotSpot.y};
  return &overlay;
}

bool DDInterface::Present(uint64_t nowMs) {
  if (!screenImage) return false;
  const std::lock_guard guard(lock);
  Platform::CursorOverlay overlay;
  const bool presented = windowSystem.Present(screenImage->GetBits(), width, height, CursorOverlayLocked(overlay));
  presentRect = windowSystem.GetPresentRect();
  lastPresentMs = nowMs;
  // The frame just shown carries the cursor, so neither flag may stay set, or it would trigger a
  // second, cursor-only present.
  cursorMoved = false;
  cursorOverdue = false;
  return presented;
}

bool DDInterface::RefreshPresentRect() {
  const Rect current = windowSystem.GetPresentRect();
  const std::lock_guard guard(lock);
  if (current == presentRect) return false;
  presentRect = current;
  return true;
}

Rect DDInterface::GetPresentRect() const {
  const std::lock_guard guard(lock);
  return presentRect;
}

bool DDInterface::SetCursorImage(const MemoryImage* image) {
  const std::lock_guard guard(lock);
  if (image == cursorImage) return false;
  cursorImage = image;
  return true;
}

void DDInterface::TrackCursor(Point window, uint64_t nowMs) {
  const std::lock_guard guard(lock);
  const Point logical = WindowToLogicalLocked(window);
  if (logical != cursor) {
    cursor = logical;
    // Without a cursor picture a move leaves nothing to redraw.
    cursorMoved = cursorImage != nullptr;
  }
  // A frame soon to come takes the cursor along; otherwise it must not wait for one.
  if (cursorMoved && nowMs - lastPresentMs > static_cast<uint64_t>(refreshPeriodMs) + kCursorCatchUpMs) {
    cursorOverdue = true;
  }
}

bool DDInterface::CursorMoved() const { return cursorMoved; }

bool DDInterface::ShowMovedCursor() {
  // The atomic flag is read before locking, so the common case of nothing due costs no lock.
  if (!cursorOverdue) return false;
  const std::lock_guard guard(lock);
  Platform::CursorOverlay overlay;
  windowSystem.PresentCursor(CursorOverlayLocked(overlay));
  cursorMoved = false;
  cursorOverdue = false;
  return true;
}

Point DDInterface::WindowToLogical(Point window) const {
  const std::lock_guard guard(lock);
  return WindowToLogicalLocked(window);
}

Point DDInterface::WindowToLogicalLocked(Point window) const {
  if (presentRect.width <= 0 || presentRect.height <= 0) return window;
  // The division truncates: with presentRect x 80, width 1280 and a 640-wide buffer, window x 82
  // maps to (2*640)/1280 = 1.
  return Point{(window.x - presentRect.x) * width / presentRect.width,
               (window.y - presentRect.y) * height / presentRect.height};
}

Point DDInterface::LogicalToWindow(Point logical) const {
  const std::lock_guard guard(lock);
  if (width <= 0 || height <= 0) return logical;
  // Round to the window pixel whose mapping comes back to the same logical pixel.
  return Point{presentRect.x + (logical.x * presentRect.width + width - 1) / width,
               presentRect.y + (logical.y * presentRect.height + height - 1) / height};
}

}  // namespace Quor
