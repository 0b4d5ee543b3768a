#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/graphics/Geometry.h"
#include "framework/graphics/DDImage.h"
#include "framework/platform/WindowSystem.h"

namespace Quor {

// The display device: the back buffer every frame is drawn into, its presentation in the window
// (scaled and letterboxed), and the software cursor drawn over it.
//
// The cursor thread calls TrackCursor; everything else runs on the main thread. What both threads
// use (the cursor, the present rectangle, the time of the last present) is guarded by `lock`.
class DDInterface {
 public:
  static constexpr int kResultOk = 0;
  // A cursor that moved while no frame followed within this long after the refresh period is
  // shown at once over the last frame.
  static constexpr uint64_t kCursorCatchUpMs = 5;

  explicit DDInterface(Platform::WindowSystem& windows);

  // Prepares the back buffer of the logical size for the window the window system holds.
  // Returns a display result code (0 success).
  int Init(int32_t logicalWidth, int32_t logicalHeight, bool windowed);
  // Shows the back buffer with the software cursor; false when the output was lost and must be re-created.
  bool Present(uint64_t nowMs);
  // Reads again where the window system shows the back buffer (it changes with the window's size);
  // true when it moved.
  bool RefreshPresentRect();
  // Where the back buffer lands in the window, in the window coordinates of mouse positions.
  Rect GetPresentRect() const;

  // The software cursor's picture; its centre is the point that aims, as the game's cursor pictures
  // are drawn. Returns whether the visible cursor changed. Null clears the software cursor.
  bool SetCursorImage(const MemoryImage* image);
  // The cursor thread's report of the mouse, in window coordinates. A move is drawn with the next
  // frame, or at once (ShowMovedCursor) when no frame came for a refresh period and a little more.
  void TrackCursor(Point window, uint64_t nowMs);
  // True when the cursor moved since it was last shown.
  bool CursorMoved() const;
  // Shows the cursor over the last frame when the cursor thread found it overdue; false when nothing was due.
  bool ShowMovedCursor();
  void Set3D(bool flag) { (void)flag; }
  bool Is3D() const { return is3D; }
  void SetAlphaDisabled(bool flag) { alphaDisabled = flag; }

  DDImage* GetScreenImage() { return screenImage.get(); }
  // Maps a window position into the back buffer (the inverse of the letterbox).
  Point WindowToLogical(Point window) const;
  // Maps a back-buffer position to the window.
  Point LogicalToWindow(Point logical) const;

  bool is3D = false;
  bool alphaDisabled = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t refreshRate = 60;
  int32_t refreshPeriodMs = 16;
  mutable std::mutex lock;
  std::string errorText;

 private:
  // The cursor as the window system draws it; null when there is none to draw. Call under the lock.
  const Platform::CursorOverlay* CursorOverlayLocked(Platform::CursorOverlay& overlay) const;
  Point WindowToLogicalLocked(Point window) const;

  Platform::WindowSystem& windowSystem;
  std::unique_ptr<DDImage> screenImage;
  Rect presentRect;
  uint64_t lastPresentMs = 0;
  const MemoryImage* cursorImage = nullptr;
  Point cursor;
  std::atomic<bool> cursorMoved{false};
  std::atomic<bool> cursorOverdue{false};
};

}  // namespace Quor
