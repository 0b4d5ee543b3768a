#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quor {

// Builds a pak archive in memory; files are stored in the order they are added.
class PakWriter {
 public:
  // Adds a file under `name`, a relative path with either slash (stored with backslashes). False, with
  // nothing added, when the name is empty or too long to store, or the archive would outgrow its 32-bit
  // offsets.
  bool AddFile(std::string_view name, std::vector<uint8_t> contents, uint64_t fileTime = 0);

  // The whole archive as it is stored: scrambled.
  std::vector<uint8_t> Build() const;

 private:
  struct File {
    std::string name;
    std::vector<uint8_t> contents;
    uint64_t fileTime = 0;
  };

  std::vector<File> files;
  // Magic, version, the records so far and the end byte.
  int64_t directorySize = 4 + 4 + 1;
  int64_t contentSize = 0;
};

struct PackResult {
  bool ok = false;
  size_t fileCount = 0;
  // Why packing failed, in words for the user; empty on success.
  std::string error;
};

// Packs every regular file below `root` into the archive at `archivePath`, named by its path relative to
// `root`, in byte order of the names. The archive is written beside its destination and renamed over it,
// so a failed pack leaves any earlier archive intact; an earlier archive inside `root` is not packed.
PackResult PackDirectory(const std::filesystem::path& root, const std::filesystem::path& archivePath);

}  // namespace Quor
