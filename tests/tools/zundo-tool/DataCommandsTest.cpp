/*
 * Launches the built zundo-tool binary as a separate process for its settings and level commands
 * and checks the output text. The settings test compares the whole JSON record: defaults for
 * absent attributes, and warnings for clamped, ignored and skipped values. The level test checks
 * only ordered fragments through ExpectInOrder, because its output is long. Usage mistakes must
 * end with exit code 2 and a usage line naming the command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "tests/e2e/ProcessRunner.h"

namespace {

using Quor::Testing::ProcessResult;
using Quor::Testing::RunProcess;
using Quor::Testing::ScratchFolder;

// Every test runs the same binary, whose path comes from ZUNDO_TOOL_BINARY in BuildPaths.h.
ProcessResult RunTool(const std::vector<std::string>& args) { return RunProcess(ZUNDO_TOOL_BINARY, args); }

// Expects each fragment in `text`, in the given order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& fragments) {
  size_t from = 0;
  for (const std::string& fragment : fragments) {
    const size_t found = text.find(fragment, from);
    // ASSERT_NE returns only from this helper, not from the calling test; fragments after the
    // first missing one go unchecked, and the message prints the whole text.
    ASSERT_NE(found, std::string::npos) << "missing after offset " << from << ": " << fragment << "\n"
                                        << text;
    // Searching resumes just past the previous match, so fragments must appear in order without
    // overlapping; a fragment "ab" found at offset 3 makes the next search start at 5.
    from = found + fragment.size();
  }
}

}  // namespace

TEST(DataCommandsTest, SettingsPrintsTheRecordAndItsWarnings) {
  ScratchFolder folder;
  // The record holds an out-of-range elasticity, an attribute the reader ignores, and a marker
  // whose xml names no level, so each kind of warning appears once.
  folder.Write(
      "gameSettings.xml",
      "<settings damping='0.25' elasticity='3' unknown='1'>"
      "<map_setting><m xml='level_7.xml' x='100' y='200'/><m xml='nothing'/></map_setting></settings>");
  const std::string path = folder.File("gameSettings.xml");
  const ProcessResult run = RunTool({"settings", path});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Absent attributes print their defaults, elasticity 3 prints as 1 after clamping, and
  // level_7.xml gives the marker level 7; the skipped marker leaves a single map_markers entry.
  EXPECT_EQ(
      run.output,
      "{\"path\":\"" + path +
          "\",\"settings\":{\"damping\":0.25,\"friction\":10,\"elasticity\":1,\"brick_rot_speed\":1,"
          "\"fly_bee_min_speed_mult\":1,\"fly_bee_max_speed_mult\":1.3,\"fog_change_spell_fly_speed\":0.3,"
          "\"skeleton_shield_time_min\":8,\"skeleton_shield_time_max\":16,"
          "\"hall_of_fame_text_shift_gold\":0,\"hall_of_fame_text_shift_silver\":0,"
          "\"hall_of_fame_text_shift_bronze\":0,"
          "\"map_markers\":[{\"xml\":\"level_7.xml\",\"level\":7,\"x\":100,\"y\":200}]},"
          "\"warnings\":[\"" +
          path + ": elasticity=\\\"3\\\" is out of range; clamped to 1\",\"" + path +
          ": unknown=\\\"1\\\" is not read here; ignored\",\"" + path +
          " <m>: xml=\\\"nothing\\\" names no level file; marker skipped\"]}\n");

  // A missing settings file still exits with 0, printing the defaults (damping 0.4 among them) and
  // a note that every setting keeps its default.
  const ProcessResult missing = RunTool({"settings", folder.File("missing.xml")});
  EXPECT_EQ(missing.exitCode, 0);
  ExpectInOrder(missing.output, {"\"damping\":0.4", "every setting keeps its default"});
}

TEST(DataCommandsTest, LevelPrintsEachLevelInOneRunWithCarriedValues) {
  ScratchFolder folder;
  folder.Write("level_3.xml", "<level board_size='small' background='normal' fog_time='2'/>");
  // time_between_balls is not a number here, so it is read as 0 and then clamped to 0.01, the
  // spawnInterval the output shows.
  folder.Write("level_3_easy.xml",
               "<level background='\xCF\xF0\xE8\xE2\xE5\xF2' fog_time='7' time_between_balls='x'>"
               "<NeedBalls><a color='red' count='4'/></NeedBalls></level>");
  folder.Write("level_4.xml", "<level/>");
  folder.Write(
      "survival_big.xml",
      "<level survive='1'><step_01 points='50' time_between_balls='2'/><step_02 points='90'/></level>");
  // The only marker points at level_3.xml, so level 3 gets the marker 11, 22 and level 4 gets
  // null.
  folder.Write("settings.xml", "<s><map_setting><m xml='level_3.xml' x='11' y='22'/></map_setting></s>");

  // At --difficulty 0 the two plain levels are read from their _easy files, as the readPath
  // fragments show, while survival_big.xml is read from itself; --settings supplies the map
  // markers.
  const ProcessResult run =
      RunTool({"level", folder.File("level_3.xml"), "--difficulty", "0", folder.File("level_4.xml"),
               folder.File("survival_big.xml"), "--settings", folder.File("settings.xml")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output,
                {
                    "{\"settings\":{\"path\":\"" + folder.File("settings.xml") + "\",\"warnings\":[]}",
                    // The easy file gives the keys, the base file the board size.
                    "\"readPath\":\"" + folder.File("level_3_easy.xml") + "\"",
                    "\"levelNumber\":\"3\",\"boardSize\":\"small\"",
                    "\"background\":\"Привет\"",
                    "\"spawnTimer\":-0.49,\"spawnInterval\":0.01",
                    "\"needBalls\":{\"red\":4},\"basketColours\":[\"red\"]",
                    "\"fogTime\":7",
                    "\"mapMarker\":{\"x\":11,\"y\":22}",
                    "time_between_balls=\\\"x\\\" is not a number; read as 0",
                    "time_between_balls=\\\"x\\\" is out of range; clamped to 0.01",
                    // Level 4 is missing its easy file: defaults, but the fog time carries over.
                    "\"readPath\":\"" + folder.File("level_4_easy.xml") + "\"",
                    "\"background\":\"background_01\"",
                    "\"fogTime\":7",
                    "\"mapMarker\":null",
                    "level_4_easy.xml: missing or not well-formed",
                    // Survival boards read the base file and show every step.
                    "\"readPath\":\"" + folder.File("survival_big.xml") + "\"",
                    "\"isSurvival\":true",
                    "\"stepNumber\":1,\"stepPoints\":50",
                    "\"survivalSteps\":[{\"number\":1,\"points\":50",
                    "{\"number\":2,\"points\":90,\"music\":null",
                });
}

// Each case is a usage mistake: no level file, a difficulty of 3, --difficulty with no value, an
// unknown flag, no settings file, two settings files, or a flag in place of the file.
TEST(DataCommandsTest, BadUsageIsRefused) {
  const std::vector<std::string> cases[] = {
      {"level"},
      {"level", "--difficulty", "1"},
      {"level", "a.xml", "--difficulty", "3"},
      {"level", "a.xml", "--difficulty"},
      {"level", "a.xml", "--verbose"},
      {"settings"},
      {"settings", "a.xml", "b.xml"},
      {"settings", "--pretty"},
  };
  for (const std::vector<std::string>& args : cases) {
    const ProcessResult run = RunTool(args);
    // args.back() names the case in a failure; args[0] is the command whose usage line must be
    // printed.
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_NE(run.output.find("usage: zundo-tool " + args[0]), std::string::npos) << run.output;
  }
}
