// TGA: only the one variant the game's tools write, uncompressed 32-bit pixels stored top row first.

#include "framework/files/ImageDecoders.h"
#include "framework/files/detail/ByteCursor.h"

namespace Quor {

namespace {

// Image type 2 is the TGA code for uncompressed true-colour pixels.
constexpr uint8_t kUncompressedTrueColour = 2;
constexpr uint8_t kBitsPerPixel = 32;
// Eight alpha bits (low nibble) and the top-left origin (bit 5).
constexpr uint8_t kAlphaTopLeftDescriptor = 0x28;

// The fields in their stored order and widths, 18 bytes in all, read one after another by the
// cursor.
struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  uint8_t imageType = 0;
  uint16_t colourMapOrigin = 0;
  uint16_t colourMapLength = 0;
  uint8_t colourMapDepth = 0;
  uint16_t xOrigin = 0;
  uint16_t yOrigin = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bitsPerPixel = 0;
  uint8_t descriptor = 0;
};

bool ReadHeader(detail::ByteCursor& cursor, TgaHeader& header) {
  // Evaluation stops at the first field the data is too short for.
  return cursor.ReadByte(header.idLength) && cursor.ReadByte(header.colourMapType) &&
         cursor.ReadByte(header.imageType) && cursor.ReadUint16(header.colourMapOrigin) &&
         cursor.ReadUint16(header.colourMapLength) && cursor.ReadByte(header.colourMapDepth) &&
         cursor.ReadUint16(header.xOrigin) && cursor.ReadUint16(header.yOrigin) &&
         cursor.ReadUint16(header.width) && cursor.ReadUint16(header.height) &&
         cursor.ReadByte(header.bitsPerPixel) && cursor.ReadByte(header.descriptor);
}

// Empty when the header describes the supported variant, else the reason it is not.
std::string WhatIsUnsupported(const TgaHeader& header) {
  if (header.imageType != kUncompressedTrueColour) {
    return "image type " + std::to_string(header.imageType) + " is not uncompressed true colour";
  }
  // Requires exactly 0x28, so a bottom-left file (descriptor 0x08), or one without 8 alpha bits,
  // is refused rather than read.
  if (header.bitsPerPixel != kBitsPerPixel || header.descriptor != kAlphaTopLeftDescriptor) {
    return std::to_string(header.bitsPerPixel) + " bits per pixel with descriptor " +
           std::to_string(header.descriptor) + " (only 32 bits, top-left origin, 8 alpha bits are read)";
  }
  // The pixels are taken to follow the header directly, so anything stored between would shift them.
  if (header.idLength != 0 || header.colourMapType != 0)
    return "an ID field or colour map precedes the pixels";
  // The sides come from 16-bit fields, so the size limit is what keeps large pictures out.
  if (!IsAcceptedImageSize(header.width, header.height)) {
    return "a size of " + std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels";
  }
  return {};
}

}  // namespace

std::unique_ptr<DecodedImage> DecodeTga(std::span<const uint8_t> file, std::string& whyNot) {
  detail::ByteCursor cursor(file);
  TgaHeader header;
  if (!ReadHeader(cursor, header)) {
    whyNot = "TGA: the file is shorter than its 18-byte header";
    return nullptr;
  }
  if (const std::string unsupported = WhatIsUnsupported(header); !unsupported.empty()) {
    whyNot = "TGA: unsupported: " + unsupported;
    return nullptr;
  }
  auto image = std::make_unique<DecodedImage>();
  image->width = header.width;
  image->height = header.height;
  // Widened before multiplying, because two 16-bit sides multiplied as int could exceed its range.
  const size_t pixelCount = size_t{header.width} * header.height;
  std::span<const uint8_t> stored;
  // Take fails when fewer than width*height*4 bytes remain; nothing reads bytes after the pixels.
  if (!cursor.Take(pixelCount * 4, stored)) {
    whyNot = "TGA: the pixel data is cut short";
    return nullptr;
  }
  image->pixels.resize(pixelCount);
  for (size_t i = 0; i < pixelCount; ++i) {
    const uint8_t* bgra = stored.data() + i * 4;
    // Stored bytes are B, G, R, A: 0x10 0x20 0x30 0xFF becomes the ARGB word 0xFF302010.
    image->pixels[i] = uint32_t{bgra[3]} << 24 | uint32_t{bgra[2]} << 16 | uint32_t{bgra[1]} << 8 | bgra[0];
  }
  return image;
}

}  // namespace Quor
