/*
 * Round-trips ARGB pixel words through WritePng and reads them back with libpng's simplified API,
 * checking size, straight alpha, replacement of an existing file and the failure cases. SetUp
 * gives each test its own folder and TearDown removes it. ReadBack repacks the decoded RGBA bytes
 * into the same ARGB word layout the writer takes, so the vectors compare directly.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/files/PngWriter.h"

namespace Quor {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep this folder apart from other tests and from other runs at
    // the same time.
    folder = fs::temp_directory_path() / ("zundo-png-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The file's pixels as ARGB words, read back through libpng.
  static std::vector<uint32_t> ReadBack(const fs::path& path, int32_t& width, int32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    // Asking for PNG_FORMAT_RGBA makes libpng convert whatever the file stores into four bytes per
    // pixel in R, G, B, A order.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    std::vector<uint32_t> argb;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      // Alpha moves to the top byte and red, green and blue follow: bytes 12 34 56 80 become
      // 0x80123456.
      argb.push_back(uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 |
                     rgba[i + 2]);
    }
    return argb;
  }

  fs::path folder;
  std::string errorText;
};

TEST_F(PngWriterTest, PixelsSurviveTheRoundTripWithStraightAlpha) {
  // Three columns, two rows: opaque colours, half-transparent and fully transparent pixels that
  // still carry colour (straight alpha must not be premultiplied away).
  const std::vector<uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                        0x80FFFFFF, 0x00123456, 0x7F102030};
  const fs::path path = folder / "shot.png";
  ASSERT_TRUE(WritePng(path.string(), pixels.data(), 3, 2, errorText)) << errorText;
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_EQ(ReadBack(path, width, height), pixels);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(PngWriterTest, ReplacesAnExistingFile) {
  const fs::path path = folder / "shot.png";
  std::ofstream(path) << "old contents";
  const std::vector<uint32_t> pixels = {0xFF010203};
  ASSERT_TRUE(WritePng(path.string(), pixels.data(), 1, 1, errorText)) << errorText;
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_EQ(ReadBack(path, width, height), pixels);
}

TEST_F(PngWriterTest, FailuresExplainAndLeaveNoFileBehind) {
  const std::vector<uint32_t> pixels(4, 0xFFFFFFFF);
  const fs::path existing = folder / "keep.png";
  std::ofstream(existing) << "old contents";

  struct BadWrite {
    fs::path path;
    const uint32_t* argb;
    int32_t width;
    int32_t height;
  };
  // Null pixels, a zero width, a negative height and a folder that does not exist; the first three
  // target an existing file so that its contents can be checked afterwards.
  const BadWrite badWrites[] = {
      {existing, nullptr, 2, 2},
      {existing, pixels.data(), 0, 2},
      {existing, pixels.data(), 2, -1},
      {folder / "missing" / "shot.png", pixels.data(), 2, 2},
  };
  for (const BadWrite& bad : badWrites) {
    errorText.clear();
    EXPECT_FALSE(WritePng(bad.path.string(), bad.argb, bad.width, bad.height, errorText)) << bad.path;
    // Every error message must name the path it failed on.
    EXPECT_NE(errorText.find(bad.path.string()), std::string::npos) << errorText;
    EXPECT_FALSE(fs::exists(bad.path.string() + ".tmp"));
  }
  std::ifstream kept(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old contents");
  // The failed write into the missing folder must not have created that folder.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace Quor
