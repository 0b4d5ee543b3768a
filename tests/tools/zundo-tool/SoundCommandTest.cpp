/*
 * Exercises the sound command, which finds a sound by name among loose files and a pak in the
 * working folder. It prints which source served the sound, and the sound's format. All cases run
 * in order against one folder and share one appdata cache, so later results depend on earlier
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/files/PakWriter.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/tools/zundo-tool/ToolRunner.h"

namespace {

using Quor::Testing::ReadFile;
using Quor::Testing::TempFolder;

using ToolRun = Quor::Testing::ToolResult;

// Runs "zundo-tool sound ARGS..." in `workingFolder`.
ToolRun RunSound(const std::filesystem::path& workingFolder, std::vector<std::string> args) {
  // The vector is taken by value, so prepending the command name leaves the caller's list
  // unchanged.
  args.insert(args.begin(), "sound");
  return Quor::Testing::RunTool(workingFolder, args);
}

TEST(SoundCommandTest, TellsWhereEachSoundCameFrom) {
  TempFolder folder;
  folder.Write("sounds/tone.ogg", Quor::Testing::OggBytes(Quor::Testing::Sine(440.0, 22050, 1, 11025)));
  folder.Write("sounds/click.wav", Quor::Testing::WavBytes(Quor::Testing::Sine(440.0, 44100, 2, 441)));
  Quor::PakWriter writer;
  ASSERT_TRUE(
      writer.AddFile("sounds/beep.au", Quor::Testing::AuBytes(std::vector<uint8_t>(800, 0x90), 1, 8000, 1)));
  folder.Write("main.pak", writer.Build());
  const std::string appData = (folder.Path() / "appdata").string();

  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out;
  };
  // The tone appears twice on purpose: the first run decodes the ogg and the second finds it in
  // the cache under appData. The click case shows that names match across case and backslash
  // separators. Each duration is frames over rate, e.g. 11025 / 22050 = 0.500 s and 800 / 8000 =
  // 0.100 s.
  const Case cases[] = {
      {{"sounds/tone", appData}, 0, "ogg: 1 channel, 22050 Hz, 11025 frames (0.500 s)\n"},
      {{"sounds/tone", appData}, 0, "cache: 1 channel, 22050 Hz, 11025 frames (0.500 s)\n"},
      {{"SOUNDS\\Click", appData}, 0, "wav: 2 channels, 44100 Hz, 441 frames (0.010 s)\n"},
      {{"sounds/beep", appData}, 0, "au: 1 channel, 8000 Hz, 800 frames (0.100 s)\n"},
      {{"sounds/nothing", appData}, 1, "failed\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunSound(folder.Path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
  }
  // The sound decoded from the pak is left in the cache as a wav.
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "appdata/cached/sounds/beep.wav"));

  // With no name the command exits 2 and writes its usage to stderr.
  const ToolRun usage = RunSound(folder.Path(), {});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.err.find("usage: zundo-tool sound NAME"), std::string::npos) << usage.err;
}

}  // namespace
