#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Quor {

// A picture as a decoder hands it over: width x height 32-bit ARGB words (straight alpha), top row first.
struct DecodedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Pictures beyond these are refused before any pixel memory is taken: a few damaged header bytes must
// not claim gigabytes. The game's largest pictures are a few screens wide.
inline constexpr int32_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;

// True when width x height is a picture the decoders accept (both sides positive and within the limits).
constexpr bool IsAcceptedImageSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// Decoders from a whole file in memory. Each returns null on anything it cannot read (wrong signature,
// unsupported variant, damaged or cut-short data) and then says why in `whyNot`. Bad input never
// crashes them and no exception leaves them.

// Uncompressed 32-bit TGA with 8 alpha bits and the top-left origin (descriptor 0x28), no ID field and
// no colour map: the pixels follow the 18-byte header as blue, green, red, alpha bytes.
std::unique_ptr<DecodedImage> DecodeTga(std::span<const uint8_t> file, std::string& whyNot);

// GIF87a and GIF89a: the first image only, at its own size; pixels of the transparent index become 0.
std::unique_ptr<DecodedImage> DecodeGif(std::span<const uint8_t> file, std::string& whyNot);

// Every PNG colour type, expanded to 8 bits per channel with alpha (opaque when the file has none).
std::unique_ptr<DecodedImage> DecodePng(std::span<const uint8_t> file, std::string& whyNot);

// Greyscale and colour JPEG, opaque. A file that ends early is an error, not a grey-filled picture.
std::unique_ptr<DecodedImage> DecodeJpeg(std::span<const uint8_t> file, std::string& whyNot);

}  // namespace Quor
