#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/platform/PosixShell.h"
#include "framework/platform/RecordingShell.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Platform {

using Testing::TempDir;
using Testing::WriteTextFile;

namespace {

// Open returns as soon as a child exits, so a long window costs nothing here and keeps a busy
// machine from turning a quick failure into "still running".
constexpr uint32_t kPatientMs = 10000;

// Zombies among this process's children, read from /proc so that no child is reaped here.
int ZombieChildren() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    // "pid (command) state ppid ...": the command may hold anything, so read after its last ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

// Waits until the shell's reaping threads are done, then checks that no zombie is left.
void ExpectAllChildrenReaped(const PosixShell& shell) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (shell.RunningChildren() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(shell.RunningChildren(), 0);
  EXPECT_EQ(ZombieChildren(), 0);
}

std::string MakeScript(const TempDir& dir, const std::string& body) {
  const std::string path = dir.File("script.sh");
  WriteTextFile(path, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

}  // namespace

TEST(PosixShellTest, AHandlerThatSucceedsOpensTheTarget) {
  PosixShell shell("/bin/true", kPatientMs);
  EXPECT_TRUE(shell.Open("https://example.invalid/"));
  EXPECT_EQ(shell.LastError(), "");
  ExpectAllChildrenReaped(shell);
}

TEST(PosixShellTest, AHandlerThatFailsQuicklyIsAFailure) {
  PosixShell shell("false", kPatientMs);
  EXPECT_FALSE(shell.Open("https://example.invalid/"));
  EXPECT_NE(shell.LastError().find("exit status 1"), std::string::npos) << shell.LastError();
  ExpectAllChildrenReaped(shell);
}

TEST(PosixShellTest, AMissingHandlerIsAFailure) {
  for (const char* program : {"zundo-no-such-handler", "/nonexistent/xdg-open"}) {
    PosixShell shell(program);
    EXPECT_FALSE(shell.Open("https://example.invalid/")) << program;
    EXPECT_NE(shell.LastError().find(program), std::string::npos) << shell.LastError();
    EXPECT_EQ(shell.RunningChildren(), 0);
  }
}

// What a shell prints when the program it should run is not there.
TEST(PosixShellTest, ExitStatus127IsAFailure) {
  TempDir dir;
  PosixShell shell(MakeScript(dir, "exit 127"), kPatientMs);
  EXPECT_FALSE(shell.Open("file.txt"));
  EXPECT_NE(shell.LastError().find("127"), std::string::npos) << shell.LastError();
  ExpectAllChildrenReaped(shell);
}

TEST(PosixShellTest, AHandlerStillRunningCountsAsStartedWithoutBlocking) {
  PosixShell shell("sleep", 100);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(shell.Open("1"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(shell.RunningChildren(), 1);
  ExpectAllChildrenReaped(shell);
}

TEST(PosixShellTest, TheTargetReachesTheHandlerUntouched) {
  TempDir dir;
  const std::string target = dir.File("two words; $(echo no) `x` 'q' \"d\" * ~ \xC3\xBC");
  PosixShell shell("touch", kPatientMs);
  ASSERT_TRUE(shell.Open(target)) << shell.LastError();
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  ExpectAllChildrenReaped(shell);
}

TEST(PosixShellTest, ATargetStartingWithADashIsNotAnOption) {
  TempDir dir;
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  PosixShell shell("touch", kPatientMs);
  EXPECT_TRUE(shell.Open("-n"));
  std::filesystem::current_path(saved);
  EXPECT_TRUE(std::filesystem::exists(dir.File("-n")));
  EXPECT_FALSE(shell.Open(""));
  ExpectAllChildrenReaped(shell);
}

TEST(RecordingShellTest, RecordsTargetsAndAnswersAsTold) {
  RecordingShell shell;
  EXPECT_TRUE(shell.Open("https://example.invalid/a"));
  shell.result = false;
  EXPECT_FALSE(shell.Open("play.url"));
  EXPECT_EQ(shell.targets, (std::vector<std::string>{"https://example.invalid/a", "play.url"}));
  EXPECT_FALSE(RecordingShell(false).Open("x"));
}

}  // namespace Quor::Platform
