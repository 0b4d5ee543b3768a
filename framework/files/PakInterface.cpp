/*
 * Serves C-style file calls from registered pak archives and from the disk. PakInterface maps each
 * archive, keys every entry by its normalised path, and opens read-mode paths from those entries
 * before falling back to real files. A PakStream then points either at an entry, with its own
 * position, or at a real FILE. The free Pak* functions route to whichever layer is published in a
 * process-wide pointer; with none, they run the same stream operations directly, so real files
 * still work. Searches walk the archive keys first and then the disk matches.
 */
#include "framework/files/PakInterface.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>

#include "framework/files/PakFormat.h"
#include "framework/files/PakPath.h"
#include "framework/files/detail/DiskSearch.h"
#include "framework/files/detail/MappedFile.h"
#include "framework/files/detail/PakDirectory.h"

namespace Quor {

// One registered archive: the mapping every entry of it reads from.
struct PakArchive {
  explicit PakArchive(detail::MappedFile file) : mapping(std::move(file)) {}

  const detail::MappedFile mapping;
  // A deque, so entries keep their addresses for the key map and for open streams.
  std::deque<PakEntry> files;
};

namespace {

// The published layer, set by the first PakInterfaceBase built or by SetPakInterface, and read by
// every Pak* call.
std::atomic<PakInterfaceBase*> gPakInterface{nullptr};

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

// The stream's scrambled bytes from its position on, inside the mapping.
const uint8_t* ArchivedBytes(const PakStream& stream) {
  // entry.start is already absolute within the archive, so adding the position reaches the next
  // unread byte.
  const PakEntry& entry = *stream.entry;
  return entry.archive->mapping.Bytes().data() + entry.start + stream.position;
}

bool AtArchivedEnd(const PakStream& stream) { return stream.position >= stream.entry->size; }

// "r", "rb" and "rt" in any case read archived files; every other mode goes to the disk.
bool IsArchiveReadMode(const char* mode) {
  std::string upper(mode);
  for (char& c : upper) c = ToUpperAscii(c);
  return upper == "R" || upper == "RB" || upper == "RT";
}

// The mode letters proper, without options such as ",ccs=UNICODE".
std::string_view ModeLetters(const char* mode) {
  const std::string_view letters(mode);
  return letters.substr(0, letters.find(','));
}

// Wraps a freshly opened real file; folders open on Linux but are not files to read.
std::unique_ptr<PakStream> WrapRealFile(std::FILE* file, const char* mode) {
  // Taking ownership of the FILE first closes it on every refusal below, including when it names a
  // folder.
  std::unique_ptr<std::FILE, FileCloser> owned(file);
  struct stat info {};
  if (!owned || ::fstat(fileno(owned.get()), &info) != 0 || S_ISDIR(info.st_mode)) return nullptr;
  auto stream = std::make_unique<PakStream>();
  stream->realFile = std::move(owned);
  // Any mode without 'b' counts as text, which makes the character and line reads drop carriage
  // returns.
  stream->textMode = ModeLetters(mode).find('b') == std::string_view::npos;
  return stream;
}

// Without a layer every path is a real file's, as the C library takes it.
std::unique_ptr<PakStream> OpenWithoutLayer(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return WrapRealFile(std::fopen(path, mode), mode);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The stream operations themselves: they need no layer, only the stream, so the C-style functions can
// use them when no layer is published.

int CloseStream(std::unique_ptr<PakStream> stream) {
  // Archived streams own nothing to close and report success, as does a null stream.
  if (!stream || !stream->realFile) return 0;
  return std::fclose(stream->realFile.release());
}

int SeekStream(PakStream& stream, int64_t offset, int origin) {
  if (stream.entry == nullptr) {
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return -1;
    return std::fseek(stream.realFile.get(), static_cast<long>(offset), origin) == 0 ? 0 : -1;
  }
  const int64_t size = stream.entry->size;
  // Sizes and positions are below 2^31, so bounding the offset first changes no clamped result and keeps
  // the sums below from overflowing.
  constexpr int64_t kBound = int64_t{1} << 32;
  const int64_t bounded = std::clamp(offset, -kBound, kBound);
  int64_t target = 0;
  switch (origin) {
    case SEEK_SET:
      target = bounded;
      break;
    // The archive layer counts SEEK_END offsets back from the end: (0, end) is the end, (n, end) n before.
    case SEEK_END:
      target = size - bounded;
      break;
    case SEEK_CUR:
      target = stream.position + bounded;
      break;
    default:
      return -1;
  }
  // Every target is clamped into [0, size], and archived seeks never fail. With size 100, (10,
  // SEEK_END) lands on 90, while (-5, SEEK_END) and (150, SEEK_SET) both land on 100.
  stream.position = static_cast<int32_t>(std::clamp<int64_t>(target, 0, size));
  return 0;
}

int64_t TellStream(PakStream& stream) {
  if (stream.entry == nullptr) return std::ftell(stream.realFile.get());
  return stream.position;
}

size_t ReadStream(void* buffer, size_t elementSize, size_t count, PakStream& stream) {
  if (elementSize == 0 || count == 0) return 0;
  if (stream.entry == nullptr) return std::fread(buffer, elementSize, count, stream.realFile.get());
  // Example: size 10, position 6, 3-byte elements and count 2. Then left is 4 and 4 / 3 is under
  // 2, so all 4 bytes are copied, the position moves to 10 and 1 whole element is reported.
  const size_t left = static_cast<size_t>(stream.entry->size - stream.position);
  // Compared by division so a huge element count cannot overflow the byte count.
  const size_t bytes = count > left / elementSize ? left : elementSize * count;
  const uint8_t* source = ArchivedBytes(stream);
  auto* out = static_cast<uint8_t*>(buffer);
  // Bytes are unscrambled as they are copied; the read-only mapping itself is never written.
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(source[i] ^ kPakKey);
  stream.position += static_cast<int32_t>(bytes);
  return bytes / elementSize;
}

int GetCharacter(PakStream& stream) {
  if (stream.entry == nullptr) {
    int character = std::fgetc(stream.realFile.get());
    while (stream.textMode && character == kCarriageReturn) character = std::fgetc(stream.realFile.get());
    return character;
  }
  // Archived streams drop every carriage return, whatever mode opened them.
  while (!AtArchivedEnd(stream)) {
    const auto character = static_cast<uint8_t>(*ArchivedBytes(stream) ^ kPakKey);
    ++stream.position;
    if (character != kCarriageReturn) return character;
  }
  return -1;
}

int UngetCharacter(int character, PakStream& stream) {
  if (stream.entry == nullptr) return std::ungetc(character, stream.realFile.get());
  // An archived stream steps back one byte without storing the character, so the next read gives
  // the archived byte again; at the start the position stays 0.
  stream.position = std::max(stream.position - 1, 0);
  return character;
}

char* GetLine(char* buffer, int length, PakStream& stream) {
  if (length < 1) return nullptr;
  // Binary real files go straight to fgets. Text and archived streams are read one character at a
  // time, so their carriage returns are dropped.
  if (stream.entry == nullptr && !stream.textMode) return std::fgets(buffer, length, stream.realFile.get());
  if (stream.entry != nullptr && AtArchivedEnd(stream)) return nullptr;
  int stored = 0;
  bool hitEnd = false;
  while (stored < length - 1) {
    const int character = GetCharacter(stream);
    if (character < 0) {
      hitEnd = true;
      break;
    }
    buffer[stored++] = static_cast<char>(character);
    if (character == kLineFeed) break;
  }
  // Like fgets, a real stream that ends before giving a character has no line.
  if (stream.entry == nullptr && hitEnd && stored == 0) return nullptr;
  buffer[stored] = '\0';
  return buffer;
}

bool AtEnd(PakStream& stream) {
  if (stream.entry == nullptr) return std::feof(stream.realFile.get()) != 0;
  return AtArchivedEnd(stream);
}

}  // namespace

// Only the first layer built is published; a later one leaves the pointer as it is.
PakInterfaceBase::PakInterfaceBase() {
  PakInterfaceBase* none = nullptr;
  gPakInterface.compare_exchange_strong(none, this);
}

// Clears the pointer only when this layer is the one published, so destroying an unpublished layer
// changes nothing.
PakInterfaceBase::~PakInterfaceBase() {
  PakInterfaceBase* self = this;
  gPakInterface.compare_exchange_strong(self, nullptr);
}

PakInterfaceBase* GetPakInterface() { return gPakInterface.load(); }

// Returns the layer that was published before, which may be null.
PakInterfaceBase* SetPakInterface(PakInterfaceBase* layer) { return gPakInterface.exchange(layer); }

PakInterface::PakInterface(const std::filesystem::path& dataRoot) : disk(dataRoot) {}

PakInterface::~PakInterface() = default;

std::string PakInterface::KeyOf(std::string_view path) const { return NormalisePakPath(path, disk.Root()); }

bool PakInterface::AddArchive(const std::string& path) {
  std::optional<detail::MappedFile> mapping = detail::MappedFile::Open(path);
  // Archives beyond the int32 range are refused, since entries keep 32-bit starts and sizes.
  if (!mapping || mapping->Bytes().size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return false;
  }
  std::optional<std::vector<detail::PakDirectoryRecord>> records = detail::ReadPakDirectory(mapping->Bytes());
  if (!records) return false;

  auto archive = std::make_unique<PakArchive>(std::move(*mapping));
  const auto archiveSize = static_cast<int32_t>(archive->mapping.Bytes().size());
  // The archive is an entry too, covering all its bytes from 0. Opening its own path in a read
  // mode therefore serves it from the mapping, through the same XOR as any entry.
  archive->files.push_back(PakEntry{archive.get(), path, archive->mapping.LastWriteTime(), 0, archiveSize});
  // insert_or_assign lets a later entry with the same key, in this archive or a later one, replace
  // the earlier one.
  entries.insert_or_assign(KeyOf(path), &archive->files.back());
  for (detail::PakDirectoryRecord& record : *records) {
    archive->files.push_back(
        PakEntry{archive.get(), std::move(record.name), record.fileTime, record.start, record.size});
    entries.insert_or_assign(KeyOf(archive->files.back().name), &archive->files.back());
  }
  // archive.get() stays valid after this move, because only the unique_ptr moves and the
  // PakArchive stays where it is.
  archives.push_back(std::move(archive));
  return true;
}

std::unique_ptr<PakStream> PakInterface::FOpen(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  // Only plain read modes look in the archives; writing, appending and '+' modes always reach the
  // disk.
  if (IsArchiveReadMode(mode)) {
    if (const auto found = entries.find(KeyOf(path)); found != entries.end()) {
      auto stream = std::make_unique<PakStream>();
      stream->entry = found->second;
      return stream;
    }
  }
  return OpenRealFile(path, mode);
}

std::unique_ptr<PakStream> PakInterface::FOpenOnDisk(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return OpenRealFile(path, mode);
}

std::unique_ptr<PakStream> PakInterface::OpenRealFile(const char* path, const char* mode) {
  // "w" and "a" may create the file; "r" modes need it to exist.
  const bool mayCreate = mode[0] == 'w' || mode[0] == 'a';
  const std::optional<std::string> resolved = mayCreate ? disk.FindForWriting(path) : disk.FindExisting(path);
  if (!resolved) return nullptr;
  std::unique_ptr<PakStream> stream = WrapRealFile(std::fopen(resolved->c_str(), mode), mode);
  // After a write or append open succeeds, the disk search is told to forget the folder of the
  // resolved file.
  if (stream && mayCreate) disk.Forget(FolderOf(*resolved));
  return stream;
}

int PakInterface::FClose(std::unique_ptr<PakStream> stream) { return CloseStream(std::move(stream)); }

int PakInterface::FSeek(PakStream& stream, int64_t offset, int origin) {
  return SeekStream(stream, offset, origin);
}

int64_t PakInterface::FTell(PakStream& stream) { return TellStream(stream); }

size_t PakInterface::FRead(void* buffer, size_t elementSize, size_t count, PakStream& stream) {
  return ReadStream(buffer, elementSize, count, stream);
}

int PakInterface::FGetC(PakStream& stream) { return GetCharacter(stream); }

int PakInterface::FUngetC(int character, PakStream& stream) { return UngetCharacter(character, stream); }

char* PakInterface::FGetS(char* buffer, int length, PakStream& stream) {
  return GetLine(buffer, length, stream);
}

bool PakInterface::FEof(PakStream& stream) { return AtEnd(stream); }

std::unique_ptr<PakSearch> PakInterface::FindFirst(const char* pattern, PakFindData& findData) {
  if (pattern == nullptr) return nullptr;
  auto search = std::make_unique<PakSearch>();
  search->pattern = pattern;
  // The key is split at its first '*': for a key ab*cd the prefix is ab and the suffix is cd. With
  // no '*', the whole key is the prefix and any key starting with it matches.
  const std::string key = KeyOf(pattern);
  const size_t star = key.find('*');
  search->keyPrefix = key.substr(0, star);
  search->keySuffix = star == std::string::npos ? std::string() : key.substr(star + 1);
  // A search with no first match is not returned at all.
  if (!FindNext(*search, findData)) return nullptr;
  return search;
}

bool PakInterface::FindNext(PakSearch& search, PakFindData& findData) {
  // Archive matches come first. Once they run out, the disk is searched once for the original
  // pattern, and its matches are handed out in order.
  if (search.inArchive) {
    if (NextArchivedMatch(search, findData)) return true;
    search.inArchive = false;
    search.diskMatches = detail::FindOnDisk(disk, search.pattern);
  }
  return NextDiskMatch(search, findData);
}

// Destroying the search is all that closing needs; the result only says whether there was a
// search.
bool PakInterface::FindClose(std::unique_ptr<PakSearch> search) { return search != nullptr; }

bool PakInterface::NextArchivedMatch(PakSearch& search, PakFindData& findData) const {
  const std::string& prefix = search.keyPrefix;
  const std::string& suffix = search.keySuffix;
  // Keys sharing the prefix are adjacent in key order, so the walk starts at the first and stops after.
  auto it = search.lastKey.empty() ? entries.lower_bound(prefix) : entries.upper_bound(search.lastKey);
  for (; it != entries.end() && it->first.starts_with(prefix); ++it) {
    const std::string_view rest = std::string_view(it->first).substr(prefix.size());
    // A suffix of ".*" matches every name, as does an empty one.
    if (!suffix.empty() && suffix != ".*" && !rest.ends_with(suffix)) continue;
    const PakEntry& entry = *it->second;
    const size_t nameStart = entry.name.find_last_of("/\\");
    findData = PakFindData{};
    findData.fileName = nameStart == std::string::npos ? entry.name : entry.name.substr(nameStart + 1);
    // A key that goes deeper than the prefix, past another backslash, is reported as a directory.
    findData.attributes = rest.find('\\') != std::string_view::npos ? kFindAttributeDirectory : 0;
    // Only the low 32 bits are filled, and entry sizes fit in them.
    findData.fileSizeLow = static_cast<uint32_t>(entry.size);
    findData.creationTime = findData.lastAccessTime = findData.lastWriteTime = entry.fileTime;
    search.lastKey = it->first;
    return true;
  }
  return false;
}

bool PakInterface::NextDiskMatch(PakSearch& search, PakFindData& findData) {
  if (search.nextDiskMatch >= search.diskMatches.size()) return false;
  findData = search.diskMatches[search.nextDiskMatch++];
  return true;
}

// Without a published layer there are no archives, so paths open as real files exactly as given.
std::unique_ptr<PakStream> PakFOpen(const char* path, const char* mode) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FOpen(path, mode);
  return OpenWithoutLayer(path, mode);
}

std::unique_ptr<PakStream> PakFOpenOnDisk(const char* path, const char* mode) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FOpenOnDisk(path, mode);
  return OpenWithoutLayer(path, mode);
}

// Each call from here on goes to the published layer when there is one, and otherwise to the same
// stream operation the layer would use.
int PakFClose(std::unique_ptr<PakStream> stream) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FClose(std::move(stream));
  return CloseStream(std::move(stream));
}

int PakFSeek(PakStream& stream, int64_t offset, int origin) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FSeek(stream, offset, origin);
  return SeekStream(stream, offset, origin);
}

int64_t PakFTell(PakStream& stream) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FTell(stream);
  return TellStream(stream);
}

size_t PakFRead(void* buffer, size_t elementSize, size_t count, PakStream& stream) {
  if (PakInterfaceBase* layer = GetPakInterface()) return layer->FRead(buffer, elementSize, count, stream);
  return ReadStream(buffer, elementSize, count, stream);
}

}  // namespace Quor
