#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "framework/platform/FileInstanceLock.h"
#include "framework/platform/PosixShell.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Platform {

using Testing::TempDir;
using Testing::WriteTextFile;

namespace {

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const sockaddr_un address = AddressOf(path);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));
}

void SendRaw(const std::string& path, const void* data, size_t size) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const sockaddr_un address = AddressOf(path);
  sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
}

}  // namespace

// flock belongs to the open file, so two lock objects in one process conflict like two processes.
TEST(FileInstanceLockTest, TheFirstCopyOwnsTheLock) {
  TempDir dir;
  const FileInstanceLock first("Zundo", dir.Path());
  const FileInstanceLock second("Zundo", dir.Path());
  const FileInstanceLock otherGame("Other", dir.Path());
  EXPECT_TRUE(first.IsOwner());
  EXPECT_FALSE(second.IsOwner());
  EXPECT_TRUE(otherGame.IsOwner());
  EXPECT_EQ(first.LastError(), "");
  EXPECT_EQ(second.LastError(), "");
  EXPECT_TRUE(std::filesystem::exists(dir.File("Zundo.lock")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("Zundo.sock")));
}

TEST(FileInstanceLockTest, NotificationsReachTheOwnerInOrder) {
  TempDir dir;
  FileInstanceLock owner("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  EXPECT_EQ(owner.Poll(), std::nullopt);
  EXPECT_TRUE(second.NotifyOwner({1, 42}));
  EXPECT_TRUE(second.NotifyOwner({2, -7}));
  const auto firstNote = owner.Poll();
  ASSERT_TRUE(firstNote);
  EXPECT_EQ(firstNote->kind, 1u);
  EXPECT_EQ(firstNote->param, 42);
  const auto secondNote = owner.Poll();
  ASSERT_TRUE(secondNote);
  EXPECT_EQ(secondNote->kind, 2u);
  EXPECT_EQ(secondNote->param, -7);
  EXPECT_EQ(owner.Poll(), std::nullopt);
  EXPECT_FALSE(owner.NotifyOwner({1, 1}));
  EXPECT_EQ(second.Poll(), std::nullopt);
}

TEST(FileInstanceLockTest, ForeignDatagramsAreDropped) {
  TempDir dir;
  FileInstanceLock owner("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  SendRaw(dir.File("Zundo.sock"), "abc", 3);
  const uint8_t wrongMagic[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  SendRaw(dir.File("Zundo.sock"), wrongMagic, sizeof wrongMagic);
  const uint8_t tooLong[64] = {};
  SendRaw(dir.File("Zundo.sock"), tooLong, sizeof tooLong);
  ASSERT_TRUE(second.NotifyOwner({3, 9}));
  const auto note = owner.Poll();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->kind, 3u);
  EXPECT_EQ(owner.Poll(), std::nullopt);
}

TEST(FileInstanceLockTest, AStaleSocketFileIsReplaced) {
  TempDir dir;
  LeaveStaleSocket(dir.File("Zundo.sock"));
  FileInstanceLock owner("Zundo", dir.Path());
  ASSERT_TRUE(owner.IsOwner());
  EXPECT_EQ(owner.LastError(), "");
  FileInstanceLock second("Zundo", dir.Path());
  EXPECT_TRUE(second.NotifyOwner({5, 6}));
  EXPECT_TRUE(owner.Poll());
}

TEST(FileInstanceLockTest, TheLockIsFreedWhenTheOwnerGoes) {
  TempDir dir;
  auto owner = std::make_unique<FileInstanceLock>("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  ASSERT_FALSE(second.IsOwner());
  owner.reset();
  EXPECT_FALSE(std::filesystem::exists(dir.File("Zundo.sock")));
  EXPECT_FALSE(second.NotifyOwner({1, 0}));

  FileInstanceLock next("Zundo", dir.Path());
  EXPECT_TRUE(next.IsOwner());
  EXPECT_TRUE(second.NotifyOwner({1, 0}));
  EXPECT_TRUE(next.Poll());
}

TEST(FileInstanceLockTest, ProgramsStartedByTheGameDoNotKeepTheLock) {
  TempDir dir;
  auto owner = std::make_unique<FileInstanceLock>("Zundo", dir.Path());
  PosixShell shell("sleep", 50);
  ASSERT_TRUE(shell.Open("0.3"));
  ASSERT_EQ(shell.RunningChildren(), 1);
  owner.reset();
  EXPECT_TRUE(FileInstanceLock("Zundo", dir.Path()).IsOwner());
}

TEST(FileInstanceLockTest, AMissingFolderIsCreated) {
  TempDir dir;
  const FileInstanceLock owner("Zundo", dir.File("data/Zundo"));
  EXPECT_TRUE(owner.IsOwner());
  EXPECT_EQ(owner.LastError(), "");
  EXPECT_TRUE(std::filesystem::exists(dir.File("data/Zundo/Zundo.lock")));
}

// Without a usable lock the game still starts, as the only copy it can know of.
TEST(FileInstanceLockTest, AnUnusableFolderLetsTheGameRun) {
  TempDir dir;
  WriteTextFile(dir.File("blocked"), "not a folder");
  const FileInstanceLock owner("Zundo", dir.File("blocked"));
  EXPECT_TRUE(owner.IsOwner());
  EXPECT_NE(owner.LastError(), "");

  const std::string longFolder = dir.File(std::string(120, 'x'));
  const FileInstanceLock unreachable("Zundo", longFolder);
  EXPECT_TRUE(unreachable.IsOwner());
  EXPECT_NE(unreachable.LastError().find("too long"), std::string::npos) << unreachable.LastError();
}

TEST(FileInstanceLockTest, DefaultDirectoryPrefersTheRuntimeFolder) {
  const Environment withRuntime = [](const std::string& name) {
    return name == "XDG_RUNTIME_DIR" ? std::string("/run/user/1000") : std::string();
  };
  const Environment without = [](const std::string&) { return std::string(); };
  EXPECT_EQ(FileInstanceLock::DefaultDirectory(withRuntime, "/data/Zundo/"), "/run/user/1000");
  EXPECT_EQ(FileInstanceLock::DefaultDirectory(without, "/data/Zundo/"), "/data/Zundo/");
}

}  // namespace Quor::Platform
