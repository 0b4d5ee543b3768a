#include "framework/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "framework/platform/Paths.h"

namespace Quor::Platform {

namespace {

bool Fail(std::string& errorText, const std::string& what) {
  errorText = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Some file systems cannot sync a folder and say so with EINVAL; the rename is done all the same.
bool SyncFolder(const std::string& folder, std::string& errorText) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(errorText, "cannot open folder " + folder);
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  if (!synced) Fail(errorText, "cannot sync folder " + folder);
  close(fd);
  return synced;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& errorText) {
  const size_t slash = path.rfind('/');
  if (path.empty() || slash + 1 == path.size()) {
    errorText = "no file name was given";
    return false;
  }
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (!EnsureDirectory(folder, errorText)) return false;

  std::string temporary = JoinPath(folder, "." + path.substr(slash + 1) + ".XXXXXX");
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Fail(errorText, "cannot create a file in " + folder);
  bool ok = WriteAll(fd, content) || Fail(errorText, "cannot write " + temporary);
  ok = ok && (fsync(fd) == 0 || Fail(errorText, "cannot sync " + temporary));
  ok = (close(fd) == 0 || Fail(errorText, "cannot close " + temporary)) && ok;
  ok = ok && (rename(temporary.c_str(), path.c_str()) == 0 || Fail(errorText, "cannot replace " + path));
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(folder, errorText);
}

ReadResult ReadWholeFile(const std::string& path, std::string& content, std::string& errorText) {
  content.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    Fail(errorText, "cannot read " + path);
    return ReadResult::Failed;
  }
  char buffer[16384];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) != 0) {
    if (got > 0)
      content.append(buffer, static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  if (got < 0) Fail(errorText, "cannot read " + path);
  close(fd);
  return got < 0 ? ReadResult::Failed : ReadResult::Ok;
}

}  // namespace Quor::Platform
