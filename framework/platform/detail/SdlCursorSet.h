#pragma once

#include <array>
#include <memory>

#include "framework/platform/WindowSystem.h"

// Declared by SDL; only the implementation sees its members.
struct SDL_Cursor;

namespace Quor::Platform {

// The mouse cursors the window shows: the desktop's stock shapes and the game's own two hands,
// each made on first use and kept until the set is destroyed (SDL's video must still be running then).
class SdlCursorSet {
 public:
  SdlCursorSet();
  ~SdlCursorSet();
  SdlCursorSet(const SdlCursorSet&) = delete;
  SdlCursorSet& operator=(const SdlCursorSet&) = delete;

  // Shapes the desktop cannot make fall back to its default cursor.
  void Show(CursorShape shape);

 private:
  struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const;
  };
  static constexpr size_t kShapeCount = static_cast<size_t>(CursorShape::Hidden) + 1;

  std::array<std::unique_ptr<SDL_Cursor, CursorDeleter>, kShapeCount> cursors;
};

}  // namespace Quor::Platform
