#pragma once

#include <string>

#include "framework/platform/InstanceLock.h"
#include "framework/platform/Paths.h"

namespace Quor::Platform {

// One running copy per user through flock on "<directory>/<name>.lock". The owner also binds the
// datagram socket "<directory>/<name>.sock", where later copies drop their notifications. The lock is
// held for the object's life and is not inherited by programs the game starts. When the lock file
// cannot be used at all (not because another copy holds it) the copy runs as owner, as a missing lock
// must not keep the player from the game; LastError says why.
class FileInstanceLock final : public InstanceLock {
 public:
  FileInstanceLock(const std::string& name, const std::string& directory);
  ~FileInstanceLock() override;
  FileInstanceLock(const FileInstanceLock&) = delete;
  FileInstanceLock& operator=(const FileInstanceLock&) = delete;

  // $XDG_RUNTIME_DIR, which is private to the user and cleared at log-out; else the fallback folder.
  static std::string DefaultDirectory(const Environment& env, const std::string& fallback);

  bool IsOwner() const override { return owner; }
  // Only a copy that is not the owner has someone to notify.
  bool NotifyOwner(const Notification& note) override;
  std::optional<Notification> Poll() override;
  const std::string& LastError() const { return lastError; }

 private:
  void Listen();

  std::string socketPath;
  std::string lastError;
  int lockFd = -1;
  int socketFd = -1;
  bool owner = false;
};

}  // namespace Quor::Platform
