/*
 * Checks the four image decoders against damaged input. A table of hand-made faults pairs each
 * damaged file with the decoder that must refuse it and a phrase its reason must contain. The
 * helpers that build these files cut or overwrite bytes, or give a PNG or GIF a false size, and
 * they rely on the exact byte layout the test encoders write. A seeded random pass then damages
 * valid files of every format and variant and hands each result to every decoder. Each decoder
 * must either refuse with a reason or return an image of accepted size whose pixel count matches.
 */
#include <gtest/gtest.h>

#include <random>

#include "framework/files/ImageDecoders.h"
#include "tests/framework/files/ImageTestFiles.h"

namespace Quor {
namespace {

using Testing::FileBytes;
using Decoder = decltype(&DecodePng);

// Name and decoder for each format, so the random test can feed every damaged file to every
// decoder and say which one answered; all four share one signature, so one function-pointer type
// serves.
constexpr struct {
  const char* name;
  Decoder decode;
} kDecoders[] = {{"TGA", DecodeTga}, {"GIF", DecodeGif}, {"PNG", DecodePng}, {"JPEG", DecodeJpeg}};

std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Four 8-bit fields per pixel, row-major. For 16x12 the top field runs 0..239 (15*255/16),
      // the next 0..220 and the third 0..135, so no field spills into its neighbour; the low field
      // stays 0x40.
      pixels.push_back(static_cast<uint32_t>((x * 255 / width) << 24 | (y * 20) << 16 | (x * 9) << 8 | 0x40));
    }
  }
  return pixels;
}

// 16x12 over a five-colour table, padded to eight entries.
Testing::GifPicture SmallGif(bool interlaced) {
  Testing::GifPicture picture;
  picture.width = 16;
  picture.height = 12;
  picture.globalColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  picture.transparentIndex = 4;
  picture.interlaced = interlaced;
  picture.withExtensions = true;
  // i / 7 % 5 gives runs of seven pixels per colour, cycling through all five, so the transparent
  // index 4 is used too.
  for (int i = 0; i < 16 * 12; ++i) picture.indices.push_back(static_cast<uint8_t>(i / 7 % 5));
  return picture;
}

// One valid file per format and variant, the starting points for damage.
std::vector<FileBytes> ValidFiles() {
  // Both PNGs and both JPEGs share this gradient; the second of each pair differs only in the
  // options passed to its encoder.
  const std::vector<uint32_t> pixels = Gradient(16, 12);
  return {
      Testing::EncodeTga(pixels, 16, 12),
      Testing::EncodeGif(SmallGif(false)),
      Testing::EncodeGif(SmallGif(true)),
      Testing::EncodePng(pixels, 16, 12),
      Testing::EncodePng(pixels, 16, 12, {PNG_COLOR_TYPE_PALETTE, 8, true}),
      Testing::EncodeJpeg(pixels, 16, 12),
      Testing::EncodeJpeg(pixels, 16, 12, true),
  };
}

FileBytes Prefix(const FileBytes& bytes, size_t length) {
  // The length is clamped to the file size, so asking for more than the file holds yields the
  // whole file rather than a read past its end.
  return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(std::min(length, bytes.size()))};
}

FileBytes WithByte(FileBytes bytes, size_t at, uint8_t value) {
  // at() throws std::out_of_range for an offset past the end, so a layout offset that no longer
  // fits is reported instead of writing out of bounds.
  bytes.at(at) = value;
  return bytes;
}

uint32_t Crc32(const uint8_t* data, size_t length) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    // Bitwise CRC-32 with the reflected polynomial 0xEDB88320, an all-ones start and a final
    // inversion, as PNG chunks use. 0 - (crc & 1) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is XORed in only then.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A PNG whose header claims another size, with the header's checksum made right again so that only
