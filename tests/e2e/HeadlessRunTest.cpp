/*
 * Runs the built game binary as a child process in headless mode and checks its exit codes,
 * console output and the files it writes: state dumps, traces, settings and screenshots. Each test
 * goes through the fixture's Run or RunScript, which point every per-user folder into a scratch
 * folder and select SDL's dummy video and audio drivers. Scripts are written to disk and passed
 * with -script; each line holds a tick, or +ticks after the previous line, and a command. The dump
 * written by -dump-state is searched as plain text for expected fragments.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <thread>

#include "BuildPaths.h"
#include "framework/files/PakWriter.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

// Every run gets its own settings, data and runtime folders, so runs never see each other's
// files or single-instance lock, nor the developer's own.
class HeadlessRun : public ::testing::Test {
 protected:
  // Each XDG folder points into the scratch folder, so the settings file, the data and the
  // single-instance socket belong to this run alone.
  std::vector<std::string> Environment() const {
    return {"XDG_CONFIG_HOME=" + home.File("config"), "XDG_DATA_HOME=" + home.File("data"),
            "XDG_RUNTIME_DIR=" + home.File("run"), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  }
  // Every run returns a ProcessResult, including one that times out; a killed run reports exit
  // code -1.
  ProcessResult Run(std::vector<std::string> args, int timeoutMs = 60000) const {
    // The runtime folder must exist before the game starts, because the single-instance socket
    // (run/Zundo.sock) is created in it.
    std::filesystem::create_directories(home.File("run"));
    return RunProcess(ZUNDO_BINARY, args, Environment(), timeoutMs);
  }
  // Runs a script and returns the final state dump.
  ProcessResult RunScript(const std::string& script, std::string& dump, std::vector<std::string> extra = {}) const {
    home.Write("script.txt", script);
    // A fixed seed and -syncload make two runs of one script comparable; the caller's extra
    // options are appended after these.
    std::vector<std::string> args = {"-headless", "-syncload", "-seed=1", "-script=" + home.File("script.txt"),
                                     "-dump-state=" + home.File("state.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessResult result = Run(args);
    // The dump is read whatever the exit code, so a failed run leaves it empty, or holding an
    // earlier run's dump within the same test.
    dump = home.Read("state.json");
    return result;
  }

  // Removed with everything in it when the fixture is destroyed after each test.
  ScratchFolder home;
};

}  // namespace

// 300 ticks followed by a normal exit: the dump, the settings file named by -registry and the
// trace must all show an orderly shutdown.
TEST_F(HeadlessRun, EndsAtTheRequestedTickThroughTheNormalShutdown) {
  const ProcessResult result =
      Run({"-headless", "-ticks=300", "-dump-state=" + home.File("state.json"),
           "-trace=" + home.File("trace.jsonl"), "-registry=" + home.File("registry.ini")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string dump = home.Read("state.json");
  EXPECT_NE(dump.find("\"tick\":300,"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"title\":\"Zundo\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"music\":{\"channels\":[{\"current\":-1,\"path\":\"\"},"), std::string::npos) << dump;
  const std::string settings = home.Read("registry.ini");
  EXPECT_NE(settings.find("MusicVolume"), std::string::npos) << "settings are saved at the end";
  // The in-progress mark set during the run is cleared again at the end, so the saved value is 0.
  EXPECT_NE(settings.find("InProgress = dword:0"), std::string::npos) << settings;
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find("\"event\":\"save\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"event\":\"music_level\",\"level\":0.85}"), std::string::npos) << "the dummy device plays";
  // The exit event is logged on tick 300 with code 0, matching the tick in the dump.
  EXPECT_NE(trace.find("{\"tick\":300,\"event\":\"exit\",\"code\":0}"), std::string::npos) << trace;
}

// A headless run forces a window and marks itself in progress; without -registry it must not carry that
// into the player's own settings.
TEST_F(HeadlessRun, WithoutARegistryOptionThePlayersSettingsAreLeftAlone) {
  // The player's own settings differ from the defaults and must come back byte for byte after the
  // run.
  const std::string players =
      "[SOFTWARE\\Zundo]\nMusicVolume = dword:40\nScreenMode = dword:1\n"
      "PreferredX = dword:120\nInProgress = dword:0\n";
  std::filesystem::create_directories(home.File("config/Zundo"));
  home.Write("config/Zundo/registry.ini", players);
  const ProcessResult result = Run({"-headless", "-ticks=30", "-dump-state=" + home.File("state.json")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(home.Read("config/Zundo/registry.ini"), players);
  // Exactly one entry in the folder: no other file was created next to registry.ini.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.File("config/Zundo")),
                          std::filesystem::directory_iterator()),
            1)
      << "and nothing is written beside it";
  EXPECT_NE(home.Read("state.json").find("\"musicLevel\":0.85"), std::string::npos)
      << "a headless run starts from the defaults, whatever the player chose";
}

// 500 ticks at 10 ms each are five game seconds.
TEST_F(HeadlessRun, PaintsOnceAGameSecondAndBringsThePictureUpToDateForAScreenshot) {
  const ProcessResult result = Run({"-headless", "-ticks=500", "-dump-state=" + home.File("state.json"),
                                    "-screenshot=" + home.File("shot.png")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string dump = home.Read("state.json");
  const size_t draws = dump.find("\"drawCount\":");
  ASSERT_NE(draws, std::string::npos) << dump;
  // 12 is the length of "drawCount": with its quotes and colon, so stoi starts at the number.
  EXPECT_LE(std::stoi(dump.substr(draws + 12)), 6) << "five game seconds need no more than a picture each";
  // More than 1000 bytes shows that a picture was encoded, not just an empty file.
  EXPECT_GT(home.Read("shot.png").size(), 1000u);
}

TEST_F(HeadlessRun, UnknownOptionEndsWithTheInvalidParameterMessage) {
  const ProcessResult result = Run({"-headless", "-nonsense=3"});
  // An unknown option still ends with exit code 0; only the message sets this case apart.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("Invalid command line parameter: -nonsense"), std::string::npos) << result.output;
}

// Minimising at tick 10 raises the mute count, which the dump at tick 20 captures; restoring at
// tick 30 brings it back to 0, and focus has returned by the quit at tick 40.
TEST_F(HeadlessRun, ScriptedWindowEventsMuteAndUnmute) {
  std::string dump;
  const ProcessResult result = RunScript(
      "10 window minimise\n20 dump " + home.File("minimised.json") + "\n30 window restore\n40 quit\n", dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string minimised = home.Read("minimised.json");
  EXPECT_NE(minimised.find("\"muteCount\":2"), std::string::npos) << minimised;
  EXPECT_NE(minimised.find("\"minimised\":true"), std::string::npos) << minimised;
  EXPECT_NE(dump.find("\"muteCount\":0"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"hasFocus\":true"), std::string::npos) << dump;
}

TEST_F(HeadlessRun, WaitforHoldsTheScriptAndTimesOutWithCodeThree) {
  std::string dump;
  // Deactivating at tick 5 makes the condition true at once, so the wait ends on tick 6 and quit
  // runs on tick 7.
  ProcessResult result = RunScript("5 window deactivate\n6 waitfor app.hasFocus == false max=10\n+1 quit\n", dump);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(dump.find("\"tick\":7,"), std::string::npos) << dump;

  // Nothing in this script mutes the game, so the count never reaches 5, and after 20 ticks the
  // run exits with code 3.
  result = RunScript("1 waitfor app.muteCount >= 5 max=20\n", dump);
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_NE(result.output.find("timed out"), std::string::npos) << result.output;
}

TEST_F(HeadlessRun, BrokenScriptIsRefusedWithItsLine) {
  std::string dump;
  // jump is not a script command, so the script is refused with exit code 2 and with the number of
  // the failing line.
  const ProcessResult result = RunScript("1 move 10 10\n2 jump\n", dump);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("script line 2"), std::string::npos) << result.output;

  // A button can only be pressed on a dialog that is open.
  const ProcessResult press = RunScript("3 press 99 1000\n", dump);
  EXPECT_EQ(press.exitCode, 2);
  EXPECT_NE(press.output.find("script line 1: no dialog 99 is open"), std::string::npos) << press.output;
}

TEST_F(HeadlessRun, StallIsCaughtUpAtMostTwoHundredMilliseconds) {
  std::string dump;
  const ProcessResult result = RunScript("10 stall 5000\n50 quit\n", dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // 50 ticks are 500 ms; the stall adds 5000 ms of which only 200 are caught up as ticks.
  EXPECT_NE(dump.find("\"tick\":50,"), std::string::npos) << dump;
  // 13 skips "virtual_ms": with its quotes and colon.
  const size_t at = dump.find("\"virtual_ms\":");
  ASSERT_NE(at, std::string::npos);
  const long virtualMs = std::stol(dump.substr(at + 13));
  // About 5000 + 500 - 200 = 5300 ms is expected: the 20 caught-up ticks fall inside the stall's
  // 5000 ms. The upper bound leaves 100 ms of slack.
  EXPECT_GE(virtualMs, 5300);
  EXPECT_LE(virtualMs, 5400);
}

// Mouse, key, text and wheel input all come from the script; with seed 1 the two final dumps must
// match byte for byte.
TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameRun) {
  const std::string script = "3 move 100 100\n5 click 200 150\n7 key 65\n9 type hi\n11 wheel -2\n20 quit\n";
  std::string first;
  std::string second;
  ASSERT_EQ(RunScript(script, first).exitCode, 0);
  ASSERT_EQ(RunScript(script, second).exitCode, 0);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(HeadlessRun, ScreenshotIsAPng) {
  const ProcessResult result = Run({"-headless", "-ticks=5", "-screenshot=" + home.File("shot.png")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The first eight bytes must be the PNG file signature.
  EXPECT_EQ(home.Read("shot.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(HeadlessRun, DamagedSettingsAndUnusableFoldersDoNotStopTheGame) {
  // A settings file that does not parse cleanly, together with an -appdata folder under /proc that
  // cannot be created; the run must still exit with 0, say the folder cannot be used and start
  // from the default music level of 0.85.
  home.Write("broken.ini", std::string("[SOFTWARE\\Zundo\nMusicVolume = dword:\x01\x02\xff\n= =\n[", 40));
  const ProcessResult result = Run({"-headless", "-ticks=20", "-registry=" + home.File("broken.ini"),
                                    "-appdata=/proc/zundo-cannot-be-here", "-dump-state=" + home.File("state.json")});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("cannot be used"), std::string::npos) << result.output;
  EXPECT_NE(home.Read("state.json").find("\"musicLevel\":0.85"), std::string::npos);
}

TEST_F(HeadlessRun, WithoutADisplayTheGameSaysSoAndExits) {
  // RunProcess is called directly, so no dummy video driver is set. The empty DISPLAY,
  // WAYLAND_DISPLAY and SDL_VIDEODRIVER values replace any inherited ones, which leaves no display
  // to open, and without -headless the game exits with 1.
  const ProcessResult result = RunProcess(
      ZUNDO_BINARY, {"-ticks=5"},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_CONFIG_HOME=" + home.File("config"),
       "XDG_DATA_HOME=" + home.File("data"), "XDG_RUNTIME_DIR=" + home.Path()},
      30000);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("Failed to initialize"), std::string::npos) << result.output;
}

TEST_F(HeadlessRun, DataFolderArchiveIsOpenedAndABrokenOneIgnored) {
  // A one-file archive is built in memory and saved as main.pak in the folder that -changedir
  // makes current.
  PakWriter writer;
  writer.AddFile("images/dot.txt", {'x'});
  const std::vector<uint8_t> archive = writer.Build();
  std::filesystem::create_directories(home.File("game"));
  home.Write("game/main.pak", std::string(archive.begin(), archive.end()));
  ProcessResult result = Run({"-headless", "-ticks=3", "-changedir=" + home.File("game"), "-trace=" + home.File("t")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(home.Read("t").find("\"event\":\"archive_open\""), std::string::npos);

  // Keeping only the first half of the archive's bytes cuts its directory short; the game must
  // reject the archive, say why and keep running.
  home.Write("game/main.pak", std::string(archive.begin(), archive.begin() + archive.size() / 2));
  result = Run({"-headless", "-ticks=3", "-changedir=" + home.File("game"), "-trace=" + home.File("t")});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(home.Read("t").find("archive_open"), std::string::npos);
  // The player learns why the packed files are missing.
  EXPECT_NE(result.output.find("main.pak is not used: directory record 1 is cut short"), std::string::npos)
      << result.output;
  EXPECT_NE(home.Read("t").find("\"event\":\"archive_rejected\""), std::string::npos);
}

TEST_F(HeadlessRun, SecondCopyWakesTheFirstAndLeaves) {
  // The first copy waits on its notification count; the large max leaves the 60 s process timeout
  // as its only real limit.
  home.Write("wait.txt", "1 waitfor app.instanceNotifications >= 1 max=100000000\n+1 quit\n");
  auto first = std::async(std::launch::async, [this] {
    return Run({"-headless", "-script=" + home.File("wait.txt"), "-dump-state=" + home.File("first.json")}, 60000);
  });
  // The first copy holds the lock once its socket exists.
  for (int i = 0; i < 500 && !std::filesystem::exists(home.File("run/Zundo.sock")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The second copy finds the lock held, notifies the first copy, prints that it is already
  // running and exits with 0.
  const ProcessResult second = Run({"-headless", "-ticks=5"});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
  // get() waits for the background run to finish; its dump must show exactly one notification.
  const ProcessResult firstResult = first.get();
  EXPECT_EQ(firstResult.exitCode, 0) << firstResult.output;
  EXPECT_NE(home.Read("first.json").find("\"instanceNotifications\":1"), std::string::npos);
}

}  // namespace Quor::Testing
