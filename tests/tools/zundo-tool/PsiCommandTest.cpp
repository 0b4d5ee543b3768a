/*
 * Runs the built zundo-tool's psi command on particle files written into a temporary folder and
 * checks its exact output and exit codes. One test pins the step-by-step report of a short burst.
 * The other pins the failures: exit 1 for a file that cannot be opened or is too short, and exit 2
 * for a bad or missing step count.
 */
#include <gtest/gtest.h>

#include "tests/render/particles/PsiBytes.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace {

using Quor::Testing::RunTool;
using ToolRun = Quor::Testing::ToolResult;

TEST(PsiCommand, PrintsTheLiveCountAndAgeOfEveryStepUntilTheSystemFinishes) {
  const Quor::Testing::TempFolder folder;
  Quor::ParticleInfo info = Quor::testing::QuietInfo();
  info.emission = 400;
  info.lifetime = 0.025f;
  info.particleLifeMin = info.particleLifeMax = 0.015f;
  folder.Write("burst.psi", Quor::testing::PsiBytes(info).Byte(0).Byte(1).bytes);

  // Ten steps are allowed, but the expected report ends after step 4, so the command stops as soon
  // as the system finishes.
  const ToolRun run = RunTool(folder.Path(), {"psi", "burst.psi", "--steps", "10"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The ages 0.01 and 0.02 show the step length. With a 0.025 s lifetime the age reads stopped
  // from step 3, and particles living 0.015 s are all gone by step 4.
  EXPECT_EQ(
      run.out,
      "burst.psi: emission 400/s, lifetime 0.025 s, particle life 0.015..0.015 s, additive, clip polygon "
      "0 points\n"
      "step 1: live 1, age 0.01\n"
      "step 2: live 5, age 0.02\n"
      "step 3: live 4, age stopped\n"
      "step 4: live 0, age stopped\n"
      "finished after step 4\n");
}

TEST(PsiCommand, ReportsUnreadableFilesAndBadUsage) {
  const Quor::Testing::TempFolder folder;
  folder.Write("short.psi", "too short");
  const ToolRun missing = RunTool(folder.Path(), {"psi", "missing.psi", "--steps", "1"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "zundo-tool psi: cannot open 'missing.psi'\n");
  const ToolRun tooShort = RunTool(folder.Path(), {"psi", "short.psi", "--steps", "1"});
  EXPECT_EQ(tooShort.exitCode, 1);
  EXPECT_EQ(tooShort.err, "zundo-tool psi: 'short.psi' is shorter than a particle description (128 bytes)\n");
  EXPECT_EQ(RunTool(folder.Path(), {"psi", "short.psi", "--steps", "-1"}).exitCode, 2);
  EXPECT_EQ(RunTool(folder.Path(), {"psi", "short.psi"}).exitCode, 2);
}

}  // namespace
