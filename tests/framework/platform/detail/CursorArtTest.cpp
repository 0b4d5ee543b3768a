/*
 * Checks the built-in monochrome cursor pictures by decoding their AND and XOR masks at chosen
 * pixels and comparing hot spots.
 */
#include <gtest/gtest.h>

#include "framework/platform/detail/CursorArt.h"

namespace Quor::Platform {
namespace {

enum class Pixel { Transparent, Black, White, Inverted };

// Each mask holds one bit per pixel, row by row, with the most significant bit first; x = 11 gives
// bit 0x80 >> 3 = 0x10. The x % 8 indexing assumes kCursorSide is a multiple of 8. AND set with
// XOR set inverts the screen, AND set alone leaves the screen untouched, and AND clear shows the
// XOR bit as white or black.
Pixel PixelAt(const MonochromeCursor& cursor, int32_t x, int32_t y) {
  const size_t byte = static_cast<size_t>(y * kCursorSide + x) / 8;
  const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
  const bool andBit = (cursor.andMask[byte] & bit) != 0;
  const bool xorBit = (cursor.xorMask[byte] & bit) != 0;
  if (andBit) return xorBit ? Pixel::Inverted : Pixel::Transparent;
  return xorBit ? Pixel::White : Pixel::Black;
}

TEST(CursorArtTest, PointingHandMasksEncodeThePicture) {
  const MonochromeCursor& hand = PointingHandCursor();
  EXPECT_EQ(hand.hotX, 11);
  EXPECT_EQ(hand.hotY, 4);
  EXPECT_EQ(PixelAt(hand, 0, 0), Pixel::Transparent);
  // The fingertip: black outline on top, white inside, transparent beside it.
  EXPECT_EQ(PixelAt(hand, 11, 4), Pixel::Black);
  EXPECT_EQ(PixelAt(hand, 12, 4), Pixel::Black);
  EXPECT_EQ(PixelAt(hand, 11, 5), Pixel::White);
  EXPECT_EQ(PixelAt(hand, 13, 4), Pixel::Transparent);
}

TEST(CursorArtTest, GrabbingHandHotSpotLiesOnTheFist) {
  const MonochromeCursor& fist = GrabbingHandCursor();
  EXPECT_EQ(fist.hotX, 15);
  EXPECT_EQ(fist.hotY, 10);
  EXPECT_EQ(PixelAt(fist, fist.hotX, fist.hotY), Pixel::White);
}

}  // namespace
}  // namespace Quor::Platform
