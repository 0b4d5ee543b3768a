#include "framework/platform/FileInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quor::Platform {

namespace {

// Every notification is one datagram of exactly this layout; anything else on the socket is dropped.
constexpr uint32_t kMagic = 0x524F5551;  // "QUOR" in memory on little-endian machines
constexpr size_t kMessageSize = 12;
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// A folder in a place everyone can write to. Once it is a real folder of ours, no one else can replace
// or rename it, as such places (/tmp) carry the sticky bit; so checking it once is enough.
bool PreparePrivateFolder(const std::string& path, std::string& errorText) {
  if (mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
    errorText = ErrnoText("cannot create folder " + path);
    return false;
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    errorText = ErrnoText("cannot inspect folder " + path);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    errorText = path + " is not a folder (a link or a file is in the way)";
    return false;
  }
  if (info.st_uid != geteuid()) {
    errorText = path + " belongs to another user";
    return false;
  }
  if ((info.st_mode & 077) != 0 && chmod(path.c_str(), kPrivateFolderMode) != 0) {
    errorText = ErrnoText("cannot close folder " + path + " to other users");
    return false;
  }
  return true;
}

bool PrepareFolder(const LockFolder& candidate, std::string& errorText) {
  if (candidate.inSharedPlace) return PreparePrivateFolder(candidate.path, errorText);
  return EnsureDirectory(candidate.path, errorText, kPrivateFolderMode);
}

// Datagrams carry their sender's credentials (SO_PASSCRED); only the user's own copies may talk to it,
// even if the socket's mode were ever wider than ours.
bool SentByThisUser(msghdr& header) {
  for (cmsghdr* part = CMSG_FIRSTHDR(&header); part != nullptr; part = CMSG_NXTHDR(&header, part)) {
    if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_CREDENTIALS) continue;
    ucred sender{};
    std::memcpy(&sender, CMSG_DATA(part), sizeof sender);
    return sender.uid == getuid();
  }
  return false;
}

std::string TemporaryFolder(const Environment& env) {
  const std::string set = env("TMPDIR");
  return !set.empty() && set.front() == '/' ? set : std::string("/tmp");
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

}  // namespace

FileInstanceLock::FileInstanceLock(const std::string& name, const std::vector<LockFolder>& folders) {
  for (const LockFolder& candidate : folders) {
    if (Settle(name, candidate)) return;
  }
  owner = true;
}

FileInstanceLock::~FileInstanceLock() {
  // The socket file goes first, while the lock still guarantees that it is ours.
  if (socketFd >= 0) {
    unlink(socketPath.c_str());
    close(socketFd);
  }
  // Closing releases the lock. The lock file stays: removing it could let two copies lock two files.
  CloseLock();
}

std::vector<LockFolder> FileInstanceLock::CandidateFolders(const Environment& env,
                                                           const std::string& dataFolder,
                                                           const std::string& product) {
  std::vector<LockFolder> folders;
  const std::string runtime = RuntimeDir(env);
  if (!runtime.empty()) {
    folders.push_back(LockFolder{runtime});
  } else if (!dataFolder.empty()) {
    folders.push_back(LockFolder{dataFolder});
  }
  const std::string privateFolder =
      JoinPath(TemporaryFolder(env), LowerCase(product) + "-" + std::to_string(getuid()));
  folders.push_back(LockFolder{privateFolder, true});
  return folders;
}

bool FileInstanceLock::Settle(const std::string& name, const LockFolder& candidate) {
  socketPath = JoinPath(candidate.path, name + ".sock");
  sockaddr_un address{};
  std::string errorText;
  if (!MakeAddress(socketPath, address)) {
    problems.push_back("socket path too long: " + socketPath);
    return false;
  }
  if (!PrepareFolder(candidate, errorText)) {
    problems.push_back(errorText);
    return false;
  }
  const std::string lockPath = JoinPath(candidate.path, name + ".lock");
  lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
  if (lockFd < 0) {
    problems.push_back(ErrnoText("cannot open " + lockPath));
    return false;
  }
  int locked = 0;
  while ((locked = flock(lockFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0 && errno == EWOULDBLOCK) {
    folder = candidate.path;
    return true;
  }
  if (locked != 0) {
    problems.push_back(ErrnoText("cannot lock " + lockPath));
  } else if (Listen(errorText)) {
    folder = candidate.path;
    owner = true;
    return true;
  } else {
    problems.push_back(errorText);
  }
  CloseLock();
  return false;
}

bool FileInstanceLock::Listen(std::string& errorText) {
  sockaddr_un address{};
  MakeAddress(socketPath, address);
  socketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Bind makes the socket file with the socket's own mode less the umask, so narrowing the socket first
  // keeps the file private whatever the umask from its first moment; systems whose sockets refuse the
  // fchmod get the file narrowed by the chmod after bind.
  if (socketFd >= 0) static_cast<void>(fchmod(socketFd, kPrivateFileMode));
  const int on = 1;
  // Credentials are asked for before bind, so that no message arrives without them.
  const bool bound = socketFd >= 0 && setsockopt(socketFd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0 &&
                     // A socket file left by a copy that crashed would make bind fail; holding the
                     // lock, it is ours to remove.
                     (unlink(socketPath.c_str()) == 0 || errno == ENOENT) &&
                     bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     chmod(socketPath.c_str(), kPrivateFileMode) == 0;
  if (bound) return true;
  errorText = ErrnoText("cannot listen on " + socketPath);
  if (socketFd >= 0) close(socketFd);
  socketFd = -1;
  return false;
}

void FileInstanceLock::CloseLock() {
  if (lockFd >= 0) close(lockFd);
  lockFd = -1;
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
  if (sent < 0) problems.push_back(ErrnoText("cannot notify " + socketPath));
  close(fd);
  return sent == static_cast<ssize_t>(sizeof message);
}

std::vector<InstanceLock::Notification> FileInstanceLock::Poll(size_t maxMessages) {
  std::vector<Notification> notes;
  if (socketFd < 0) return notes;
  for (size_t taken = 0; taken < maxMessages; ++taken) {
    // One byte more than a notification, so that a longer datagram shows as one.
    uint8_t message[kMessageSize + 1];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    iovec part{message, sizeof message};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    const ssize_t got = recvmsg(socketFd, &header, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    if (got != static_cast<ssize_t>(kMessageSize) || !SentByThisUser(header)) continue;
    uint32_t magic = 0;
    std::memcpy(&magic, message, 4);
    if (magic != kMagic) continue;
    Notification note;
    std::memcpy(&note.kind, message + 4, 4);
    std::memcpy(&note.param, message + 8, 4);
    notes.push_back(note);
  }
  return notes;
}

}  // namespace Quor::Platform
