/*
 * Builds pak archives. PakWriter collects named files and keeps running directory and content
 * sizes, so AddFile can refuse any file that would push offsets past 32 bits. Build emits the
 * magic, the version, one record per file, an end byte and then all contents, with every byte
 * XORed with kPakKey. PackDirectory lists a folder, feeds each file to a writer and writes the
 * result through a partial file that is renamed into place.
 */
#include "framework/files/PakWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "framework/files/PakFormat.h"

namespace Quor {

namespace {

// Per directory record, besides the name itself: a leading byte, the name length byte, 4 size
// bytes and 8 time bytes.
constexpr int64_t kRecordOverhead = 1 + 1 + 4 + 8;

void AppendScrambled(std::vector<uint8_t>& out, uint64_t value, int byteCount) {
  // Least significant byte first, each byte XORed on its own: 0x0102 with byteCount 2 stores
  // 0x02^key, then 0x01^key.
  for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) ^ kPakKey));
}

struct SourceFile {
  std::string name;
  std::filesystem::path path;
};

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() marks a real read error; a complete read also sets eof and fail, so those cannot be used
  // to detect one.
  if (in.bad()) return std::nullopt;
  return contents;
}

uint64_t LastWriteTime(const std::filesystem::path& path) {
  struct stat info {};
  // A file that cannot be stat'ed gets time 0 instead of failing the pack.
  if (::stat(path.c_str(), &info) != 0) return 0;
  return FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  // fclose runs even after a short write, and its result counts too, because buffered data may
  // fail to flush only at close.
  return std::fclose(out.release()) == 0 && written;
}

// The regular files below `root` with their archive names, sorted by name; `skip` is left out.
std::optional<std::vector<SourceFile>> CollectFiles(const std::filesystem::path& root,
                                                    const std::filesystem::path& skip) {
  std::vector<SourceFile> found;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(root, error);
  // An iteration error stops the walk and fails the whole listing. Errors from the per-entry
  // checks below only skip that entry.
  for (const std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || std::filesystem::equivalent(it->path(), skip, ignored)) continue;
    // Example: root "/r" and file "/r/img/a.png" give "img\a.png".
    std::string name = it->path().lexically_relative(root).generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    found.push_back({std::move(name), it->path()});
  }
  if (error) return std::nullopt;
  // Sorting makes the archive's order independent of the order in which the directory happens to
  // be walked.
  std::sort(found.begin(), found.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
  return found;
}

}  // namespace

bool PakWriter::AddFile(std::string_view name, std::vector<uint8_t> contents, uint64_t fileTime) {
  if (name.empty() || name.size() > kPakMaxNameLength) return false;
  // Summed in 64 bits so the check itself cannot overflow. The total must fit int32_t because
  // entries hold 32-bit start and size.
  const int64_t grownDirectory = directorySize + kRecordOverhead + static_cast<int64_t>(name.size());
  const int64_t grownContent = contentSize + static_cast<int64_t>(contents.size());
  if (grownDirectory + grownContent > std::numeric_limits<int32_t>::max()) return false;
  std::string storedName(name);
  std::replace(storedName.begin(), storedName.end(), '/', '\\');
  files.push_back({std::move(storedName), std::move(contents), fileTime});
  directorySize = grownDirectory;
  contentSize = grownContent;
  return true;
}

std::vector<uint8_t> PakWriter::Build() const {
  std::vector<uint8_t> archive;
  // The tracked sizes add up to exactly the final length, so the buffer is filled without
  // reallocating.
  archive.reserve(static_cast<size_t>(directorySize + contentSize));
  AppendScrambled(archive, kPakMagic, 4);
  AppendScrambled(archive, kPakVersion, 4);
  for (const File& file : files) {
    // Each record opens with a zero byte; the list is closed by kPakEndOfDirectory instead.
    AppendScrambled(archive, 0, 1);
    AppendScrambled(archive, file.name.size(), 1);
    for (const char c : file.name) AppendScrambled(archive, static_cast<uint8_t>(c), 1);
    AppendScrambled(archive, file.contents.size(), 4);
    AppendScrambled(archive, file.fileTime, 8);
  }
  AppendScrambled(archive, kPakEndOfDirectory, 1);
  // Contents follow in record order, so a file's start is the directory size plus the sizes of the
  // files before it.
  for (const File& file : files) {
    for (const uint8_t byte : file.contents) archive.push_back(static_cast<uint8_t>(byte ^ kPakKey));
  }
  return archive;
}

PackResult PackDirectory(const std::filesystem::path& root, const std::filesystem::path& archivePath) {
  PackResult result;
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) {
    result.error = "'" + root.string() + "' is not a folder";
    return result;
  }
  const std::optional<std::vector<SourceFile>> sources = CollectFiles(root, archivePath);
  if (!sources) {
    result.error = "cannot list the files below '" + root.string() + "'";
    return result;
  }
  PakWriter writer;
  for (const SourceFile& source : *sources) {
    std::optional<std::vector<uint8_t>> contents = ReadWholeFile(source.path);
    if (!contents) {
      result.error = "cannot read '" + source.path.string() + "'";
      return result;
    }
    // Checked before AddFile so an overlong name gets its own message rather than the size
    // message.
    if (source.name.size() > kPakMaxNameLength) {
      result.error = "the name '" + source.name + "' is longer than an archive can store (255 bytes)";
      return result;
    }
    if (!writer.AddFile(source.name, std::move(*contents), LastWriteTime(source.path))) {
      result.error = "the files below '" + root.string() + "' are too big for one archive (2 GiB)";
      return result;
    }
  }
  std::filesystem::path partial = archivePath;
  partial += ".partial";
  const bool written = WriteWholeFile(partial, writer.Build());
  // Renaming only after a complete write means the destination is only ever replaced by a whole
  // archive.
  if (written) std::filesystem::rename(partial, archivePath, error);
  if (!written || error) {
    // Either failure removes the partial file before reporting.
    std::filesystem::remove(partial, error);
    result.error = "cannot write '" + archivePath.string() + "'";
    return result;
  }
  result.ok = true;
  result.fileCount = sources->size();
  return result;
}

}  // namespace Quor