// the size is wrong.
FileBytes PngClaimingSize(uint32_t width, uint32_t height) {
  FileBytes png = Testing::EncodePng(Gradient(4, 4), 4, 4);
  // Signature (8), length (4), "IHDR" (4), then width and height, big-endian.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  // The CRC covers the chunk type and the 13 data bytes, 17 bytes from offset 12, and sits right
  // after the data at 16 + 13 = 29.
  const uint32_t crc = Crc32(png.data() + 12, 4 + 13);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

// A GIF with nothing between its colour table and its image: header (6), screen (7), table (24), then
// the image separator at 37, its position, size at 42, flags at 46, LZW code size at 47, the first data
// sub-block's length at 48 and its first byte at 49.
FileBytes PlainGif() {
  Testing::GifPicture picture = SmallGif(false);
  // Extensions and transparency are off so that the image separator follows the colour table
  // directly and the offsets above hold.
  picture.withExtensions = false;
  picture.transparentIndex = -1;
  return Testing::EncodeGif(picture);
}

// A plain GIF whose image descriptor claims another size (screen descriptor left alone).
FileBytes GifClaimingSize(uint16_t width, uint16_t height) {
  FileBytes gif = PlainGif();
  // 37 for the separator, plus 1, plus 4 for the left and top position, puts the width at 42; GIF
  // stores these fields low byte first.
  const size_t at = 42;
  gif[at] = static_cast<uint8_t>(width);
  gif[at + 1] = static_cast<uint8_t>(width >> 8);
  gif[at + 2] = static_cast<uint8_t>(height);
  gif[at + 3] = static_cast<uint8_t>(height >> 8);
  return gif;
}

FileBytes CmykJpeg() {
  // Writes a legal 8x8 four-component CMYK JPEG into memory with libjpeg, a file the decoder must
  // still refuse.
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = 8;
  jpeg.image_height = 8;
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_CMYK;
  // jpeg_set_defaults reads in_color_space, so the colour space and component count are set before
  // it.
  jpeg_set_defaults(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row(8 * 4, 0x80);
  for (int y = 0; y < 8; ++y) {
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&jpeg, &rowPointer, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  FileBytes out(buffer, buffer + size);
  // jpeg_mem_dest allocates the output with malloc and leaves it to the caller, so it is freed
  // only after the bytes are copied.
  std::free(buffer);
  return out;
}

TEST(MalformedImagesTest, DamagedFilesAreRefusedWithAReason) {
  const std::vector<uint32_t> pixels = Gradient(16, 12);
  const FileBytes tga = Testing::EncodeTga(pixels, 16, 12);
  const FileBytes gif = Testing::EncodeGif(SmallGif(false));
  // In gif, byte 37 starts an extension block, so a cut at 45 lands inside it, while in plainGif
  // the same cut lands inside the image descriptor (37 to 46); overwriting byte 37 with 0x99 gives
  // the unknown block 153.
  const FileBytes plainGif = PlainGif();
  // In png, byte 30 lies in the IHDR checksum (29 to 32), and dropping the last 12 bytes removes
  // exactly the data-less IEND chunk: length, type and CRC.
  const FileBytes png = Testing::EncodePng(pixels, 16, 12);
  const FileBytes jpeg = Testing::EncodeJpeg(pixels, 16, 12);
  // Each reason is matched as a substring, so a case expecting just "PNG: " or "JPEG: " pins only
  // the decoder's prefix.
  const struct {
    const char* what;
    Decoder decode;
    FileBytes file;
    const char* reason;
  } cases[] = {
      {"empty TGA", DecodeTga, {}, "TGA: the file is shorter than its 18-byte header"},
      {"TGA header cut", DecodeTga, Prefix(tga, 17), "TGA: the file is shorter than its 18-byte header"},
      {"TGA pixels cut", DecodeTga, Prefix(tga, tga.size() - 1), "TGA: the pixel data is cut short"},
      {"TGA without pixels", DecodeTga, Testing::EncodeTga({}, 0, 5), "unsupported: a size of 0x5 pixels"},
      {"TGA too wide", DecodeTga, Testing::EncodeTga({}, 20000, 1), "unsupported: a size of 20000x1 pixels"},
      {"PNG bytes as TGA", DecodeTga, png, "TGA: unsupported"},
      {"empty GIF", DecodeGif, {}, "GIF: the file is shorter than its signature"},
      {"GIF signature", DecodeGif, WithByte(gif, 4, '8'), "GIF: no GIF87 or GIF89 signature"},
      {"GIF screen cut", DecodeGif, Prefix(gif, 10), "GIF: the screen descriptor is cut short"},
      {"GIF colour table cut", DecodeGif, Prefix(gif, 20), "GIF: the global colour table is cut short"},
      {"GIF before image", DecodeGif, Prefix(gif, 37), "GIF: the file ends before its first image"},
      {"GIF extension cut", DecodeGif, Prefix(gif, 45), "GIF: an extension block is cut short"},
      {"GIF descriptor cut", DecodeGif, Prefix(plainGif, 45), "GIF: the image descriptor is cut short"},
      {"GIF data cut", DecodeGif, Prefix(gif, gif.size() - 10), "GIF: the image data is cut short"},
      {"GIF unknown block", DecodeGif, WithByte(gif, 37, 0x99), "GIF: unknown block 153"},
      {"GIF empty image", DecodeGif, GifClaimingSize(0, 12), "GIF: unsupported image size 0x12"},
      {"GIF huge image", DecodeGif, GifClaimingSize(5000, 5000), "GIF: unsupported image size 5000x5000"},
      {"GIF taller image", DecodeGif, GifClaimingSize(16, 13), "GIF: the image data ends before the picture"},
      {"GIF code size", DecodeGif, WithByte(plainGif, 47, 12), "GIF: unsupported LZW code size 12"},
      {"GIF undefined code", DecodeGif, WithByte(plainGif, 49, 0xFF),
       "GIF: the image data holds an undefined code"},
      {"empty PNG", DecodePng, {}, "PNG: no PNG signature"},
      {"JPEG as PNG", DecodePng, jpeg, "PNG: no PNG signature"},
      {"PNG header checksum", DecodePng, WithByte(png, 30, png[30] ^ 1), "PNG: IHDR: CRC error"},
      {"PNG cut", DecodePng, Prefix(png, png.size() / 2), "PNG: the file is cut short"},
      {"PNG without end chunk", DecodePng, Prefix(png, png.size() - 12), "PNG: the file is cut short"},
      {"PNG too large", DecodePng, PngClaimingSize(4097, 4097), "PNG: the picture is larger than any"},
      {"PNG too wide", DecodePng, PngClaimingSize(20000, 1), "PNG: "},
      {"empty JPEG", DecodeJpeg, {}, "JPEG: "},
      {"PNG as JPEG", DecodeJpeg, png, "JPEG: Not a JPEG file"},
      {"JPEG header cut", DecodeJpeg, Prefix(jpeg, 30), "JPEG: Premature end of JPEG file"},
      {"JPEG data cut", DecodeJpeg, Prefix(jpeg, jpeg.size() - 40), "JPEG: Premature end of JPEG file"},
      {"CMYK JPEG", DecodeJpeg, CmykJpeg(), "JPEG: only greyscale and colour pictures are read, not CMYK"},
  };
  for (const auto& test : cases) {
    std::string whyNot;
    // A refusal must return null and leave a reason holding the expected phrase; on failure the
    // case name and the actual reason are printed.
    EXPECT_EQ(test.decode(test.file, whyNot), nullptr) << test.what;
    EXPECT_NE(whyNot.find(test.reason), std::string::npos) << test.what << ": " << whyNot;
  }
}

// Seeded damage of every kind (flipped bits, overwritten bytes, cut-off and inserted runs) to every
// format, each result fed to every decoder: none may crash, and what they return must be consistent.
TEST(MalformedImagesTest, RandomDamageNeverCrashesAnyReader) {
  const std::vector<FileBytes> valid = ValidFiles();
  // Fixed seed: every run applies the same damage, so a failing round can be replayed by its
  // number.
  std::mt19937 random(20261213);
  // Returns 0 for a limit of 0 instead of dividing by zero.
  const auto below = [&](size_t limit) { return limit == 0 ? size_t{0} : random() % limit; };
  int decoded = 0;
  for (int round = 0; round < 400; ++round) {
    FileBytes file = valid[below(valid.size())];
    const size_t damages = 1 + below(4);
    // Stops once a cut empties the file, since every kind of damage below indexes into it.
    for (size_t d = 0; d < damages && !file.empty(); ++d) {
      switch (below(5)) {
        case 0:
          file[below(file.size())] ^= static_cast<uint8_t>(1u << below(8));
          break;
        case 1:
          file[below(file.size())] = static_cast<uint8_t>(below(2) == 0 ? 0xFF : random());
          break;
        case 2:
          // Keeps a strict prefix, anything from empty to one byte short.
          file.resize(below(file.size()));
          break;
        case 3: {
          // One to 16 copies of one random byte, inserted before a random position.
          const FileBytes noise(1 + below(16), static_cast<uint8_t>(random()));
          file.insert(file.begin() + static_cast<ptrdiff_t>(below(file.size())), noise.begin(), noise.end());
          break;
        }
        default: {
          // Header fields live in the first bytes: damage them more often.
          file[below(std::min<size_t>(file.size(), 40))] = static_cast<uint8_t>(random());
        }
      }
    }
    for (const auto& decoder : kDecoders) {
      std::string whyNot;
      const std::unique_ptr<DecodedImage> image = decoder.decode(file, whyNot);
      // Refusing is allowed, but only with a reason.
      if (image == nullptr) {
        EXPECT_FALSE(whyNot.empty()) << decoder.name << ", round " << round;
        continue;
      }
      ++decoded;
      // Sizes are widened to size_t before multiplying, so a large accepted size cannot wrap the
      // pixel count check.
      EXPECT_TRUE(IsAcceptedImageSize(image->width, image->height)) << decoder.name << ", round " << round;
      EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
          << decoder.name << ", round " << round;
    }
  }
  // Light damage (a flipped bit in a pixel) still decodes, so both outcomes were exercised.
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace Quor
