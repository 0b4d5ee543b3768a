/*
 * Tests for the picture loader, run against small files written into a temporary folder at test
 * time. Each test publishes a file layer over that folder and then calls LoadImageFile or
 * LoadDDImage. The tests check the order in which extensions are tried and what happens when a
 * file fails to decode. They also check the failure reason and `fileFound` flag, the merging of an
 * underscore-named companion whose blue channel becomes alpha, the precedence of a registered
 * archive over disk, and registration of display images. Every format has its own colour, so the
 * loaded pixel shows which file won; Snap absorbs JPEG's small colour errors.
 */
#include <gtest/gtest.h>

#include "framework/files/ImageLoader.h"
#include "framework/files/PakWriter.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ImageRegistry.h"
#include "tests/framework/files/ImageTestFiles.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {
namespace {

using Testing::FileBytes;

// Each format gets its own colour, so a test can tell which file was loaded.
constexpr uint32_t kTgaColour = 0xFFFF0000;
constexpr uint32_t kJpegColour = 0xFF00FF00;
constexpr uint32_t kPngColour = 0xFF0000FF;
constexpr uint32_t kGifColour = 0xFFFFFF00;
// Eight columns keep the ramp's steps of 8 within a byte: blue runs 0 to 56 and red 255 down to
// 199.
constexpr int kSide = 8;

std::vector<uint32_t> Solid(uint32_t colour, int width = kSide, int height = kSide) {
  return std::vector<uint32_t>(static_cast<size_t>(width * height), colour);
}

// A GIF colour table holds only RGB, so the alpha byte is masked off. Every index is 0, which
// gives a solid picture of `colour` with black as the unused second entry.
FileBytes GifOf(uint32_t colour, int width = kSide, int height = kSide) {
  Testing::GifPicture picture;
  picture.width = width;
  picture.height = height;
  picture.globalColours = {colour & 0xFFFFFF, 0};
  picture.indices.assign(static_cast<size_t>(width * height), 0);
  return Testing::EncodeGif(picture);
}

// Picture files by name, in the format their extension names, in their format's colour.
FileBytes FileFor(const std::string& name) {
  // With no dot, rfind gives npos and npos + 1 wraps to 0, so the whole name is taken as the
  // extension and no picture is made.
  std::string extension = name.substr(name.rfind('.') + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "tga") return Testing::EncodeTga(Solid(kTgaColour), kSide, kSide);
  if (extension == "jpg") return Testing::EncodeJpeg(Solid(kJpegColour), kSide, kSide);
  if (extension == "png") return Testing::EncodePng(Solid(kPngColour), kSide, kSide);
  if (extension == "gif") return GifOf(kGifColour);
  // ADD_FAILURE marks the test failed but lets it run on, writing an empty file.
  ADD_FAILURE() << "No test picture for " << name;
  return {};
}

// A companion whose blue channel runs 0, 8, 16, ... across each row. Companions are meant to be grey,
// but red and green differ here so that only the blue channel can give the expected alpha.
uint32_t RampPixel(int x) {
  // For x = 3 this gives red 255 - 24 = 0xE7, green 0x55 and blue 24, so 0xFFE75518.
  return 0xFF000000 | static_cast<uint32_t>(255 - x * 8) << 16 | 0x5500 | static_cast<uint32_t>(x * 8);
}

std::vector<uint32_t> AlphaRamp(int width = kSide, int height = kSide) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(RampPixel(x));
  }
  return pixels;
}

// The same ramp as a GIF: eight colours, one per column.
FileBytes AlphaRampGif() {
  Testing::GifPicture picture;
  picture.width = picture.height = kSide;
  for (int x = 0; x < kSide; ++x) picture.globalColours.push_back(RampPixel(x) & 0xFFFFFF);
  for (int i = 0; i < kSide * kSide; ++i) picture.indices.push_back(static_cast<uint8_t>(i % kSide));
  return Testing::EncodeGif(picture);
}

// Rows are kSide wide, so the index modulo kSide is the column. Pixel 11 is column 3 and gives 24
// << 24 = 0x18000000.
uint32_t RampAlpha(size_t pixel) { return static_cast<uint32_t>(pixel % kSide * 8) << 24; }

// JPEG colours come back within a step or two of what was written.
uint32_t Snap(uint32_t pixel) {
  uint32_t snapped = pixel & 0xFF000000;
  for (const int shift : {0, 8, 16}) snapped |= (((pixel >> shift) & 0xFF) >= 0x80 ? 0xFFu : 0u) << shift;
  return snapped;
}

