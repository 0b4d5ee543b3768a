/*
 * Turns two hand cursors, drawn as 32-row text pictures, into the AND/XOR bit masks of
 * MonochromeCursor, all at compile time. Static assertions check each picture's rows before
 * ToMasks reads them by index, so a mis-drawn picture fails the build. ToMasks packs each picture
 * into two constexpr constants, and the two accessors return references to them, so nothing is
 * computed at run time.
 */
#include "framework/platform/detail/CursorArt.h"

#include <string_view>

namespace Quor::Platform {

namespace {

// The cursors are drawn here as pictures, which are far easier to edit than bit masks:
// '.' transparent, 'X' black outline, 'o' white fill.
using Picture = std::array<std::string_view, kCursorSide>;

// clang-format off
constexpr Picture kPointingHand = {
    "................................",
    "................................",
    "................................",
    "................................",
    "...........XX...................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooXXX................",
    "..........XooXooXXX.............",
    "..........XooXooXooXX...........",
    "..........XooXooXooXoX..........",
    ".......XX.XooXooXooXooX.........",
    "......XooXXooooooooooooX........",
    "......XoooXooooooooooooX........",
    ".......XooXooooooooooooX........",
    "........XoooooooooooooX.........",
    "........XoooooooooooooX.........",
    ".........XooooooooooooX.........",
    ".........XoooooooooooX..........",
    "..........XooooooooooX..........",
    "..........XooooooooooX..........",
    "...........XooooooooX...........",
    "...........XooooooooX...........",
    "...........XXXXXXXXXX...........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

constexpr Picture kGrabbingHand = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...........XX.XX.XX.............",
    "..........XooXooXooXXX..........",
    "..........XooXooXooXooX.........",
    ".......XX.XooXooXooXooX.........",
    "......XooXXooooooooooooX........",
    "......XoooXooooooooooooX........",
    ".......XooXooooooooooooX........",
    "........XoooooooooooooX.........",
    "........XoooooooooooooX.........",
    ".........XooooooooooooX.........",
    ".........XoooooooooooX..........",
    "..........XooooooooooX..........",
    "..........XooooooooooX..........",
    "...........XooooooooX...........",
    "...........XooooooooX...........",
    "...........XXXXXXXXXX...........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

constexpr bool IsWellFormed(const Picture& picture) {
  // The length is checked as well as the characters, so a short row made only of allowed symbols
  // still fails.
  for (const std::string_view row : picture) {
    // The cast makes the comparison unsigned, since kCursorSide is a signed int32_t and size() is
    // size_t.
    if (row.size() != static_cast<size_t>(kCursorSide) ||
        row.find_first_not_of(".Xo") != std::string_view::npos)
      return false;
  }
  return true;
}

// ToMasks indexes every row up to x = 31 without bounds checks, so these assertions keep a badly
// drawn row from being read past its end.
static_assert(IsWellFormed(kPointingHand),
              "Every row of the pointing hand must be 32 pixels of '.', 'X' or 'o'.");
static_assert(IsWellFormed(kGrabbingHand),
              "Every row of the grabbing hand must be 32 pixels of '.', 'X' or 'o'.");

// Walks the 1024 pixels in row-major order, and pixel (x, y) is bit y*32+x of each 128-byte mask.
// For example, x = 11, y = 4 is bit 139, which lands in byte 17 with the value 0x80 >> 3 = 0x10.
constexpr MonochromeCursor ToMasks(const Picture& picture, int32_t hotX, int32_t hotY) {
  // Both masks start zeroed by their member initialisers, so only set bits are written. 'X' leaves
  // both bits 0, which the header defines as black.
  MonochromeCursor cursor;
  cursor.hotX = hotX;
  cursor.hotY = hotY;
  for (int32_t y = 0; y < kCursorSide; ++y) {
    for (int32_t x = 0; x < kCursorSide; ++x) {
      const size_t byte = static_cast<size_t>(y * kCursorSide + x) / 8;
      const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
      const char pixel = picture[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Transparent sets only the AND bit and white sets only the XOR bit, so no pixel is ever
      // both, and none inverts the screen.
      if (pixel == '.') cursor.andMask[byte] |= bit;
      if (pixel == 'o') cursor.xorMask[byte] |= bit;
    }
  }
  return cursor;
}

// Hot spots are in picture coordinates: (11, 4) is the top outline of the raised finger, and (15,
// 10) is inside the fist.
constexpr MonochromeCursor kPointingHandCursor = ToMasks(kPointingHand, 11, 4);
constexpr MonochromeCursor kGrabbingHandCursor = ToMasks(kGrabbingHand, 15, 10);

}  // namespace

// Both return references to the compile-time constants, which have static storage, so every caller
// shares one copy.
const MonochromeCursor& PointingHandCursor() { return kPointingHandCursor; }
const MonochromeCursor& GrabbingHandCursor() { return kGrabbingHandCursor; }

}  // namespace Quor::Platform
