/*
 * Maps a regular file read-only into memory and owns the mapping. Open checks the file, turns its
 * modification time into a FILETIME and maps the whole file. Moving hands the mapping on and
 * leaves the source empty, while destruction and move-assignment release it through Unmap.
 */
#include "framework/files/detail/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "framework/files/PakFormat.h"

namespace Quor::detail {

namespace {

// Closes the descriptor on every way out of Open; the mapping outlives it.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Get() const { return fd; }

 private:
  int fd;
};

}  // namespace

// A missing file gives nothing with whyNot untouched, so callers can tell a file that is absent
// from one that failed; every other failure fills whyNot.
std::optional<MappedFile> MappedFile::Open(const std::string& path, std::string& whyNot) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
    if (errno != ENOENT) whyNot = std::string("cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    whyNot = "not a regular file";
    return std::nullopt;
  }
  const uint64_t fileTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  const size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file becomes an empty mapping with a null pointer.
  if (size == 0) return MappedFile(nullptr, 0, fileTime);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Get(), 0);
  if (mapped == MAP_FAILED) {
    whyNot = std::string("cannot be mapped: ") + std::strerror(errno);
    return std::nullopt;
  }
  return MappedFile(static_cast<const uint8_t*>(mapped), size, fileTime);
}

// The source is left null and zero-sized, so its destructor unmaps nothing.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      size(std::exchange(other.size, 0)),
      lastWriteTime(other.lastWriteTime) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The current mapping is released before the other's is taken, and the self check keeps an
    // object from unmapping the mapping it is about to keep.
    Unmap();
    data = std::exchange(other.data, nullptr);
    size = std::exchange(other.size, 0);
    lastWriteTime = other.lastWriteTime;
  }
  return *this;
}

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
  if (data != nullptr) ::munmap(const_cast<uint8_t*>(data), size);
  data = nullptr;
  size = 0;
}

}  // namespace Quor::detail
