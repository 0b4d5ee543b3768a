/*
 * Writes a file safely by way of a temporary beside it: the temporary is written, synced and
 * renamed over the target, and then the folder is synced. It also removes temporaries that an
 * interrupted write left behind, and reads a whole file while telling a missing file apart from a
 * failed read. SplitFilePath gives the folder and the file name to both the writer and the
 * cleaner. The temporary's name is built from TemporaryPrefix and kTemporaryTail, which is the
 * same pattern that IsTemporaryOf recognises.
 */
#include "framework/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/platform/Paths.h"

namespace Quor::Platform {

namespace {

// Fail returns false so that it can end a chain of ||; it must be called before anything else
// changes errno.
bool Fail(std::string& errorText, const std::string& what) {
  errorText = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    // An interrupted write is retried. A write of zero bytes counts as failure, so the loop cannot
    // spin forever.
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
  // An EINVAL result counts as synced.
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  if (!synced) Fail(errorText, "cannot sync folder " + folder);
  close(fd);
  return synced;
}

// A temporary is the target's name behind a dot, then a dot and six letters or digits (mkostemp's).
constexpr std::string_view kTemporaryTail = "XXXXXX";

std::string TemporaryPrefix(const std::string& fileName) { return "." + fileName + "."; }

bool IsTemporaryOf(const std::string& entryName, const std::string& fileName) {
  const std::string prefix = TemporaryPrefix(fileName);
  // For the file name "a.cfg" the prefix is ".a.cfg.", which is 7 characters, so only names of
  // exactly 13 characters can match.
  if (entryName.size() != prefix.size() + kTemporaryTail.size() || !entryName.starts_with(prefix))
    return false;
  return std::all_of(entryName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entryName.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The folder and the file name of a path; false when it names no file.
bool SplitFilePath(const std::string& path, std::string& folder, std::string& fileName) {
  const size_t slash = path.rfind('/');
  // An empty path, or one ending in a slash such as "dir/", names no file. Without a slash, as in
  // "cfg", the folder is "." and the name is "cfg". The path "/cfg" gives the folder "/".
  if (path.empty() || slash + 1 == path.size()) return false;
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  fileName = path.substr(slash + 1);
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& errorText) {
  std::string folder;
  std::string fileName;
  if (!SplitFilePath(path, folder, fileName)) {
    errorText = "no file name was given";
    return false;
  }
  if (!EnsureDirectory(folder, errorText)) return false;

  // mkostemp replaces the trailing XXXXXX in place, which is why it gets the string's own buffer.
  std::string temporary = JoinPath(folder, TemporaryPrefix(fileName) + std::string(kTemporaryTail));
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Fail(errorText, "cannot create a file in " + folder);
  // Each step runs only while ok holds.
  bool ok = WriteAll(fd, content) || Fail(errorText, "cannot write " + temporary);
  ok = ok && (fsync(fd) == 0 || Fail(errorText, "cannot sync " + temporary));
  // close is tested before ok, so the descriptor is closed even after an earlier failure.
  ok = (close(fd) == 0 || Fail(errorText, "cannot close " + temporary)) && ok;
  // The rename comes only after the sync, so the target is replaced only by data already on disk.
  ok = ok && (rename(temporary.c_str(), path.c_str()) == 0 || Fail(errorText, "cannot replace " + path));
  if (!ok) {
    // After any failure, including a failed rename, the temporary still exists and is deleted
    // here.
    unlink(temporary.c_str());
    return false;
  }
  // If the folder sync fails, the target has already been replaced, but false is still returned.
  return SyncFolder(folder, errorText);
}

void RemoveLeftoverTemporaries(const std::string& path) {
  std::string folder;
  std::string fileName;
  if (!SplitFilePath(path, folder, fileName)) return;
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code overloads throw nothing, and the scan stops at the first error.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // A link is never followed: what it points to is not ours.
    if (IsTemporaryOf(entry->path().filename().string(), fileName) &&
        entry->symlink_status(ignored).type() == fs::file_type::regular)
      fs::remove(entry->path(), ignored);
  }
}

ReadResult ReadWholeFile(const std::string& path, std::string& content, std::string& errorText) {
  // The content is cleared first, so it holds only this file's bytes.
  content.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    Fail(errorText, "cannot read " + path);
    return ReadResult::Failed;
  }
  char buffer[16384];
  ssize_t got = 0;
  // The loop ends at end of file (0) or at a read error other than EINTR; got then stays negative
  // for the check below.
  while ((got = read(fd, buffer, sizeof buffer)) != 0) {
    if (got > 0)
      content.append(buffer, static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  // Fail runs before close, so errno is still the one set by read.
  if (got < 0) Fail(errorText, "cannot read " + path);
  close(fd);
  return got < 0 ? ReadResult::Failed : ReadResult::Ok;
}

}  // namespace Quor::Platform
