#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quor::Platform {

inline constexpr int32_t kCursorSide = 32;
inline constexpr size_t kCursorMaskBytes = kCursorSide * kCursorSide / 8;

// A two-colour cursor in the classic mask form: one AND bit and one XOR bit per pixel, rows top
// first, the leftmost pixel in the most significant bit. AND 1 with XOR 0 leaves the screen as it is;
// AND 0 paints black (XOR 0) or white (XOR 1).
struct MonochromeCursor {
  std::array<uint8_t, kCursorMaskBytes> andMask{};
  std::array<uint8_t, kCursorMaskBytes> xorMask{};
  int32_t hotX = 0;
  int32_t hotY = 0;
};

// The hand pointing at something clickable; the hot spot is the fingertip (11,4).
const MonochromeCursor& PointingHandCursor();
// The closed hand shown while dragging; the hot spot is the middle of the fist (15,10).
const MonochromeCursor& GrabbingHandCursor();

}  // namespace Quor::Platform
