// A change to the simulation (physics, spawning, judging, the automatic player, the timers) shows up
// here the moment it is made: a busy level of the generated kit, played from a fixed seed for a few
// thousand ticks, must end in exactly the board it ended in when the fingerprint was taken.
//
// When a change means to alter the simulation, take the new fingerprint from this test's failure
// message and commit it together with the change, saying why in the commit message.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

// Snow balls, fog balls, keys and coins all come on this level.
constexpr const char* kLevel = "data/levels/level_24.xml";
constexpr const char* kFingerprint = "0c424a6e4baf9881";

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The board's part of a dump, up to the players' store that follows it.
std::string BoardPart(const std::string& dump) {
  const size_t start = dump.find("\"board\":{");
  const size_t end = dump.find("\"profiles\":", start);
  return start == std::string::npos ? std::string() : dump.substr(start, end - start);
}

}  // namespace

TEST(SimulationFingerprintTest, ABusyLevelPlayedFromAFixedSeedEndsInTheSameBoard) {
  ScratchFolder home;
  home.Write("script.txt", "1 waitfor game.board.state == 2 max=3000\n+5000 quit\n");
  const std::vector<std::string> args = {"-headless", "-syncload", "-autoplay", "-seed=11",
                                         "-changedir=" ZUNDO_SUBSET_KIT_DIR, std::string("-board=") + kLevel,
                                         "-script=" + home.File("script.txt"), "-dump-state=" + home.File("state.json"),
                                         "-appdata=" + home.File("appdata")};
  const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + home.File("config"),
                                                "XDG_DATA_HOME=" + home.File("data"), "XDG_RUNTIME_DIR=" + home.Path(),
                                                "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  const ProcessResult result = RunProcess(ZUNDO_BINARY, args, environment, 120000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string board = BoardPart(home.Read("state.json"));
  ASSERT_NE(board.find(kLevel), std::string::npos) << board;
  // Balls were lost and caught, so the run went through more than the opening.
  ASSERT_EQ(board.find("\"collected\":{}"), std::string::npos) << board;
  EXPECT_EQ(Hex(Fnv1a(board)), kFingerprint) << "the board at the end of the run:\n" << board;
}

}  // namespace Quor::Testing
