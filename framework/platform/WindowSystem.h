#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/graphics/Geometry.h"
#include "framework/platform/WindowMessage.h"

namespace Quor::Platform {

// Shapes the system can show as the mouse cursor. Hand and DragHand are the game's own
// 32x32 monochrome cursors (hot spots 11,4 and 15,10); the rest are the desktop's stock shapes.
enum class CursorShape { Arrow, Hand, DragHand, TextBeam, NotAllowed, Move, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait, Hidden };

enum class MessageBoxKind { Ok, YesNo };
enum class MessageBoxAnswer { Ok = 1, Yes = 6, No = 7 };

// Results of creating the window and its display, as the application's start-up expects them.
enum DisplayResult : int {
  kDisplayOk = 0,
  kDisplayFail = 1,
  kDisplayCreateFail = 2,
  kDisplaySurfaceFail = 3,
  kDisplayExclusiveFail = 4,
  kDisplayModeChangeFail = 5,
  kDisplayInvalidColourDepth = 6,
};

struct WindowSpec {
  std::string titleUtf8;
  int32_t logicalWidth = 800;
  int32_t logicalHeight = 600;
  bool windowed = true;
  // Top-left of the client area on the desktop, used in windowed mode.
  int32_t x = 0;
  int32_t y = 0;
};

// The software cursor drawn over a presented frame, in logical (back-buffer) pixels: the picture's
// top-left corner at x, y, and the point inside it that marks the mouse position at hotX, hotY.
struct CursorOverlay {
  const uint32_t* argb = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t hotX = 0;
  int32_t hotY = 0;
};

// The desktop window of the game: its messages, cursor, message boxes and the picture in it.
// Everything the application knows of the window system goes through here.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Creates (or re-creates, after DestroyMainWindow) the main window with its output. Returns a
  // DisplayResult; on failure errorText says why.
  virtual int CreateMainWindow(const WindowSpec& windowSpec, std::string& errorText) = 0;
  virtual void DestroyMainWindow() = 0;
  virtual bool HasMainWindow() const = 0;
  virtual void ShowMainWindow(bool activate) = 0;
  virtual void SetTitle(const std::string& titleUtf8) = 0;
  // The usable desktop area, in desktop coordinates.
  virtual Rect GetWorkArea() const = 0;
  // Top-left of the client area on the desktop.
  virtual Point GetWindowPosition() const = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsMinimised() const = 0;

  // Hands every message waiting in the platform's queue to the sink, in order, without blocking.
  virtual void PumpMessages(const std::function<void(const WindowMessage&)>& sink) = 0;

  virtual void SetMouseCapture(bool captured) = 0;
  // The mouse position in window coordinates, or nothing when the mouse is outside the client area
  // or another window covers it.
  virtual std::optional<Point> GetCursorInClient() const = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;

  virtual MessageBoxAnswer ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                                          MessageBoxKind kind) = 0;

  // Shows the back buffer (argb, width x height) letterboxed in the window, with the optional
  // software cursor on top. False when the output was lost and must be re-created.
  virtual bool Present(const uint32_t* argb, int32_t width, int32_t height, const CursorOverlay* cursor) = 0;
  // Shows the last presented frame again with the software cursor moved (null: without it), for a
  // cursor that moves while no new frame is due. False when there is nothing to show it over.
  virtual bool PresentCursor(const CursorOverlay* cursor) = 0;
  // Where the back buffer lands, in the same window coordinates as mouse messages.
  virtual Rect GetPresentRect() const = 0;
  // The monitor's refresh rate in Hz, 0 when unknown.
  virtual int32_t GetRefreshRate() const = 0;
};

}  // namespace Quor::Platform
