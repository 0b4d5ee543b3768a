#include "framework/platform/FileInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quor::Platform {

namespace {

// Every notification is one datagram of exactly this layout; anything else on the socket is dropped.
constexpr uint32_t kMagic = 0x524F5551;  // "QUOR" in memory on little-endian machines
constexpr size_t kMessageSize = 12;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

FileInstanceLock::FileInstanceLock(const std::string& name, const std::string& directory)
    : socketPath(JoinPath(directory, name + ".sock")) {
  const std::string lockPath = JoinPath(directory, name + ".lock");
  owner = true;
  if (!EnsureDirectory(directory, lastError)) return;
  lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0) {
    lastError = "cannot open " + lockPath + ": " + std::strerror(errno);
    return;
  }
  int locked = 0;
  while ((locked = flock(lockFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    owner = errno != EWOULDBLOCK;
    if (owner) lastError = "cannot lock " + lockPath + ": " + std::strerror(errno);
    return;
  }
  Listen();
}

FileInstanceLock::~FileInstanceLock() {
  // The socket file goes first, while the lock still guarantees that it is ours.
  if (socketFd >= 0) {
    unlink(socketPath.c_str());
    close(socketFd);
  }
  // Closing releases the lock. The lock file stays: removing it could let two copies lock two files.
  if (lockFd >= 0) close(lockFd);
}

std::string FileInstanceLock::DefaultDirectory(const Environment& env, const std::string& fallback) {
  const std::string runtime = RuntimeDir(env);
  return runtime.empty() ? fallback : runtime;
}

void FileInstanceLock::Listen() {
  sockaddr_un address{};
  if (!MakeAddress(socketPath, address)) {
    lastError = "socket path too long: " + socketPath;
    return;
  }
  // A socket file left by a copy that crashed would make bind fail; holding the lock, it is ours to remove.
  unlink(socketPath.c_str());
  socketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socketFd >= 0 && bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return;
  lastError = "cannot listen on " + socketPath + ": " + std::strerror(errno);
  if (socketFd >= 0) close(socketFd);
  socketFd = -1;
}

bool FileInstanceLock::NotifyOwner(const Notification& note) {
  sockaddr_un address{};
  if (owner || !MakeAddress(socketPath, address)) return false;
  uint8_t message[kMessageSize];
  std::memcpy(message, &kMagic, 4);
  std::memcpy(message + 4, &note.kind, 4);
  std::memcpy(message + 8, &note.param, 4);
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const ssize_t sent = sendto(fd, message, sizeof message, MSG_DONTWAIT | MSG_NOSIGNAL,
                              reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (sent < 0) lastError = "cannot notify " + socketPath + ": " + std::strerror(errno);
  close(fd);
  return sent == static_cast<ssize_t>(sizeof message);
}

std::optional<InstanceLock::Notification> FileInstanceLock::Poll() {
  if (socketFd < 0) return std::nullopt;
  for (;;) {
    uint8_t message[kMessageSize + 1];
    const ssize_t got = recv(socketFd, message, sizeof message, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got != static_cast<ssize_t>(kMessageSize)) continue;
    uint32_t magic = 0;
    std::memcpy(&magic, message, 4);
    if (magic != kMagic) continue;
    Notification note;
    std::memcpy(&note.kind, message + 4, 4);
    std::memcpy(&note.param, message + 8, 4);
    return note;
  }
}

}  // namespace Quor::Platform