class ImageLoaderTest : public testing::Test {
 protected:
  void Write(const std::string& name) const { folder.Write(name, FileFor(name)); }

  // Loads through a file layer over the test folder, with `archive` registered when given.
  std::unique_ptr<DecodedImage> Load(const std::string& path, bool withAlphaCompanion = true,
                                     const std::string& archive = {}) {
    // LoadImageFile takes no layer argument, so the layer is made current through `published` for
    // just this call and is undone when Load returns.
    PakInterface layer(folder.Path());
    const ScopedPakInterface published(&layer);
    if (!archive.empty()) {
      // Archive paths are relative to the folder. EXPECT records a failed registration but still
      // lets the load run.
      EXPECT_TRUE(layer.AddArchive((folder.Path() / archive).string()));
    }
    ImageLoadFailure failure;
    // The reason and found flag are kept in fixture fields, so a test can check them after the
    // returned image.
    std::unique_ptr<DecodedImage> image = LoadImageFile(path, withAlphaCompanion, &failure);
    whyNot = failure.reason;
    fileFound = failure.fileFound;
    return image;
  }

  // The one colour of a solid picture, snapped to full channels; 0 when it is missing or not solid.
  uint32_t ColourOf(const std::string& path) {
    // Companions are not merged, so alpha cannot make a solid picture look mixed.
    const std::unique_ptr<DecodedImage> image = Load(path, false);
    // Every format colour has an alpha of 0xFF, so 0 cannot be mistaken for a real colour.
    if (!image || image->pixels.empty()) return 0;
    for (const uint32_t pixel : image->pixels) {
      if (Snap(pixel) != Snap(image->pixels[0])) return 0;
    }
    return Snap(image->pixels[0]);
  }

  Testing::TempFolder folder;
  std::string whyNot;
  bool fileFound = false;
};

// The extensionless cases fix the order TGA, JPEG, PNG, GIF. An explicit extension loads only that
// file, ignoring case, with no fallback. ".v2" counts as an unreadable extension, while a dot in a
// folder name does not, and backslashes act as separators.
TEST_F(ImageLoaderTest, ExtensionsAreTriedInTheirOrder) {
  const struct {
    std::vector<std::string> files;
    std::string path;
    uint32_t colour;
  } cases[] = {
      {{"pic.png", "pic.jpg"}, "pic", kJpegColour},
      {{"pic.png", "pic.jpg"}, "pic.png", kPngColour},
      {{"pic.png", "pic.jpg"}, "pic.PNG", kPngColour},
      {{"pic.gif", "pic.jpg", "pic.tga"}, "pic", kTgaColour},
      {{"pic.gif", "pic.png"}, "pic", kPngColour},
      {{"pic.gif"}, "pic", kGifColour},
      {{"pic.gif"}, "pic.gif", kGifColour},
      {{"pic.jpg"}, "pic.png", 0},
      {{"pic.png"}, "pic.bmp", 0},
      {{"pic.v2.png"}, "pic.v2", 0},
      {{"images.v2/ball.png"}, "images.v2/ball", kPngColour},
      {{"images/ball.jpg"}, "images\\ball", kJpegColour},
  };
  for (const auto& test : cases) {
    // A fresh folder per case keeps files from earlier cases from being found.
    const Testing::TempFolder caseFolder;
    for (const std::string& file : test.files) caseFolder.Write(file, FileFor(file));
    PakInterface layer(caseFolder.Path());
    const ScopedPakInterface published(&layer);
    const std::unique_ptr<DecodedImage> image = LoadImageFile(test.path, false);
    // A missing image compares as 0, matching the cases that expect nothing.
    EXPECT_EQ(image ? Snap(image->pixels.at(0)) : 0, test.colour) << test.path;
  }
}

TEST_F(ImageLoaderTest, AFileThatFailsToDecodeGivesWayToTheNextFormat) {
  // The header claims 24 bits per pixel while four bytes per pixel follow. The loader rejects this
  // TGA, and the next format in order, PNG, is used.
  folder.Write("pic.tga", Testing::EncodeTga(Solid(kTgaColour), kSide, kSide, {.bitsPerPixel = 24}));
  Write("pic.png");
  EXPECT_EQ(ColourOf("pic"), kPngColour);
}

