#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/files/detail/DataRootResolver.h"

namespace Quor {

struct PakArchive;

// One archived file. Entries live as long as the PakInterface that registered them and never change.
struct PakEntry {
  const PakArchive* archive = nullptr;
  // The path as the archive stores it.
  std::string name;
  // Last write time as stored: a FILETIME.
  uint64_t fileTime = 0;
  // Offset of the first byte within the archive file.
  int32_t start = 0;
  int32_t size = 0;
};

// Archived entries by normalised key (see NormalisePakPath), in byte order.
using PakEntryMap = std::map<std::string, const PakEntry*>;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open file: an archived entry read straight from the mapping, or, with `entry` null, a real stream.
struct PakStream {
  const PakEntry* entry = nullptr;
  int32_t position = 0;
  std::unique_ptr<std::FILE, FileCloser> realFile;
  // Real streams opened without "b" drop carriage returns from characters and lines, as text streams do
  // on the system the data was made for; archived entries always do.
  bool textMode = false;
};

inline constexpr uint32_t kFindAttributeDirectory = 16;

// What a directory search reports about each match.
struct PakFindData {
  // kFindAttributeDirectory for folders; for archived matches, when the match lies in a subfolder of the
  // pattern's folder.
  uint32_t attributes = 0;
  // FILETIMEs.
  uint64_t creationTime = 0;
  uint64_t lastAccessTime = 0;
  uint64_t lastWriteTime = 0;
  uint32_t fileSizeHigh = 0;
  uint32_t fileSizeLow = 0;
  // The name without its folder.
  std::string fileName;
};

// A running directory search: archived matches first, then the real folder's.
struct PakSearch {
  std::string pattern;
  // The normalised pattern split at its first '*'.
  std::string keyPrefix;
  std::string keySuffix;
  // The archived search resumes after the last key it returned; empty before the first.
  std::string lastKey;
  bool inArchive = true;
  std::vector<PakFindData> diskMatches;
  size_t nextDiskMatch = 0;
};

// The file layer every data reader goes through. The operations follow the C library's streams so readers
// written against it work on archived files unchanged. The first instance constructed publishes itself as
// the process-wide layer (GetPakInterface) and withdraws when destroyed.
class PakInterfaceBase {
 public:
  PakInterfaceBase();
  PakInterfaceBase(const PakInterfaceBase&) = delete;
  PakInterfaceBase& operator=(const PakInterfaceBase&) = delete;
  virtual ~PakInterfaceBase();

  // Null when the file can be found neither in an archive nor on disk.
  virtual std::unique_ptr<PakStream> FOpen(const char* path, const char* mode) = 0;
  // The file on disk alone, even where an archive holds one of the same name: for files the game hands
  // to code that reads only real files (its songs). Null when there is none.
  virtual std::unique_ptr<PakStream> FOpenOnDisk(const char* path, const char* mode) = 0;
  // Returns 0, or the C library's error for a real stream that fails to close.
  virtual int FClose(std::unique_ptr<PakStream> stream) = 0;
  // Origin 0 (from the start), 1 (from the position) or 2 (back from the end, by `offset`). Archived
  // positions are clamped into the file. Returns 0, or -1 for an unknown origin or a failing real stream.
  virtual int FSeek(PakStream& stream, int64_t offset, int origin) = 0;
  virtual int64_t FTell(PakStream& stream) = 0;
  // Returns the number of whole elements read; short at the end of the file.
  virtual size_t FRead(void* buffer, size_t elementSize, size_t count, PakStream& stream) = 0;
  // The next character (0..255) with carriage returns skipped, or -1 at the end.
  virtual int FGetC(PakStream& stream) = 0;
  // Archived: steps back one byte (not before the start); the character is not stored.
  virtual int FUngetC(int character, PakStream& stream) = 0;
  // Reads up to and including a line feed, at most `length` - 1 characters, without carriage returns,
  // and terminates the text. Null when the file was already at its end.
  virtual char* FGetS(char* buffer, int length, PakStream& stream) = 0;
  virtual bool FEof(PakStream& stream) = 0;
  // Null when nothing matches. Patterns are "folder\prefix*suffix" in any case with either slash.
  virtual std::unique_ptr<PakSearch> FindFirst(const char* pattern, PakFindData& findData) = 0;
  // False when the search has no more matches.
  virtual bool FindNext(PakSearch& search, PakFindData& findData) = 0;
  virtual bool FindClose(std::unique_ptr<PakSearch> search) = 0;
};

// The layer over the registered archives and the data root on disk.
class PakInterface final : public PakInterfaceBase {
 public:
  // Paths resolve on disk below `dataRoot`; an empty root follows the working directory.
  explicit PakInterface(const std::filesystem::path& dataRoot = {});
  ~PakInterface() override;

