#pragma once

#include <string>
#include <vector>

#include "framework/platform/InstanceLock.h"
#include "framework/platform/Paths.h"

namespace Quor::Platform {

// A folder the lock may live in.
struct LockFolder {
  std::string path;
  // The folder sits in a place every user can write to (the temporary folder), where someone else
  // could have made it first or planted a link: it is used only when it is a real folder owned by us,
  // and it is closed to everyone else.
  bool inSharedPlace = false;
};

// One running copy per user through flock on "<folder>/<name>.lock". The owner also binds the datagram
// socket "<folder>/<name>.sock" (mode 0600 whatever the umask), where later copies drop their
// notifications; messages from other users are dropped by their sender's credentials. The lock is held
// for the object's life and is not inherited by programs the game starts.
//
// The folders are tried in order; one is passed over, with the reason in Problems, when the socket's
// path is too long for a socket address, the folder cannot be made or is not safe, the lock file cannot
// be opened or locked, or the socket cannot be bound. Two copies of one user pass over the same folders
// and so meet in the same one. When no folder serves, the copy runs as owner, as a missing lock must not
// keep the player from the game.
class FileInstanceLock final : public InstanceLock {
 public:
  FileInstanceLock(const std::string& name, const std::vector<LockFolder>& folders);
  FileInstanceLock(const std::string& name, const std::string& onlyFolder)
      : FileInstanceLock(name, std::vector<LockFolder>{LockFolder{onlyFolder}}) {}
  ~FileInstanceLock() override;
  FileInstanceLock(const FileInstanceLock&) = delete;
  FileInstanceLock& operator=(const FileInstanceLock&) = delete;

  // Where the lock of `product` is looked for: $XDG_RUNTIME_DIR, which is private to the user and
  // cleared at log-out, else the data folder; when that fails, a private folder "<product in lower
  // case>-<uid>" in $TMPDIR (else /tmp), which every copy of the user names alike.
  static std::vector<LockFolder> CandidateFolders(const Environment& env, const std::string& dataFolder,
                                                  const std::string& product);

  bool IsOwner() const override { return owner; }
  // Only a copy that is not the owner has someone to notify.
  bool NotifyOwner(const Notification& note) override;
  std::vector<Notification> Poll(size_t maxMessages) override;

  // The folder the lock lives in; empty when no folder served.
  const std::string& Folder() const { return folder; }
  // Why folders were passed over, one line each, in the order they were tried.
  const std::vector<std::string>& Problems() const { return problems; }
  // The last problem met, also when notifying; empty when there was none.
  std::string LastError() const { return problems.empty() ? std::string() : problems.back(); }

 private:
  // True when the copy settled in the folder, as owner or not.
  bool Settle(const std::string& name, const LockFolder& candidate);
  bool Listen(std::string& errorText);
  void CloseLock();

  std::string folder;
  std::string socketPath;
  std::vector<std::string> problems;
  int lockFd = -1;
  int socketFd = -1;
  bool owner = false;
};

}  // namespace Quor::Platform
