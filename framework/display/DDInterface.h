#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/graphics/Geometry.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/WindowSystem.h"

namespace Quor {

// The display device: the back buffer every frame is drawn into, its presentation in the window
// (scaled and letterboxed), and the software cursor drawn over it.
class DDInterface {
 public:
  static constexpr int kResultOk = 0;

  explicit DDInterface(Platform::WindowSystem& windows);

  // Prepares the back buffer of the logical size for the window the window system holds.
  // Returns a display result code (0 success).
  int Init(int32_t logicalWidth, int32_t logicalHeight, bool windowed);
  // Shows the back buffer; false when the output was lost and must be re-created.
  bool Present();
  // Returns whether the visible cursor changed. Null clears the software cursor.
  bool SetCursorImage(const MemoryImage* image);
  // Called by the cursor thread; takes effect at the next present.
  void MoveCursor(int32_t cursorX, int32_t cursorY);
  // True when the cursor moved since the last present.
  bool CursorMoved() const;
  void Set3D(bool flag) { (void)flag; }
  bool Is3D() const { return is3D; }
  void SetAlphaDisabled(bool flag) { alphaDisabled = flag; }

  MemoryImage* GetScreenImage() { return screenImage.get(); }
  // Maps a window position into the back buffer (the inverse of the letterbox).
  Point WindowToLogical(Point window) const;
  // Maps a back-buffer position to the window.
  Point LogicalToWindow(Point logical) const;

  bool is3D = false;
  bool alphaDisabled = false;
  int32_t width = 0;
  int32_t height = 0;
  Rect presentRect;
  int32_t refreshRate = 60;
  int32_t refreshPeriodMs = 16;
  std::mutex lock;
  std::string errorText;

 private:
  Platform::WindowSystem& windowSystem;
  std::unique_ptr<MemoryImage> screenImage;
  const MemoryImage* cursorImage = nullptr;
  int32_t cursorX = 0;
  int32_t cursorY = 0;
  std::atomic<bool> cursorMoved{false};
};

}  // namespace Quor
