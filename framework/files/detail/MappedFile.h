#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quor::detail {

// A whole file mapped read-only into memory; unmapped when the object goes.
class MappedFile {
 public:
  // Empty when the path is not a readable regular file or cannot be mapped; `whyNot` then says why, and
  // stays empty when nothing exists at the path.
  static std::optional<MappedFile> Open(const std::string& path, std::string& whyNot);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const uint8_t> Bytes() const { return {data, size}; }
  // Last write time as a FILETIME.
  uint64_t LastWriteTime() const { return lastWriteTime; }

 private:
  MappedFile(const uint8_t* mappedData, size_t mappedSize, uint64_t fileTime)
      : data(mappedData), size(mappedSize), lastWriteTime(fileTime) {}
  void Unmap();

  // Null for an empty file, which cannot be mapped and needs no mapping.
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint64_t lastWriteTime = 0;
};

}  // namespace Quor::detail