  // Maps the archive at `path` (as given; a relative path starts at the working directory) and registers
  // its files, replacing same-named entries of earlier archives; the archive file itself becomes an entry
  // too. False, with nothing registered, when the file is missing or malformed. Archives are added at
  // start-up, before other threads use the layer: registering does not lock.
  bool AddArchive(const std::string& path);

  // Every archived entry in key order; the archive files themselves are among them.
  const PakEntryMap& GetEntries() const { return entries; }

  std::unique_ptr<PakStream> FOpen(const char* path, const char* mode) override;
  std::unique_ptr<PakStream> FOpenOnDisk(const char* path, const char* mode) override;
  int FClose(std::unique_ptr<PakStream> stream) override;
  int FSeek(PakStream& stream, int64_t offset, int origin) override;
  int64_t FTell(PakStream& stream) override;
  size_t FRead(void* buffer, size_t elementSize, size_t count, PakStream& stream) override;
  int FGetC(PakStream& stream) override;
  int FUngetC(int character, PakStream& stream) override;
  char* FGetS(char* buffer, int length, PakStream& stream) override;
  bool FEof(PakStream& stream) override;
  std::unique_ptr<PakSearch> FindFirst(const char* pattern, PakFindData& findData) override;
  bool FindNext(PakSearch& search, PakFindData& findData) override;
  bool FindClose(std::unique_ptr<PakSearch> search) override;

 private:
  std::string KeyOf(std::string_view path) const;
  std::unique_ptr<PakStream> OpenRealFile(const char* path, const char* mode);
  bool NextArchivedMatch(PakSearch& search, PakFindData& findData) const;
  bool NextDiskMatch(PakSearch& search, PakFindData& findData);

  detail::DataRootResolver disk;
  std::vector<std::unique_ptr<PakArchive>> archives;
  PakEntryMap entries;
};

// The process-wide file layer, or null when none is published.
PakInterfaceBase* GetPakInterface();
// Publishes `layer` (null withdraws the current one) and returns the one it replaces.
PakInterfaceBase* SetPakInterface(PakInterfaceBase* layer);

// Publishes a layer for one scope and restores the previous one after it.
class ScopedPakInterface {
 public:
  explicit ScopedPakInterface(PakInterfaceBase* layer) : previous(SetPakInterface(layer)) {}
  ScopedPakInterface(const ScopedPakInterface&) = delete;
  ScopedPakInterface& operator=(const ScopedPakInterface&) = delete;
  ~ScopedPakInterface() { SetPakInterface(previous); }

 private:
  PakInterfaceBase* const previous;
};

// C-style access for readers that hold no layer: they go through the published layer and, when there is
// none, straight to the C library.
std::unique_ptr<PakStream> PakFOpen(const char* path, const char* mode);
std::unique_ptr<PakStream> PakFOpenOnDisk(const char* path, const char* mode);
int PakFClose(std::unique_ptr<PakStream> stream);
int PakFSeek(PakStream& stream, int64_t offset, int origin);
int64_t PakFTell(PakStream& stream);
size_t PakFRead(void* buffer, size_t elementSize, size_t count, PakStream& stream);

}  // namespace Quor
