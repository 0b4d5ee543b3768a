/*
 * These tests check the single-copy lock, which uses a <name>.lock file and a <name>.sock datagram
 * socket in one folder. The first object for a name owns the lock. Later objects send {kind,
 * value} notifications that the owner reads with Poll. The tests also pin down how a folder is
 * chosen, including the fallback list and the rules for shared places. They cover file modes,
 * stale sockets, malformed or foreign datagrams, and Poll's limit. The helpers create raw sockets
 * and set environment variables for one scope, and each test works inside its own TempDir.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/app/DefaultPlatform.h"
#include "framework/platform/FileInstanceLock.h"
#include "framework/platform/PosixShell.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Platform {

using Testing::TempDir;
using Testing::WriteTextFile;

namespace {

using Notes = std::vector<InstanceLock::Notification>;
// This is larger than any test ever queues, so a Poll with it takes everything waiting.
constexpr size_t kAll = 1000;

// The zero-initialised address keeps sun_path terminated, and strncpy silently cuts a longer path
// short. Callers here pass only short paths.
sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const std::string& path) {
  // Binding creates the socket file, and closing without unlinking leaves that file behind with no
  // receiver.
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const sockaddr_un address = AddressOf(path);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));
}

// Sends exactly the given bytes, without the lock's own message format. The tests judge the effect
// only through the owner's Poll.
void SendRaw(const std::string& path, const void* data, size_t size) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const sockaddr_un address = AddressOf(path);
  sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
}

// Sets an environment variable (empty: unsets it) for one scope.
class ScopedVariable {
 public:
  // The old value is saved before anything changes so the destructor can put it back. An empty
  // value cannot set an empty variable; it always unsets.
  ScopedVariable(const char* variableName, const std::string& value) : name(variableName) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  // Restores the saved value, or unsets the variable if it did not exist before.
  ~ScopedVariable() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // The pointer is kept, not copied, so the name must outlive the object. Every caller here passes
  // a string literal.
  const char* name;
  std::optional<std::string> previous;
};

}  // namespace

// flock belongs to the open file, so two lock objects in one process conflict like two processes.
TEST(FileInstanceLockTest, TheFirstCopyOwnsTheLock) {
  TempDir dir;
  const FileInstanceLock first("Zundo", dir.Path());
  const FileInstanceLock second("Zundo", dir.Path());
  // Locks are per name. "Other" owns its own lock in the same folder, and losing the lock is not
  // an error, so LastError stays empty.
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
  EXPECT_TRUE(owner.Poll(kAll).empty());
  EXPECT_TRUE(second.NotifyOwner({1, 42}));
  EXPECT_TRUE(second.NotifyOwner({2, -7}));
  EXPECT_EQ(owner.Poll(kAll), (Notes{{1, 42}, {2, -7}}));
  EXPECT_TRUE(owner.Poll(kAll).empty());
  // The owner cannot notify itself, and a non-owner's Poll yields nothing.
  EXPECT_FALSE(owner.NotifyOwner({1, 1}));
  EXPECT_TRUE(second.Poll(kAll).empty());
}

TEST(FileInstanceLockTest, ForeignDatagramsAreDropped) {
  TempDir dir;
  FileInstanceLock owner("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  // A 3-byte datagram, a 12-byte one with the wrong leading bytes and a 64-byte one must all be
  // dropped. A valid notification sent after them must still arrive alone.
  SendRaw(dir.File("Zundo.sock"), "abc", 3);
  const uint8_t wrongMagic[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  SendRaw(dir.File("Zundo.sock"), wrongMagic, sizeof wrongMagic);
  const uint8_t tooLong[64] = {};
  SendRaw(dir.File("Zundo.sock"), tooLong, sizeof tooLong);
  ASSERT_TRUE(second.NotifyOwner({3, 9}));
  EXPECT_EQ(owner.Poll(kAll), (Notes{{3, 9}}));
  EXPECT_TRUE(owner.Poll(kAll).empty());
}

TEST(FileInstanceLockTest, AStaleSocketFileIsReplaced) {
  TempDir dir;
  LeaveStaleSocket(dir.File("Zundo.sock"));
  // The leftover socket file must not block the new owner or produce an error. The following
  // notify proves the replacement socket receives messages.
  FileInstanceLock owner("Zundo", dir.Path());
  ASSERT_TRUE(owner.IsOwner());
  EXPECT_EQ(owner.LastError(), "");
  FileInstanceLock second("Zundo", dir.Path());
  EXPECT_TRUE(second.NotifyOwner({5, 6}));
  EXPECT_EQ(owner.Poll(kAll).size(), 1u);
}

TEST(FileInstanceLockTest, TheLockIsFreedWhenTheOwnerGoes) {
  TempDir dir;
  auto owner = std::make_unique<FileInstanceLock>("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  ASSERT_FALSE(second.IsOwner());
  // Destroying the owner removes the socket file, so notifying fails. Once a new owner exists, the
  // same non-owner reaches it. A sender therefore is not tied to the socket that existed when it
  // was made.
  owner.reset();
  EXPECT_FALSE(std::filesystem::exists(dir.File("Zundo.sock")));
  EXPECT_FALSE(second.NotifyOwner({1, 0}));

  FileInstanceLock next("Zundo", dir.Path());
  EXPECT_TRUE(next.IsOwner());
  EXPECT_TRUE(second.NotifyOwner({1, 0}));
  EXPECT_EQ(next.Poll(kAll).size(), 1u);
}

TEST(FileInstanceLockTest, ProgramsStartedByTheGameDoNotKeepTheLock) {
  TempDir dir;
  auto owner = std::make_unique<FileInstanceLock>("Zundo", dir.Path());
  // The child is still sleeping when the owner goes, and the lock must be free anyway. So the
  // child must not hold the lock's open file.
  PosixShell shell("sleep", 50);
  ASSERT_TRUE(shell.Open("0.3"));
  ASSERT_EQ(shell.RunningChildren(), 1);
  owner.reset();
  EXPECT_TRUE(FileInstanceLock("Zundo", dir.Path()).IsOwner());
}

TEST(FileInstanceLockTest, AMissingFolderIsCreated) {
  TempDir dir;
  // Both missing levels, data and data/Zundo, are expected to be created.
  const FileInstanceLock owner("Zundo", dir.File("data/Zundo"));
  EXPECT_TRUE(owner.IsOwner());
  EXPECT_EQ(owner.LastError(), "");
  EXPECT_TRUE(std::filesystem::exists(dir.File("data/Zundo/Zundo.lock")));
}

// Without a usable lock the game still starts, as the only copy it can know of.
TEST(FileInstanceLockTest, AnUnusableFolderLetsTheGameRun) {
  TempDir dir;
  // A regular file stands where the folder should be. The lock cannot be made, yet the object
  // reports ownership with an error text.
  WriteTextFile(dir.File("blocked"), "not a folder");
  const FileInstanceLock owner("Zundo", dir.File("blocked"));
  EXPECT_TRUE(owner.IsOwner());
  EXPECT_NE(owner.LastError(), "");

  // This folder name is long enough that the socket path no longer fits in sun_path.
  const std::string longFolder = dir.File(std::string(120, 'x'));
  const FileInstanceLock unreachable("Zundo", longFolder);
  EXPECT_TRUE(unreachable.IsOwner());
  EXPECT_NE(unreachable.LastError().find("too long"), std::string::npos) << unreachable.LastError();
}

TEST(FileInstanceLockTest, CandidateFoldersEndInAPrivateTemporaryFolder) {
  // The cases show the rules. An absolute XDG_RUNTIME_DIR comes first and replaces the data
  // folder. Otherwise the data folder is used. The list always ends in zundo-<uid> under TMPDIR,
  // without a doubled slash, or under /tmp when TMPDIR is not absolute.
  const std::string privateFolder = "/scratch/zundo-" + std::to_string(getuid());
  const struct {
    std::map<std::string, std::string> variables;
    std::vector<std::string> folders;
  } cases[] = {
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"TMPDIR", "/scratch"}}, {"/run/user/1000", privateFolder}},
      {{{"TMPDIR", "/scratch"}}, {"/data/Zundo/", privateFolder}},
      {{{"XDG_RUNTIME_DIR", "relative"}, {"TMPDIR", "/scratch/"}}, {"/data/Zundo/", privateFolder}},
      {{{"TMPDIR", "relative"}}, {"/data/Zundo/", "/tmp/zundo-" + std::to_string(getuid())}},
  };
  for (const auto& test : cases) {
    // An unlisted variable reads as an empty string.
    const Environment env = [&test](const std::string& name) {
      const auto found = test.variables.find(name);
      return found == test.variables.end() ? std::string() : found->second;
    };
    const std::vector<LockFolder> folders = FileInstanceLock::CandidateFolders(env, "/data/Zundo/", "Zundo");
    ASSERT_EQ(folders.size(), test.folders.size());
    for (size_t i = 0; i < folders.size(); ++i) {
      EXPECT_EQ(folders[i].path, test.folders[i]);
      // Only the final, temporary folder is marked as a shared place.
      EXPECT_EQ(folders[i].inSharedPlace, i + 1 == folders.size()) << folders[i].path;
    }
  }
}

TEST(FileInstanceLockTest, TheSocketIsPrivateWhateverTheUmask) {
  TempDir dir;
  // With umask 0, a file created with permissive modes would show them. Both files must still be
  // 0600.
  const mode_t previous = umask(0);
  const FileInstanceLock owner("Zundo", dir.Path());
  umask(previous);
  ASSERT_TRUE(owner.IsOwner());
  struct stat info {};
  ASSERT_EQ(stat(dir.File("Zundo.sock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(dir.File("Zundo.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Both copies pass over the same folders, so they meet in the first one that serves.
TEST(FileInstanceLockTest, FoldersThatCannotServeArePassedOver) {
  TempDir dir;
  WriteTextFile(dir.File("blocked"), "not a folder");
  // The first folder is too long for a socket path and the second is a regular file. The owner
  // should settle on the third and record one problem for each folder passed over, in order.
  const std::vector<LockFolder> folders = {
      {dir.File(std::string(120, 'x'))}, {dir.File("blocked")}, {dir.File("usable")}};
  FileInstanceLock owner("Zundo", folders);
  ASSERT_TRUE(owner.IsOwner());
  EXPECT_EQ(owner.Folder(), dir.File("usable"));
  ASSERT_EQ(owner.Problems().size(), 2u);
  EXPECT_NE(owner.Problems()[0].find("too long"), std::string::npos) << owner.Problems()[0];
  EXPECT_NE(owner.Problems()[1].find("blocked"), std::string::npos) << owner.Problems()[1];
  EXPECT_TRUE(std::filesystem::exists(dir.File("usable/Zundo.sock")));

  FileInstanceLock second("Zundo", folders);
  EXPECT_FALSE(second.IsOwner());
  EXPECT_EQ(second.Folder(), dir.File("usable"));
  EXPECT_TRUE(second.NotifyOwner({0, 0}));
  EXPECT_EQ(owner.Poll(kAll), (Notes{{0, 0}}));
}

// The temporary folder is everyone's: the lock's folder there must be ours, real and closed.
TEST(FileInstanceLockTest, AFolderInASharedPlaceMustBeOursAndPrivate) {
  TempDir dir;
  // In a shared place, a missing folder is created and an existing world-writable one is narrowed.
  // Both are expected to end up at 0700.
  const LockFolder fresh{dir.File("fresh"), true};
  const FileInstanceLock made("Zundo", std::vector<LockFolder>{fresh});
  EXPECT_EQ(made.Folder(), fresh.path);

  ASSERT_EQ(mkdir(dir.File("open").c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.File("open").c_str(), 0777), 0);
  const FileInstanceLock narrowed("Zundo", std::vector<LockFolder>{{dir.File("open"), true}});
  EXPECT_EQ(narrowed.Folder(), dir.File("open"));
  for (const char* name : {"fresh", "open"}) {
    struct stat info {};
    ASSERT_EQ(stat(dir.File(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << name;
  }

  // Someone else's link to a folder of ours is not followed.
  ASSERT_EQ(mkdir(dir.File("target").c_str(), 0700), 0);
  ASSERT_EQ(symlink(dir.File("target").c_str(), dir.File("link").c_str()), 0);
  // The link is refused: no folder is chosen and Folder is empty. The object still counts as
  // owner, and nothing is written into the target.
  const FileInstanceLock linked("Zundo", std::vector<LockFolder>{{dir.File("link"), true}});
  EXPECT_EQ(linked.Folder(), "");
  EXPECT_TRUE(linked.IsOwner());
  EXPECT_FALSE(std::filesystem::exists(dir.File("target/Zundo.lock")));

  // Only root can hand a folder to uid 65534. Such a folder must be refused with a message naming
  // another user.
  if (geteuid() == 0) {
    ASSERT_EQ(mkdir(dir.File("theirs").c_str(), 0700), 0);
    ASSERT_EQ(chown(dir.File("theirs").c_str(), 65534, 65534), 0);
    const FileInstanceLock foreign("Zundo", std::vector<LockFolder>{{dir.File("theirs"), true}});
    EXPECT_EQ(foreign.Folder(), "");
    EXPECT_NE(foreign.LastError().find("another user"), std::string::npos) << foreign.LastError();
  }
}

// A too-long runtime folder, or a data folder that cannot be one, moves the lock to the private
// temporary folder, and says so.
TEST(FileInstanceLockTest, TheGameFallsBackToAPrivateTemporaryFolder) {
  TempDir dir;
  WriteTextFile(dir.File("blocked"), "not a folder");
  // The fallback folder is the lowercased lock name, a dash and the uid, under TMPDIR, which each
  // case points at the test's folder.
  const std::string privateFolder = dir.File("zundofallback-" + std::to_string(getuid()));
  const struct {
    std::string runtime;
    std::string dataFolder;
  } cases[] = {
      {dir.File(std::string(120, 'r')), dir.File("data")},
      {"", dir.File("blocked")},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.runtime + " " + test.dataFolder);
    // An empty runtime value unsets XDG_RUNTIME_DIR, so the second case starts from the data
    // folder, which cannot serve.
    ScopedVariable runtime("XDG_RUNTIME_DIR", test.runtime);
    ScopedVariable temporary("TMPDIR", dir.Path());
    // Stderr is captured so the test can check that the chosen fallback folder is reported.
    testing::internal::CaptureStderr();
    const std::unique_ptr<InstanceLock> owner =
        DefaultPlatform::CreateInstanceLock("ZundoFallback", test.dataFolder);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(owner->IsOwner());
    EXPECT_TRUE(std::filesystem::exists(privateFolder + "/ZundoFallback.sock"));
    EXPECT_NE(said.find(privateFolder), std::string::npos) << said;

    // A second copy must reach the same fallback folder and find the owner there.
    const std::unique_ptr<InstanceLock> second =
        DefaultPlatform::CreateInstanceLock("ZundoFallback", test.dataFolder);
    EXPECT_FALSE(second->IsOwner());
    EXPECT_TRUE(second->NotifyOwner({0, 0}));
  }
}

TEST(FileInstanceLockTest, APollTakesAtMostTheMessagesAskedFor) {
  TempDir dir;
  FileInstanceLock owner("Zundo", dir.Path());
  FileInstanceLock second("Zundo", dir.Path());
  for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(second.NotifyOwner({1, i}));
  // A limit of 2 takes the first two notifications and leaves the other three queued in order.
  EXPECT_EQ(owner.Poll(2), (Notes{{1, 0}, {1, 1}}));
  // Foreign messages count too: they are what a flood is made of.
  for (int i = 0; i < 3; ++i) SendRaw(dir.File("Zundo.sock"), "junk", 4);
  ASSERT_TRUE(second.NotifyOwner({2, 0}));
  EXPECT_EQ(owner.Poll(3), (Notes{{1, 2}, {1, 3}, {1, 4}}));
  // This poll spends its whole limit on the three junk datagrams, so it returns nothing although
  // {2, 0} is still waiting.
  EXPECT_TRUE(owner.Poll(3).empty());
  EXPECT_EQ(owner.Poll(1), (Notes{{2, 0}}));
}

// Only root can act as another user here; the socket is opened to everyone to show that the
// sender's credentials are checked, not only the file's mode.
TEST(FileInstanceLockTest, MessagesFromAnotherUserAreDropped) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to send as another user";
  TempDir dir;
  FileInstanceLock owner("Zundo", dir.Path());
  // Opening the folder and the socket lets the child reach the socket after it drops to uid 65534.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.File("Zundo.sock").c_str(), 0666), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The stranger is built while still root, before the identity change, and is not the owner.
    // Only its send happens as the other user.
    FileInstanceLock stranger("Zundo", dir.Path());
    // The group is dropped first, because once setuid leaves root, setgid could no longer succeed.
    const bool sent = setgid(65534) == 0 && setuid(65534) == 0 && stranger.NotifyOwner({0, 7});
    // _exit leaves the child without running atexit handlers or static destructors, so the
    // parent's test state stays untouched.
    _exit(sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Exit status 0 proves the datagram was sent, so an empty Poll means the owner dropped it.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's message was not sent";
  EXPECT_TRUE(owner.Poll(kAll).empty());

  // A message from the same user is still accepted after the dropped one.
  FileInstanceLock second("Zundo", dir.Path());
  ASSERT_TRUE(second.NotifyOwner({0, 8}));
  EXPECT_EQ(owner.Poll(kAll), (Notes{{0, 8}}));
}

}  // namespace Quor::Platform
