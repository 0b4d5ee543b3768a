/*
 * Shows the cursor for a CursorShape through SDL, creating each SDL cursor on its first request
 * and caching it in a per-shape slot freed by SDL_FreeCursor. Show turns Hidden into hiding the
 * cursor; for any other shape it creates the cursor if needed, sets it and shows it. The two hands
 * come from the monochrome art converted to SDL's mask format, the rest are SDL system cursors,
 * and unlisted shapes become the arrow.
 */
#include "framework/platform/detail/SdlCursorSet.h"

#include <SDL_events.h>
#include <SDL_mouse.h>

#include "framework/platform/detail/CursorArt.h"

namespace Quor::Platform {

namespace {

// SDL's two bits per pixel are not the classic masks: its mask bit is the inverse of AND, and its
// data bit is set for black and for inverted pixels.
SDL_Cursor* CreateMonochromeCursor(const MonochromeCursor& art) {
  // Per bit, mask = NOT AND and data = NOT (AND XOR XOR). Transparent (AND 1, XOR 0) gives mask 0,
  // data 0; black (0, 0) gives 1, 1; white (0, 1) gives mask 1, data 0.
  std::array<uint8_t, kCursorMaskBytes> data{};
  std::array<uint8_t, kCursorMaskBytes> mask{};
  for (size_t i = 0; i < kCursorMaskBytes; ++i) {
    mask[i] = static_cast<uint8_t>(~art.andMask[i]);
    data[i] = static_cast<uint8_t>(~(art.andMask[i] ^ art.xorMask[i]));
  }
  return SDL_CreateCursor(data.data(), mask.data(), kCursorSide, kCursorSide, art.hotX, art.hotY);
}

// Hidden only lands on the arrow here; Show itself handles Hidden before calling this.
SDL_Cursor* CreateCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hand:
      return CreateMonochromeCursor(PointingHandCursor());
    case CursorShape::DragHand:
      return CreateMonochromeCursor(GrabbingHandCursor());
    case CursorShape::TextBeam:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    case CursorShape::NotAllowed:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
    case CursorShape::Move:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    case CursorShape::SizeNESW:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW);
    case CursorShape::SizeNS:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    case CursorShape::SizeNWSE:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
    case CursorShape::SizeWE:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    case CursorShape::Wait:
      return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    case CursorShape::Arrow:
    case CursorShape::Hidden:
      break;
  }
  return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

}  // namespace

void SdlCursorSet::CursorDeleter::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

SdlCursorSet::SdlCursorSet() = default;
SdlCursorSet::~SdlCursorSet() = default;

void SdlCursorSet::Show(CursorShape shape) {
  if (shape == CursorShape::Hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  const auto index = static_cast<size_t>(shape);
  // Keeps a value outside the enumeration from indexing past the array.
  if (index >= kShapeCount) return;
  auto& cursor = cursors[index];
  // A failed creation leaves the slot empty, so it is retried on that shape's next Show, and SDL's
  // default cursor is used meanwhile.
  if (!cursor) cursor.reset(CreateCursor(shape));
  SDL_SetCursor(cursor ? cursor.get() : SDL_GetDefaultCursor());
  // Needed after an earlier Hidden request switched the cursor off.
  SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace Quor::Platform
