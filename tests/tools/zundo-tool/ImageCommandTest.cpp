/*
 * Checks zundo-tool's image command, which loads a picture by its extensionless path, from disk or
 * from a pak archive, and writes it out as a PNG. Test helpers encode the inputs in memory as a
 * colour file plus a companion, named with an extra underscore, whose grey levels become the alpha
 * channel. The written PNG is read back with libpng and checked pixel by pixel. Failures must exit
 * 1 with a message, bad usage 2, and neither may write out.png.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/files/PakWriter.h"
#include "tests/framework/files/ImageTestFiles.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace {

using Quor::Testing::ReadFile;
using Quor::Testing::TempFolder;

using ToolRun = Quor::Testing::ToolResult;

// Runs "zundo-tool image ARGS..." in `workingFolder`.
ToolRun RunImage(const std::filesystem::path& workingFolder, std::vector<std::string> args) {
  // Puts the subcommand name first, so callers pass only the image arguments.
  args.insert(args.begin(), "image");
  return Quor::Testing::RunTool(workingFolder, args);
}

// The PNG's pixels as RGBA bytes, read back through libpng; empty when it is not a readable PNG.
std::vector<uint8_t> ReadRgba(const std::filesystem::path& path, png_uint_32& width, png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Returns an empty vector, with width and height left as they were, when libpng cannot open or
  // decode the file; callers then see a size mismatch.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
  width = image.width;
  height = image.height;
  return rgba;
}

// A 4x2 picture in one colour and a companion whose blue channel steps 0, 36, 72, ... along the pixels.
std::vector<uint32_t> Solid(uint32_t colour) { return std::vector<uint32_t>(8, colour); }

std::vector<uint32_t> AlphaSteps() {
  std::vector<uint32_t> pixels;
  // Multiplying by 0x010101 puts the same value in red, green and blue; for i = 7 that value is
  // 252, below 256, so no channel spills into the next.
  for (uint32_t i = 0; i < 8; ++i) pixels.push_back(0xFF000000 | i * 36 * 0x010101);
  return pixels;
}

void ExpectColourWithAlphaSteps(const std::filesystem::path& png, uint8_t red, uint8_t green, uint8_t blue) {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const std::vector<uint8_t> rgba = ReadRgba(png, width, height);
  // 32 bytes is 4x2 pixels of four bytes each; an unreadable file gives 0 and stops the checks
  // here.
  ASSERT_EQ(rgba.size(), 32u) << png;
  EXPECT_EQ(width, 4u);
  EXPECT_EQ(height, 2u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(rgba[i * 4], red) << "pixel " << i;
    EXPECT_EQ(rgba[i * 4 + 1], green) << "pixel " << i;
    EXPECT_EQ(rgba[i * 4 + 2], blue) << "pixel " << i;
    // Alpha must equal the companion's grey level, from 0 for the first pixel to 252 for the last.
    EXPECT_EQ(rgba[i * 4 + 3], i * 36) << "pixel " << i;
  }
}

TEST(ImageCommandTest, WritesWhatTheGameLoadsFromDiskOrArchive) {
  const TempFolder folder;
  folder.Write("images/ball.tga", Quor::Testing::EncodeTga(Solid(0xFF102030), 4, 2));
  folder.Write("images/_ball.png", Quor::Testing::EncodePng(AlphaSteps(), 4, 2));
  // The path has no extension; the expected colour comes from ball.tga and the alpha from
  // _ball.png.
  const ToolRun fromDisk = RunImage(folder.Path(), {"images/ball", "ball.png"});
  EXPECT_EQ(fromDisk.exitCode, 0) << fromDisk.err;
  EXPECT_EQ(fromDisk.out, "wrote ball.png (4x2)\n");
  ExpectColourWithAlphaSteps(folder.Path() / "ball.png", 0x10, 0x20, 0x30);

  const TempFolder packed;
  packed.Write("images/gem.png", Quor::Testing::EncodePng(Solid(0xFF405060), 4, 2));
  // Inside the archive the alpha companion is a GIF named with a trailing underscore; its palette
  // holds the grey steps and its indices pick one per pixel.
  packed.Write("images/gem_.gif", [] {
    Quor::Testing::GifPicture steps;
    steps.width = 4;
    steps.height = 2;
    for (uint32_t i = 0; i < 8; ++i) {
      steps.globalColours.push_back(i * 36 * 0x010101);
      steps.indices.push_back(static_cast<uint8_t>(i));
    }
    return Quor::Testing::EncodeGif(steps);
  }());
  // Packs the second folder into main.pak, so the gem picture exists only inside the archive and
  // not below the working folder.
  ASSERT_TRUE(Quor::PackDirectory(packed.Path(), folder.Path() / "main.pak").ok);
  // The path is given in mixed case with a backslash, so lookup inside the pak must match
  // regardless of case and slash style.
  const ToolRun fromArchive = RunImage(folder.Path(), {"--pak", "main.pak", "IMAGES\\Gem", "gem.png"});
  EXPECT_EQ(fromArchive.exitCode, 0) << fromArchive.err;
  ExpectColourWithAlphaSteps(folder.Path() / "gem.png", 0x40, 0x50, 0x60);
}

TEST(ImageCommandTest, BadUsageAndFailuresExplainThemselves) {
  const TempFolder folder;
  folder.Write("images/cut.png", Quor::Testing::EncodePng(Solid(0xFF405060), 4, 2));
  // Cutting the PNG to 40 bytes makes its decode fail, which the expected message reports as cut
  // short.
  std::filesystem::resize_file(folder.Path() / "images/cut.png", 40);
  folder.Write("images/ok.png", Quor::Testing::EncodePng(Solid(0xFF405060), 4, 2));
  // A file that exists but is not an archive, which must be refused like a missing archive.
  folder.Write("not.pak", "not an archive");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{}, 2, "usage: zundo-tool image PATH OUT.png [--pak PAK]"},
      {{"images/ok"}, 2, "usage:"},
      {{"images/ok", "out.png", "extra"}, 2, "usage:"},
      {{"images/ok", "out.png", "--pak"}, 2, "usage:"},
      {{"images/ok", "out.png", "--fast"}, 2, "usage:"},
      {{"images/ok", "out.png", "--pak", "none.pak"},
       1,
       "zundo-tool image: cannot read 'none.pak': missing, or not a pak archive"},
      {{"images/ok", "out.png", "--pak", "not.pak"}, 1, "cannot read 'not.pak'"},
      {{"images/none", "out.png"}, 1, "zundo-tool image: cannot load 'images/none': no picture file found"},
      {{"images/cut", "out.png"}, 1, "cannot load 'images/cut': images/cut.png: PNG: the file is cut short"},
      {{"images/ok", "no/such/folder/out.png"}, 1, "Cannot save no/such/folder/out.png"},
  };
  for (const auto& test : cases) {
    const ToolRun run = RunImage(folder.Path(), test.args);
    // Names the case in failure messages; the empty case has no last argument to use.
    const std::string what = test.args.empty() ? "(no arguments)" : test.args.back();
    EXPECT_EQ(run.exitCode, test.exitCode) << what;
    EXPECT_NE(run.err.find(test.message), std::string::npos) << what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << what;
  }
  // No case may have written out.png into the working folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.png"));
}

}  // namespace
