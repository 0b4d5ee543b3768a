#include "framework/display/DDInterface.h"

#include <algorithm>

namespace Quor {

DDInterface::DDInterface(Platform::WindowSystem& windows) : windowSystem(windows) {}

int DDInterface::Init(int32_t logicalWidth, int32_t logicalHeight, bool windowed) {
  (void)windowed;
  width = logicalWidth;
  height = logicalHeight;
  if (!screenImage || screenImage->width != width || screenImage->height != height) {
    screenImage = std::make_unique<MemoryImage>(width, height);
  }
  // The monitor's rate clamped to what the loop can use; 60 when the desktop does not tell.
  const int32_t reported = windowSystem.GetRefreshRate();
  refreshRate = reported <= 0 ? 60 : std::clamp(reported, 60, 100);
  refreshPeriodMs = 1000 / refreshRate;
  presentRect = windowSystem.GetPresentRect();
  return kResultOk;
}

bool DDInterface::Present() {
  if (!screenImage) return false;
  std::lock_guard<std::mutex> guard(lock);
  Platform::CursorOverlay overlay;
  const Platform::CursorOverlay* cursor = nullptr;
  if (cursorImage != nullptr && cursorImage->GetBits() != nullptr) {
    overlay = Platform::CursorOverlay{cursorImage->GetBits(), cursorImage->width, cursorImage->height, cursorX,
                                      cursorY};
    cursor = &overlay;
  }
  const bool presented = windowSystem.Present(screenImage->GetBits(), width, height, cursor);
  presentRect = windowSystem.GetPresentRect();
  cursorMoved = false;
  return presented;
}

bool DDInterface::SetCursorImage(const MemoryImage* image) {
  std::lock_guard<std::mutex> guard(lock);
  if (image == cursorImage) return false;
  cursorImage = image;
  return true;
}

void DDInterface::MoveCursor(int32_t newX, int32_t newY) {
  std::lock_guard<std::mutex> guard(lock);
  if (newX == cursorX && newY == cursorY) return;
  cursorX = newX;
  cursorY = newY;
  cursorMoved = cursorImage != nullptr;
}

bool DDInterface::CursorMoved() const { return cursorMoved; }

Point DDInterface::WindowToLogical(Point window) const {
  if (presentRect.width <= 0 || presentRect.height <= 0) return window;
  return Point{(window.x - presentRect.x) * width / presentRect.width,
               (window.y - presentRect.y) * height / presentRect.height};
}

Point DDInterface::LogicalToWindow(Point logical) const {
  if (width <= 0 || height <= 0) return logical;
  // Round to the window pixel whose mapping comes back to the same logical pixel.
  return Point{presentRect.x + (logical.x * presentRect.width + width - 1) / width,
               presentRect.y + (logical.y * presentRect.height + height - 1) / height};
}

}  // namespace Quor
