/*
 * Tests the TGA, PNG, JPEG and GIF decoders, each of which takes a file's bytes and returns a
 * DecodedImage of 32-bit ARGB words, or null with a reason. Pictures are built as pixel vectors,
 * encoded by the test-file helpers in the layouts under test, decoded, and compared with what each
 * layout can keep: exactly for TGA, PNG and GIF, and within a small distance for lossy JPEG. The
 * GIF tests add hand-made byte streams and cover transparency, local colour tables, interlace and
 * long code streams.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "framework/files/ImageDecoders.h"
#include "tests/framework/files/ImageTestFiles.h"

namespace Quor {
namespace {

using Testing::FileBytes;

// A picture with every kind of pixel: opaque, fully transparent (still carrying colour), half
// transparent, in a few distinct colours.
std::vector<uint32_t> MixedPixels(int width, int height) {
  // Alpha is the top byte: 0xFF is opaque, 0x80 and 0x40 are partly transparent, and 0x00 is fully
  // transparent while still holding colour 0x123456.
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00123456, 0xFFFFFFFF, 0x40102030};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    // The index (x + 2y) mod 6 shifts each row by two colours, so neighbouring rows differ.
    for (int x = 0; x < width; ++x) pixels.push_back(colours[(x + 2 * y) % 6]);
  }
  return pixels;
}

// Sets alpha to full and keeps the colour, which is how an encoding without alpha is expected to
// come back.
uint32_t Opaque(uint32_t pixel) { return pixel | 0xFF000000; }

// Repeats the low byte into all three colour channels with full alpha. For example, 0x800000FF
// becomes 0xFFFFFFFF and 0xFFFF0000 becomes 0xFF000000.
uint32_t GreyOf(uint32_t pixel) { return 0xFF000000 | (pixel & 0xFF) * 0x010101; }

// Runs any decoder with DecodePng's signature and checks that the reason agrees with the result:
// empty on success, set on failure.
std::unique_ptr<DecodedImage> Decode(decltype(&DecodePng) decoder, const FileBytes& file) {
  std::string whyNot;
  std::unique_ptr<DecodedImage> image = decoder(file, whyNot);
  EXPECT_EQ(image == nullptr, !whyNot.empty()) << whyNot;
  return image;
}

// ---------------------------------------------------------------- TGA

TEST(TgaDecoderTest, ReadsTopDownBgraPixelsAsTheyAre) {
  const std::vector<uint32_t> pixels = MixedPixels(5, 3);
  const std::unique_ptr<DecodedImage> image = Decode(DecodeTga, Testing::EncodeTga(pixels, 5, 3));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  // TGA stored top-down in BGRA gives the same words back, so the pixels return unchanged.
  EXPECT_EQ(image->pixels, pixels);
}

TEST(TgaDecoderTest, RefusesEveryOtherVariant) {
  // Each variant sets only the named fields; the others keep TgaHeaderFields' defaults. In the
  // descriptor byte, 0x20 is the top-left origin bit and the low four bits count alpha bits. So
  // 0x20 alone declares no alpha, and 0x08 declares eight alpha bits with a bottom-left origin.
  const struct {
    const char* what;
    Testing::TgaHeaderFields fields;
  } variants[] = {
      {"24 bits per pixel", {.bitsPerPixel = 24, .descriptor = 0x20}},
      {"bottom-left origin", {.descriptor = 0x08}},
      {"no alpha bits declared", {.descriptor = 0x20}},
      {"run-length compressed", {.imageType = 10}},
      {"an ID field", {.idLength = 4}},
      {"a colour map", {.colourMapType = 1}},
  };
  const std::vector<uint32_t> pixels = MixedPixels(4, 4);
  for (const auto& variant : variants) {
    std::string whyNot;
    EXPECT_EQ(DecodeTga(Testing::EncodeTga(pixels, 4, 4, variant.fields), whyNot), nullptr) << variant.what;
    // The reason for every refusal must contain "unsupported".
    EXPECT_NE(whyNot.find("unsupported"), std::string::npos) << variant.what << ": " << whyNot;
  }
}

// ---------------------------------------------------------------- PNG

TEST(PngDecoderTest, EveryColourTypeBecomesArgbWords) {
  const std::vector<uint32_t> pixels = MixedPixels(7, 5);
  std::vector<uint32_t> opaque;
  std::vector<uint32_t> grey;
  std::vector<uint32_t> greyWithAlpha;
  for (const uint32_t pixel : pixels) {
    opaque.push_back(Opaque(pixel));
    grey.push_back(GreyOf(pixel));
    // Grey with alpha keeps the grey colour together with the pixel's original alpha byte.
    greyWithAlpha.push_back((GreyOf(pixel) & 0xFFFFFF) | (pixel & 0xFF000000));
  }
  // The palette cases expect every pixel back exactly, alpha included, since six colours fit even
  // a 4-bit index.
  const struct {
    const char* what;
    Testing::PngLayout layout;
    // Bound by reference to the vectors above, which outlive the array.
    const std::vector<uint32_t>& expected;
  } cases[] = {
      {"RGBA", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, pixels},
      {"RGBA interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, pixels},
      {"RGBA 16-bit", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false}, pixels},
      {"RGB gets opaque alpha", {PNG_COLOR_TYPE_RGB, 8, false}, opaque},
      {"RGB 16-bit", {PNG_COLOR_TYPE_RGB, 16, true}, opaque},
      {"grey", {PNG_COLOR_TYPE_GRAY, 8, false}, grey},
      {"grey 16-bit", {PNG_COLOR_TYPE_GRAY, 16, false}, grey},
      {"grey with alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}, greyWithAlpha},
      {"palette with transparency", {PNG_COLOR_TYPE_PALETTE, 8, false}, pixels},
      {"palette, 4 bits per index", {PNG_COLOR_TYPE_PALETTE, 4, true}, pixels},
  };
  for (const auto& test : cases) {
    const std::unique_ptr<DecodedImage> image =
        Decode(DecodePng, Testing::EncodePng(pixels, 7, 5, test.layout));
    ASSERT_NE(image, nullptr) << test.what;
    EXPECT_EQ(image->width, 7) << test.what;
    EXPECT_EQ(image->height, 5) << test.what;
    EXPECT_EQ(image->pixels, test.expected) << test.what;
  }
}

TEST(PngDecoderTest, OneBitGreyExpandsToBlackAndWhite) {
  // Nine pixels at 1 bit each fill one byte and one bit of the next, so the row ends inside a
  // partial byte.
  const std::vector<uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
                                        0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
  const std::unique_ptr<DecodedImage> image =
      Decode(DecodePng, Testing::EncodePng(pixels, 9, 1, {PNG_COLOR_TYPE_GRAY, 1, false}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels, pixels);
}

// ---------------------------------------------------------------- JPEG

// JPEG is lossy: pictures of flat blocks come back within a small distance per channel.
void ExpectClose(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected) {
  // The sizes must match before both vectors are indexed.
  ASSERT_EQ(actual.size(), expected.size());
  int worst = 0;
  for (size_t i = 0; i < actual.size(); ++i) {
    // Every decoded pixel must be fully opaque.
    EXPECT_EQ(actual[i] >> 24, 0xFFu) << "pixel " << i;
    for (const int shift : {0, 8, 16}) {
      // Blue, green and red differences are measured, and the largest over the whole picture must
      // be at most 3.
      worst = std::max(worst, std::abs(static_cast<int>((actual[i] >> shift) & 0xFF) -
                                       static_cast<int>((expected[i] >> shift) & 0xFF)));
    }
  }
  EXPECT_LE(worst, 3);
}

// Colours change every 16 pixels across and down: block (x/16, y/16) takes colour (x/16 + 3 x
// y/16) mod 6. A 32 x 24 picture therefore has colours 0 and 1 on top and 3 and 4 below, with the
// lower blocks only 8 rows tall.
std::vector<uint32_t> FlatBlocks(int width, int height) {
  const uint32_t colours[] = {0xFFE02010, 0xFF10C040, 0xFF2030F0, 0xFF808080, 0xFFFFFFFF, 0xFF000000};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(colours[(x / 16 + y / 16 * 3) % 6]);
  }
  return pixels;
}

TEST(JpegDecoderTest, ColourAndGreyPicturesComeBackOpaque) {
  const std::vector<uint32_t> pixels = FlatBlocks(32, 24);
  std::vector<uint32_t> grey;
  // The grey expectations use each pixel's low byte, as GreyOf does.
  for (const uint32_t pixel : pixels) grey.push_back(GreyOf(pixel));

  const std::unique_ptr<DecodedImage> colour = Decode(DecodeJpeg, Testing::EncodeJpeg(pixels, 32, 24));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->width, 32);
  EXPECT_EQ(colour->height, 24);
  ExpectClose(colour->pixels, pixels);

  const std::unique_ptr<DecodedImage> greyImage =
      Decode(DecodeJpeg, Testing::EncodeJpeg(pixels, 32, 24, true));
  ASSERT_NE(greyImage, nullptr);
  ExpectClose(greyImage->pixels, grey);
  // A grey value v is exactly v in each colour channel.
  for (const uint32_t pixel : greyImage->pixels) {
    EXPECT_EQ(pixel, 0xFF000000 | (pixel & 0xFF) * 0x010101);
  }
}

TEST(JpegDecoderTest, ACutShortFileIsAnErrorNotAGreyPicture) {
  const FileBytes whole = Testing::EncodeJpeg(FlatBlocks(64, 64), 64, 64);
  // Keeps only the first two thirds of the file's bytes.
  const FileBytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() * 2 / 3));
  std::string whyNot;
  EXPECT_EQ(DecodeJpeg(cut, whyNot), nullptr);
  // The decoder must return null with a reason naming JPEG instead of an image.
  EXPECT_NE(whyNot.find("JPEG"), std::string::npos) << whyNot;
}

// ---------------------------------------------------------------- GIF

TEST(GifDecoderTest, ReadsAHandMadeFile) {
  // 1x1, two-colour global table (white, black), transparency on index 0; the LZW data is clear, 0, end.
  const FileBytes transparent = {'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xFF, 0xFF,
                                 0xFF, 0,   0,   0,   0x21, 0xF9, 4, 1, 0, 0,    0,    0, 0x2C, 0,    0,
                                 0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 0x01, 0, 0x3B};
  std::unique_ptr<DecodedImage> image = Decode(DecodeGif, transparent);
  ASSERT_NE(image, nullptr);
  // A transparent pixel comes back as the all-zero word, not as its palette colour with zero
  // alpha.
  EXPECT_EQ(image->pixels, std::vector<uint32_t>{0});

  // The same without the graphic control extension: the white palette entry, opaque. An "87a" file.
  FileBytes opaque = transparent;
  opaque[4] = '7';
  opaque.erase(opaque.begin() + 19, opaque.begin() + 27);
  image = Decode(DecodeGif, opaque);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels, std::vector<uint32_t>{0xFFFFFFFF});
}

TEST(GifDecoderTest, DecodesAWidelyPublishedCodeStream) {
  // The 10x10 four-colour example that GIF tutorials walk through code by code; its 22 data bytes use
  // code widths 3 and 4 and the code that is being defined.
  const char* const rows[] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                              "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
  const uint32_t colours[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
  std::vector<uint32_t> expected;
  for (const char* row : rows) {
    // Each digit indexes the four colours, filling rows from the top.
    for (int x = 0; x < 10; ++x) expected.push_back(colours[row[x] - '0']);
  }
  const FileBytes file = {'G',  'I',  'F',  '8',  '9',  'a',  10,   0,    10,   0,    0x91, 0,    0,
                          0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0xFF, 0,    0,    0,    0x2C,
                          0,    0,    0,    0,    10,   0,    10,   0,    0,    2,    22,   0x8C, 0x2D,
                          0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75, 0xEC, 0x95, 0xFA, 0xA8,
                          0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01, 0,    0x3B};
  const std::unique_ptr<DecodedImage> image = Decode(DecodeGif, file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels, expected);
}

// Bands three pixels wide that shift by one index per row, drawn from five global colours.
Testing::GifPicture Stripes(int width, int height) {
  Testing::GifPicture picture;
  picture.width = width;
  picture.height = height;
  // The colours are plain RGB, and Expected adds the alpha byte.
  picture.globalColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.indices.push_back(static_cast<uint8_t>((y + x / 3) % 5));
  }
  return picture;
}

// Builds what the decoder should return: the local table if there is one, else the global one,
// each entry with full alpha, and 0 for the transparent index.
std::vector<uint32_t> Expected(const Testing::GifPicture& picture) {
  const std::vector<uint32_t>& colours =
      picture.localColours.empty() ? picture.globalColours : picture.localColours;
  std::vector<uint32_t> pixels;
  for (const uint8_t index : picture.indices) {
    pixels.push_back(index == picture.transparentIndex ? 0 : 0xFF000000 | colours[index]);
  }
  return pixels;
}

TEST(GifDecoderTest, TransparentIndexLocalColoursExtensionsAndInterlace) {
  Testing::GifPicture transparent = Stripes(9, 6);
  // Index 3 is one of the five stripe colours, so some pixels become transparent.
  transparent.transparentIndex = 3;
  Testing::GifPicture local = Stripes(9, 6);
  // The eight local entries cover indices 0 to 4 and differ from the global colours, so a decoder
  // that reads the wrong table fails.
  local.localColours = {0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070, 0x808080};
  Testing::GifPicture extensions = Stripes(9, 6);
  extensions.withExtensions = true;
  const struct {
    const char* what;
    Testing::GifPicture picture;
  } cases[] = {
      {"transparent index", transparent},
      {"local table", local},
      {"extensions", extensions},
  };
  for (const auto& test : cases) {
    const std::unique_ptr<DecodedImage> image = Decode(DecodeGif, Testing::EncodeGif(test.picture));
    ASSERT_NE(image, nullptr) << test.what;
    EXPECT_EQ(image->width, 9) << test.what;
    EXPECT_EQ(image->height, 6) << test.what;
    EXPECT_EQ(image->pixels, Expected(test.picture)) << test.what;
  }
  // Interlaced rows land in place for heights that end inside each of the four passes.
  for (const int height : {1, 2, 3, 4, 5, 8, 9, 13, 16, 17}) {
    Testing::GifPicture interlaced = Stripes(4, height);
    interlaced.interlaced = true;
    // GIF interlace stores rows 0, 8, 16 and so on first, then rows 4, 12 and so on, then rows 2,
    // 6 and so on, then the odd rows. At height 1 only the first pass has a row, while at height
    // 17 the first pass has three.
    const std::unique_ptr<DecodedImage> image = Decode(DecodeGif, Testing::EncodeGif(interlaced));
    ASSERT_NE(image, nullptr) << "height " << height;
    EXPECT_EQ(image->pixels, Expected(interlaced)) << "height " << height;
  }
}

TEST(GifDecoderTest, LongCodeStreamsWithFullTablesAndRepeats) {
  // Noise over 256 colours fills the 4096-entry table many times over (12-bit codes, clear codes);
  // long runs of one index make codes that refer to the entry being defined.
  Testing::GifPicture picture;
  picture.width = 300;
  picture.height = 200;
  // 256 distinct colours, one for each index.
  for (uint32_t i = 0; i < 256; ++i) picture.globalColours.push_back(i * 0x010203 & 0xFFFFFF);
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(7);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Rows 0 to 99 are noise, and rows 100 to 199 are six runs of 50 pixels, each of one index.
      picture.indices.push_back(y < 100 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(x / 50));
    }
  }
  const std::unique_ptr<DecodedImage> image = Decode(DecodeGif, Testing::EncodeGif(picture));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels, Expected(picture));
}

TEST(GifDecoderTest, AFileWithoutAnImageIsRefused) {
  FileBytes noImage = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xFE, 2, 'h', 'i', 0, 0x3B};
  std::string whyNot;
  EXPECT_EQ(DecodeGif(noImage, whyNot), nullptr);
  // The reason must match this text exactly.
  EXPECT_EQ(whyNot, "GIF: the file holds no image");
}

}  // namespace
}  // namespace Quor