TEST_F(ImageLoaderTest, FailuresSayWhichFileAndWhy) {
  // Nothing matches, so the reason names the path asked for and `fileFound` stays false.
  EXPECT_EQ(Load("images/none"), nullptr);
  EXPECT_EQ(whyNot, "no picture file found for images/none");
  EXPECT_FALSE(fileFound);

  // This is the eight-byte PNG signature plus two bytes, a file that ends before its first chunk.
  folder.Write("images/broken.png", FileBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  EXPECT_EQ(Load("images/broken"), nullptr);
  EXPECT_EQ(whyNot, "images/broken.png: PNG: the file is cut short");
  EXPECT_TRUE(fileFound) << "a picture that is there but unusable is not a missing one";

  Write("images/ball.png");
  // Even though ball.png exists, an explicit unreadable extension fails and the reason quotes that
  // extension.
  EXPECT_EQ(Load("images/ball.bmp"), nullptr);
  EXPECT_EQ(whyNot, "images/ball.bmp: '.bmp' is not a picture format the game reads");
}

TEST_F(ImageLoaderTest, TheCompanionsBlueChannelBecomesTheAlpha) {
  const struct {
    const char* what;
    std::vector<std::string> colourFiles;
    std::string companion;
    FileBytes companionFile;
    std::string path;
    bool merged;
  } cases[] = {
      {"underscore before the name",
       {"images/ball.jpg"},
       "images/_ball.png",
       Testing::EncodePng(AlphaRamp(), kSide, kSide),
       "images/ball",
       true},
      {"underscore after the name",
       {"images/ball.jpg"},
       "images/ball_.gif",
       AlphaRampGif(),
       "images/ball",
       true},
      {"folderless path",
       {"ball.png"},
       "_ball.tga",
       Testing::EncodeTga(AlphaRamp(), kSide, kSide),
       "ball",
       true},
      {"companion of another size",
       {"images/ball.jpg"},
       "images/_ball.png",
       Testing::EncodePng(AlphaRamp(kSide, kSide + 1), kSide, kSide + 1),
       "images/ball",
       false},
  };
  for (const auto& test : cases) {
    const Testing::TempFolder caseFolder;
    for (const std::string& file : test.colourFiles) caseFolder.Write(file, FileFor(file));
    caseFolder.Write(test.companion, test.companionFile);
    PakInterface layer(caseFolder.Path());
    const ScopedPakInterface published(&layer);
    const std::unique_ptr<DecodedImage> image = LoadImageFile(test.path, true);
    ASSERT_NE(image, nullptr) << test.what;
    // A companion never changes the picture's size. The 8×9 case keeps 64 pixels and is simply not
    // merged.
    ASSERT_EQ(image->pixels.size(), size_t{kSide * kSide}) << test.what;
    // Pixel 0 gives the reference colour. Only RGB is compared, because alpha varies along the
    // ramp.
    const uint32_t colour = Snap(image->pixels[0]) & 0xFFFFFF;
    for (size_t i = 0; i < image->pixels.size(); ++i) {
      EXPECT_EQ(Snap(image->pixels[i]) & 0xFFFFFF, colour) << test.what << ", pixel " << i;
      // Merged pixels take the companion's blue as alpha: pixel 10 is column 2, giving 0x10000000.
      // Unmerged ones stay opaque.
      EXPECT_EQ(image->pixels[i] & 0xFF000000, test.merged ? RampAlpha(i) : 0xFF000000)
          << test.what << ", pixel " << i;
    }
    // Without companions the colour picture comes back as it is.
    const std::unique_ptr<DecodedImage> plain = LoadImageFile(test.path, false);
    ASSERT_NE(plain, nullptr) << test.what;
    EXPECT_EQ(plain->pixels[0] >> 24, 0xFFu) << test.what;
  }
}

// ball_.png is solid black, so it would give alpha 0 everywhere. A ramp value at pixel 3 proves
// that _ball.png was used. PNG is lossless, so no Snap is needed.
TEST_F(ImageLoaderTest, TheUnderscoreBeforeTheNameIsPreferred) {
  Write("images/ball.png");
  folder.Write("images/_ball.png", Testing::EncodePng(AlphaRamp(), kSide, kSide));
  folder.Write("images/ball_.png", Testing::EncodePng(Solid(0xFF000000), kSide, kSide));
  const std::unique_ptr<DecodedImage> image = Load("images/ball");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels[3], RampAlpha(3) | (kPngColour & 0xFFFFFF));
}

