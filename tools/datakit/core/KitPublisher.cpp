/*
 * Turns a checked Kit into a directory on disk. PublishKit builds the whole tree in a hidden
 * sibling folder. WriteTree writes loose files there and gathers packable ones into one archive,
 * written last. Only a full success is renamed over the target: the previous kit is first moved
 * aside and deleted at the end. File counts, byte totals and the first error go into
 * PublishResult.
 */
#include "tools/datakit/core/KitPublisher.h"

#include <fstream>

#include "framework/files/PakFormat.h"
#include "framework/files/PakWriter.h"

namespace Datakit {

namespace {

// Every archived file carries the same time, so two generations give the same archive.
constexpr uint64_t kArchiveFileTime = Quor::FileTimeFromUnix(1704067200, 0);  // 2024-01-01 00:00 UTC

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  // Parent folders are created first; the result is true only when both the folder creation and
  // the stream succeeded.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !error && out.good();
}

std::filesystem::path Beside(const std::filesystem::path& outDir, const std::string& suffix) {
  // For "/out/kit" and ".partial" this gives "/out/.kit.partial", a hidden sibling in the same
  // parent folder.
  return outDir.parent_path() / ("." + outDir.filename().string() + suffix);
}

bool WriteTree(const Kit& kit, const std::filesystem::path& root, bool plain, PublishResult& result) {
  Quor::PakWriter archive;
  for (const auto& [path, file] : kit.Files()) {
    if (!plain && file.storage == Storage::Packable) {
      if (!archive.AddFile(path, file.bytes, kArchiveFileTime)) {
        result.error = "cannot archive '" + path + "'";
        return false;
      }
      ++result.packedFiles;
    } else {
      if (!WriteFile(root / path, file.bytes)) {
        result.error = "cannot write '" + (root / path).string() + "'";
        return false;
      }
      ++result.diskFiles;
      result.totalBytes += file.bytes.size();
    }
  }
  // With no packable files, always the case in plain mode, no archive is written.
  if (result.packedFiles == 0) return true;
  const std::vector<uint8_t> packed = archive.Build();
  // totalBytes counts the built archive's size, not the sizes of the files inside it.
  result.totalBytes += packed.size();
  if (!WriteFile(root / "main.pak", packed)) {
    result.error = "cannot write '" + (root / "main.pak").string() + "'";
    return false;
  }
  return true;
}

}  // namespace

PublishResult PublishKit(const Kit& kit, const std::filesystem::path& outDir, bool plain) {
  PublishResult result;
  const std::filesystem::path target = std::filesystem::absolute(outDir).lexically_normal();
  const std::filesystem::path building = Beside(target, ".partial");
  const std::filesystem::path retired = Beside(target, ".old");
  std::error_code error;
  // Leftovers from an earlier run are removed first; errors from these removals are not checked.
  std::filesystem::remove_all(building, error);
  std::filesystem::remove_all(retired, error);
  if (!std::filesystem::create_directories(building, error) || !WriteTree(kit, building, plain, result)) {
    // WriteTree sets its own message, so this generic one applies only when the building folder
    // could not be created.
    if (result.error.empty()) result.error = "cannot create '" + building.string() + "'";
    std::filesystem::remove_all(building, error);
    return result;
  }
  // The old kit stays until the new one has its place: two renames, no copy.
  const bool hadKit = std::filesystem::exists(target, error);
  // Each rename runs only while no error is set, so a failed first rename skips the second.
  if (hadKit) std::filesystem::rename(target, retired, error);
  if (!error) std::filesystem::rename(building, target, error);
  if (error) {
    result.error = "cannot move the new kit to '" + target.string() + "': " + error.message();
    // If the target is gone after a failure, the retired kit is renamed back so the earlier kit is
    // in place again.
    if (hadKit && !std::filesystem::exists(target)) std::filesystem::rename(retired, target, error);
    std::filesystem::remove_all(building, error);
    return result;
  }
  std::filesystem::remove_all(retired, error);
  result.ok = true;
  return result;
}

}  // namespace Datakit
