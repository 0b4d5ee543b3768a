/*
 * Reads and writes one store file and its ".bak" companion, caching in mainContent and
 * backupContent what each file is known to hold. Reads go through ReadLimited and leave the cache
 * untouched; the caller marks content good with UseMain or UseBackup only after checking it.
 * WriteBackup copies the cached good main content, not the file on disk, into the backup, so a
 * main file never marked good never replaces the backup. WriteMain records each content it writes,
 * which lets later saves skip unchanged files.
 */
#include "game/players/detail/BackedUpFile.h"

#include <filesystem>

#include "framework/platform/Paths.h"

namespace {

using Quor::Platform::ReadResult;

// Only a regular file of sane size is read: a device or a pipe in its place could be read forever.
ReadResult ReadLimited(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Missing is decided before the error test, so a path that does not exist reads as Missing
  // rather than Failed.
  if (status.type() == std::filesystem::file_type::not_found) return ReadResult::Missing;
  // The trailing error test catches a failing file_size; the size is compared in bytes against
  // kMaxBytes, which is 64 MiB.
  if (error || status.type() != std::filesystem::file_type::regular ||
      std::filesystem::file_size(path, error) > CBackedUpFile::kMaxBytes || error)
    return ReadResult::Failed;
  std::string errorText;
  return Quor::Platform::ReadWholeFile(path, bytes, errorText);
}

}  // namespace

CBackedUpFile::CBackedUpFile(const std::string& folder, const std::string& fileName)
    : path(Quor::Platform::JoinPath(folder, fileName)) {}

ReadResult CBackedUpFile::ReadMain(std::string& bytes) const { return ReadLimited(path, bytes); }

ReadResult CBackedUpFile::ReadBackup(std::string& bytes) const { return ReadLimited(path + ".bak", bytes); }

void CBackedUpFile::UseMain(std::string bytes) { mainContent = std::move(bytes); }

void CBackedUpFile::UseBackup(std::string bytes) { backupContent = std::move(bytes); }

void CBackedUpFile::SetAside() const {
  std::error_code ignored;
  std::filesystem::copy_file(path, path + ".unreadable", std::filesystem::copy_options::overwrite_existing,
                             ignored);
}

void CBackedUpFile::RemoveLeftoverTemporaries() const {
  Quor::Platform::RemoveLeftoverTemporaries(path);
  Quor::Platform::RemoveLeftoverTemporaries(path + ".bak");
}

bool CBackedUpFile::WriteBackup(std::string& errorText) {
  // Returns true without writing when no good main content is known or the backup already holds
  // it.
  if (!mainContent || mainContent == backupContent) return true;
  if (!Quor::Platform::WriteFileAtomically(path + ".bak", *mainContent, errorText)) return false;
  // Recording it lets a later save with the same main content skip the backup write.
  backupContent = mainContent;
  return true;
}

bool CBackedUpFile::WriteMain(const std::string& content, std::string& errorText) {
  // Every write syncs the disk, and most changes touch one file only.
  if (mainContent == content) return true;
  if (!Quor::Platform::WriteFileAtomically(path, content, errorText)) return false;
  // Updated only after a successful write, so a failed write is tried again on the next save.
  mainContent = content;
  return true;
}