// With no colour file, the colour comes from kAlphaOnlyColour and only alpha varies.
TEST_F(ImageLoaderTest, ACompanionAloneMakesAWhitePicture) {
  folder.Write("images/_glow.png", Testing::EncodePng(AlphaRamp(), kSide, kSide));
  const std::unique_ptr<DecodedImage> image = Load("images/glow");
  ASSERT_NE(image, nullptr);
  for (size_t i = 0; i < image->pixels.size(); ++i)
    EXPECT_EQ(image->pixels[i], RampAlpha(i) | kAlphaOnlyColour);
  // Asked for without companions, there is nothing.
  EXPECT_EQ(Load("images/glow", false), nullptr);
  EXPECT_EQ(whyNot, "no picture file found for images/glow");
}

TEST_F(ImageLoaderTest, ArchivedFilesComeFirstAndMixWithFilesOnDisk) {
  const Testing::TempFolder packed;
  packed.Write("images/ball.png", FileFor("ball.png"));
  packed.Write("images/_ball.png", Testing::EncodePng(AlphaRamp(), kSide, kSide));
  FileBytes cut = FileFor("cut.png");
  // Halving the bytes truncates the archived PNG.
  cut.resize(cut.size() / 2);
  packed.Write("images/cut.png", cut);
  // The archive is written inside the layer's root folder, which is where Load registers it from.
  ASSERT_TRUE(PackDirectory(packed.Path(), folder.Path() / "main.pak").ok);
  // The same name on disk in another format's colour: the archive must win.
  folder.Write("images/ball.png", Testing::EncodePng(Solid(kTgaColour), kSide, kSide));
  // A colour picture only on disk takes its companion from the archive.
  folder.Write("images/crate.jpg", FileFor("crate.jpg"));
  folder.Write("images/_crate.png", Testing::EncodePng(AlphaRamp(), kSide, kSide));

  // An uppercase path with a backslash still matches the archived entry. Pixel 5 must carry the
  // archive's blue and alpha 40, not the red picture on disk.
  std::unique_ptr<DecodedImage> image = Load("IMAGES\\Ball", true, "main.pak");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels[5], RampAlpha(5) | (kPngColour & 0xFFFFFF));

  // Crate has no archived entries, so both its files are read from disk while the archive is
  // registered. JPEG colour is snapped, but alpha must match exactly.
  image = Load("images/crate", true, "main.pak");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Snap(image->pixels[5]), RampAlpha(5) | (kJpegColour & 0xFFFFFF));

  // No other format exists for cut, so the archived file's decode error is the reported reason.
  EXPECT_EQ(Load("images/cut", true, "main.pak"), nullptr);
  EXPECT_EQ(whyNot, "images/cut.png: PNG: the file is cut short");
}

TEST_F(ImageLoaderTest, DisplayImagesAreNamedRegisteredAndCommittedOnRequest) {
  folder.Write("images/_ball.png", Testing::EncodePng(AlphaRamp(), kSide, kSide));
  Write("images/ball.png");
  PakInterface layer(folder.Path());
  const ScopedPakInterface published(&layer);
  ImageRegistry registry;

  // With the second argument true, the image is registered and `bitsChanged` is false. Pixel (3,
  // 2) is column 3, so its alpha is 24.
  const std::unique_ptr<DDImage> committed = LoadDDImage("images/ball", true, nullptr, &registry);
  ASSERT_NE(committed, nullptr);
  EXPECT_TRUE(registry.Contains(committed.get()));
  EXPECT_EQ(committed->filePath, "images/ball");
  EXPECT_EQ(committed->width, kSide);
  EXPECT_EQ(committed->height, kSide);
  EXPECT_EQ(committed->GetPixel(3, 2), RampAlpha(3) | (kPngColour & 0xFFFFFF));
  EXPECT_FALSE(committed->bitsChanged);
  // The ramp starts at alpha 0 and has steps in between.
  EXPECT_TRUE(committed->hasTransparency);
  EXPECT_TRUE(committed->hasPartialAlpha);

  // With false, `bitsChanged` is set, and this second image also joins the registry, bringing the
  // count to 2.
  const std::unique_ptr<DDImage> uncommitted = LoadDDImage("images/ball", false, nullptr, &registry);
  ASSERT_NE(uncommitted, nullptr);
  EXPECT_TRUE(uncommitted->bitsChanged);
  EXPECT_EQ(registry.Count(), 2u);

  ImageLoadFailure failure;
  // A failed load fills the failure record and adds nothing to the registry.
  EXPECT_EQ(LoadDDImage("images/none", true, nullptr, &registry, &failure), nullptr);
  EXPECT_EQ(failure.reason, "no picture file found for images/none");
  EXPECT_FALSE(failure.fileFound);
  EXPECT_EQ(registry.Count(), 2u);
}

}  // namespace
}  // namespace Quor
