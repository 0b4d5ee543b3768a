/*
 * Exercises zundo-tool's font command against a descriptor and a glyph picture that the fixture
 * writes into a temporary folder before each test. The measure subcommand prints ascent, height,
 * line spacing and one width per string as JSON, scaled by --size. The render subcommand draws a
 * string into a PNG, which the fixture reads back through libpng to compare pixels. Error cases
 * expect exit 1 for bad files and 2 for bad usage, with stdout left empty.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "framework/files/PngWriter.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace Quor {
namespace {

using Platform::Testing::TempDir;
using Platform::Testing::WriteTextFile;
using Testing::RunTool;

// A font of two glyphs, A red and B green, each 4 x 6, made for point size 10.
class FontCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.File("fonts"));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 6; ++y) {
      // Each 8-pixel row is four red pixels then four green ones, so the image map's rectangles (0
      // 0 4 6) and (4 0 4 6) make A red and B green.
      for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? 0xFFFF0000u : 0xFF00FF00u);
    }
    std::string errorText;
    // A fatal failure in SetUp keeps the test body from running when the picture cannot be
    // written.
    ASSERT_TRUE(WritePng(folder.File("fonts/Glyphs.png"), pixels.data(), 8, 6, errorText)) << errorText;
    // The picture is named without its extension and in another case, as the game's data may do.
    WriteTextFile(folder.File("fonts/test.txt"),
                  "SetDefaultPointSize 10;\n"
                  "CreateLayer Main; LayerSetPointSize Main 10; LayerSetImage Main 'glyphs';\n"
                  "LayerSetImageMap Main ('A' 'B') ((0 0 4 6) (4 0 4 6));\n"
                  "LayerSetCharWidths Main ('A' 'B') (5 6); LayerSetAscent Main 6;\n"
                  "LayerSetKerningPairs Main ('AB') (-1); LayerSetLineSpacingOffset Main 1;\n");
  }

  // The picture as ARGB words, read back through libpng.
  std::vector<uint32_t> ReadPng(const std::string& name, int32_t& width, int32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Returns an empty vector, with width and height left as they were, when the file cannot be
    // opened or decoded.
    if (png_image_begin_read_from_file(&image, folder.File(name).c_str()) == 0) return {};
    // Asking libpng for RGBA makes every pixel four bytes, whatever the file's own format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    std::vector<uint32_t> argb;
    // Repacks each R, G, B, A quartet as one word with alpha in the top byte, matching the
    // 0xAARRGGBB constants the tests compare against.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      argb.push_back(uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 |
                     rgba[i + 2]);
    }
    return argb;
  }

  TempDir folder;
};

TEST_F(FontCommandTest, MeasuresAtTheDefaultAndAtAnotherPointSize) {
  const Testing::ToolResult plain =
      RunTool(folder.Path(), {"font", "fonts/test.txt", "measure", "A", "AB", ""});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  // A is 5 wide; AB is 5 + 6 - 1 for the kerning pair = 10; the empty string is 0. Line spacing 7
  // is the height 6 plus the offset 1.
  EXPECT_EQ(plain.out, "{\"ascent\":6,\"height\":6,\"line_spacing\":7,\"widths\":[5,10,0]}\n");

  const Testing::ToolResult doubled =
      RunTool(folder.Path(), {"font", "fonts/test.txt", "--size", "20", "measure", "AB"});
  EXPECT_EQ(doubled.exitCode, 0) << doubled.err;
  // At --size 20, twice the descriptor's point size of 10, every metric doubles: ascent 12,
  // spacing 14, AB 20.
  EXPECT_EQ(doubled.out, "{\"ascent\":12,\"height\":12,\"line_spacing\":14,\"widths\":[20]}\n");
}

TEST_F(FontCommandTest, RendersTheTextOnATransparentPicture) {
  const Testing::ToolResult run =
      RunTool(folder.Path(), {"font", "fonts/test.txt", "render", "AB", "out.png"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The picture is 10 wide, the measured width of AB, and 6 high, the glyph height.
  EXPECT_EQ(run.out, "wrote out.png (10x6)\n");
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint32_t> pixels = ReadPng("out.png", width, height);
  ASSERT_EQ(width, 10);
  ASSERT_EQ(height, 6);
  // A at 0..3; B kerned one pixel closer, at 4..7; nothing after it.
  const std::vector<uint32_t> row(pixels.begin(), pixels.begin() + 10);
  // The last two pixels are 0, fully transparent: B's advance of 6 reaches past its 4 drawn
  // columns.
  EXPECT_EQ(row, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00,
                                        0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0, 0}));
}

// A damaged descriptor's absurd advance would ask for a picture of tens of gigabytes.
TEST_F(FontCommandTest, RefusesToRenderAnAbsurdlyLargePicture) {
  WriteTextFile(folder.File("fonts/wide.txt"),
                "CreateLayer Main; LayerSetImage Main 'glyphs';\n"
                "LayerSetImageMap Main ('A') ((0 0 4 6)); LayerSetCharWidths Main ('A') (2000000000);\n");
  const Testing::ToolResult run =
      RunTool(folder.Path(), {"font", "fonts/wide.txt", "render", "A", "out.png"});
  // The tool must fail with exit 1 and a message instead of trying to allocate the picture, and it
  // must leave no out.png behind.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("would need a 2000000000x6 picture, larger than the tool draws"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.png")));
}

TEST_F(FontCommandTest, ReportsDescriptorErrorsAndBadUsage) {
  WriteTextFile(folder.File("fonts/bad.txt"), "CreateLayer Main;\r\n  Bogus 1 2;\r\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"font", "fonts/bad.txt", "measure", "A"},
       1,
       "zundo-tool font: Font Descriptor Error in fonts/bad.txt\nUnknown Command on Line 2:\n\nBogus 1 2\n"},
      {{"font", "fonts/none.txt", "measure", "A"}, 1, "File Not Found"},
      {{"font"}, 2, "usage:"},
      {{"font", "fonts/test.txt", "measure"}, 2, "usage:"},
      {{"font", "fonts/test.txt", "render", "A"}, 2, "usage:"},
      {{"font", "fonts/test.txt", "--size", "x", "measure", "A"}, 2, "usage:"},
      {{"font", "fonts/test.txt", "--size", "12"}, 2, "usage:"},
      {{"font", "fonts/test.txt", "draw", "A"}, 2, "usage:"},
  };
  for (const Case& c : cases) {
    const Testing::ToolResult run = RunTool(folder.Path(), c.args);
    // Attaches stderr to whichever expectation below fails.
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos);
    // No failure, whether a file error or a usage error, may write to stdout.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace Quor
