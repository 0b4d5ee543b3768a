/*
 * Runs zundo-tool's anm command on a small animation file written into a temporary folder and
 * compares its exact output and exit codes. A good run prints a header line, the frame and opacity
 * reached after the requested advances, and one line per vertex. Failures go to the error stream.
 */
#include <gtest/gtest.h>

#include "tests/framework/files/PakTestSupport.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace {

using Quor::Testing::RunTool;
using ToolRun = Quor::Testing::ToolResult;

TEST(AnmCommand, PrintsFrameOpacityAndVerticesAfterTheAdvances) {
  const Quor::Testing::TempFolder folder;
  // Two keyframes at 50 per second: three ticks reach frame 1.5, halfway from keyframe 0 to 1.
  folder.Write("sway.anm",
               "1\n50\n0 0 0 0 0 1\n0 0 0 0 0 0.5\n1\n0 0\n1 0\n0 1\n"
               "0 0\n0.5 0\n0 0.5\n"
               "0.25 0\n0.75 0\n0.25 0.5\n");
  const ToolRun run = RunTool(folder.Path(), {"anm", "sway.anm", "--advance", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "sway.anm: 2 keyframes, 50 fps, 1 triangles\n"
            "after 3 advances: frame 1.5, first pass, alpha 0.75\n"
            "   0  x 128  y 384  u 0  v 1\n"
            "   1  x 640  y 0  u 1  v 0\n"
            "   2  x 128  y 0  u 0  v 0\n");
}

TEST(AnmCommand, ReportsUnreadableFilesAndBadUsage) {
  const Quor::Testing::TempFolder folder;
  const ToolRun missing = RunTool(folder.Path(), {"anm", "missing.anm", "--advance", "1"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "zundo-tool anm: cannot open 'missing.anm'\n");
  // The file is missing here too, yet a non-numeric --advance gives the usage code 2 rather than
  // the unreadable-file code 1.
  EXPECT_EQ(RunTool(folder.Path(), {"anm", "missing.anm", "--advance", "x"}).exitCode, 2);
}

}  // namespace
