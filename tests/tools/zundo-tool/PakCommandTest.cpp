/*
 * Drives the pak subcommands pack, list, cat and find through zundo-tool against a folder the
 * fixture fills before each test. Packing stores paths relative to the packed folder with
 * backslashes. Later commands find entries regardless of case or slash style, and a path not in
 * the archive is read from disk below the working folder. Failures exit 1 with a message on
 * stderr, bad usage exits 2, and neither writes to stdout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/framework/files/PakTestSupport.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace {

using Quor::Testing::ReadFile;
using Quor::Testing::TempFolder;

using ToolRun = Quor::Testing::ToolResult;

// Runs "zundo-tool pak ARGS..." in `workingFolder`.
ToolRun RunPak(const std::filesystem::path& workingFolder, std::vector<std::string> args) {
  args.insert(args.begin(), "pak");
  return Quor::Testing::RunTool(workingFolder, args);
}

class PakCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string binary;
    // 300 bytes cycling through multiples of 7 modulo 256, so the content is binary rather than
    // text; pngBytes keeps a copy to compare cat output against.
    for (int i = 0; i < 300; ++i) binary.push_back(static_cast<char>((i * 7) & 0xFF));
    pngBytes = binary;
    folder.Write("data/Images/ball.png", binary);
    folder.Write("data/Images/Sub/tile.png", "tile");
    folder.Write("data/text/credits.txt", "first\r\nsecond\r\n");
    // loose/ is outside data/, so it never enters the archive and can only be read from disk.
    folder.Write("loose/disk.png", "on disk");
  }

  TempFolder folder;
  std::string pngBytes;
};

}  // namespace

TEST_F(PakCommandTest, PacksListsPrintsAndSearches) {
  const ToolRun pack = RunPak(folder.Path(), {"pack", "main.pak", "data"});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  // Only the three files under data are packed; loose/disk.png is not.
  EXPECT_EQ(pack.out, "packed 3 files into main.pak\n");

  const ToolRun list = RunPak(folder.Path(), {"list", "main.pak"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  // credits.txt is listed as 15 bytes because its CRLF endings are stored as written: 7 bytes for
  // the first line plus 8 for the second.
  EXPECT_EQ(list.out,
            "       300  Images\\ball.png\n"
            "         4  Images\\Sub\\tile.png\n"
            "        15  text\\credits.txt\n");

  EXPECT_EQ(RunPak(folder.Path(), {"cat", "main.pak", "images/BALL.png"}).out, pngBytes);
  EXPECT_EQ(RunPak(folder.Path(), {"cat", "main.pak", "TEXT\\credits.txt"}).out, "first\r\nsecond\r\n");
  // --lines turns each CRLF into LF.
  EXPECT_EQ(RunPak(folder.Path(), {"cat", "main.pak", "text/credits.txt", "--lines"}).out, "first\nsecond\n");
  EXPECT_EQ(RunPak(folder.Path(), {"cat", "main.pak", "images/sub/tile.png", "--size"}).out, "4\n");
  // Files outside the archive come from the disk below the working folder.
  EXPECT_EQ(RunPak(folder.Path(), {"cat", "main.pak", "LOOSE\\Disk.png"}).out, "on disk");

  const ToolRun find = RunPak(folder.Path(), {"find", "main.pak", "images\\*.png"});
  EXPECT_EQ(find.exitCode, 0) << find.err;
  EXPECT_EQ(find.out,
            "             300  ball.png\n"
            "<DIR>          4  tile.png\n");
}

TEST_F(PakCommandTest, ReportsFailuresAndBadUsage) {
  ASSERT_EQ(RunPak(folder.Path(), {"pack", "main.pak", "data"}).exitCode, 0);
  struct FailureCase {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const FailureCase cases[] = {
      {{}, 2, "usage:"},
      {{"unpack", "main.pak"}, 2, "usage:"},
      {{"list"}, 2, "usage:"},
      {{"cat", "main.pak", "text/credits.txt", "--bytes"}, 2, "usage:"},
      {{"list", "missing.pak"}, 1, "cannot read 'missing.pak'"},
      {{"list", "data/text/credits.txt"}, 1, "not a pak archive"},
      {{"cat", "main.pak", "nowhere.txt"}, 1, "cannot open 'nowhere.txt'"},
      {{"cat", "main.pak", "../outside.txt"}, 1, "cannot open '../outside.txt'"},
      {{"find", "main.pak", "sounds\\*.wav"}, 1, "nothing matches"},
      {{"pack", "out.pak", "no-such-folder"}, 1, "no-such-folder"},
  };
  for (const FailureCase& c : cases) {
    const ToolRun run = RunPak(folder.Path(), c.args);
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos);
    // No failure or usage case may write anything to stdout.
    EXPECT_TRUE(run.out.empty());
  }
}
