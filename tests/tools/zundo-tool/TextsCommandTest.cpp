/*
 * Checks that the texts command reads a UTF-16 text table and prints the requested ids as one JSON
 * object on stdout. It also checks that the command fails with exit 1 for an unreadable file, and
 * with exit 2 and its usage for missing, non-numeric or zero ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/platform/TempDir.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace Quor {
namespace {

using Platform::Testing::TempDir;
using Testing::RunTool;

TEST(TextsCommand, PrintsTheTextsOfTheIdsAndNullForMissingOnes) {
  const TempDir folder;
  // UTF-16 little-endian with a byte-order mark: "1 Zundo", "2 Two\nlines", "3 " + Cyrillic Zhe.
  const std::u16string table = u"1 Zundo\r\n2 Two\\nlines\r\n3 \u0416\r\n";
  std::string bytes = "\xFF\xFE";
  // Each code unit is written low byte first, to match the little-endian byte-order mark.
  for (const char16_t c : table) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  Platform::Testing::WriteTextFile(folder.File("gametexts.txt"), bytes);

  const Testing::ToolResult run = RunTool(folder.Path(), {"texts", "gametexts.txt", "3", "1", "2", "4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Keys follow the order in which the ids were given, not the file's order. The Cyrillic letter
  // comes out as its UTF-8 bytes, and id 4, absent from the table, maps to null.
  EXPECT_EQ(run.out, "{\"3\":\"\xD0\x96\",\"1\":\"Zundo\",\"2\":\"Two\\nlines\",\"4\":null}\n");
}

TEST(TextsCommand, ReportsAMissingFileAndBadIds) {
  const TempDir folder;
  // The empty table exists so that the usage cases fail on their ids rather than on a missing
  // file.
  Platform::Testing::WriteTextFile(folder.File("gametexts.txt"), "");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"texts", "missing.txt", "1"}, 1, "cannot read 'missing.txt'"},
      {{"texts", "gametexts.txt"}, 2, "usage:"},
      {{"texts", "gametexts.txt", "one"}, 2, "usage:"},
      {{"texts", "gametexts.txt", "0"}, 2, "usage:"},
  };
  for (const Case& c : cases) {
    const Testing::ToolResult run = RunTool(folder.Path(), c.args);
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos);
    // No failing run writes anything to stdout.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace Quor
