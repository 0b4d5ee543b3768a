/*
 * Reads files through the pak layer and reports the modification time of files that come straight
 * from disk. DiskFileTime gives 0 for a stream that has a pak entry or no real file, or when fstat
 * fails. ReadThroughLayer opens through PakFOpen, takes the time, then reads; ReadFromDisk opens
 * with PakFOpenReal and has no time.
 */
#include "framework/audio/detail/LayerFiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"

namespace Quor::detail {

uint64_t DiskFileTime(const PakStream& stream) {
  // Only a stream backed by a real file without a pak entry has a time of its own; 0 stands for
  // none.
  if (stream.entry != nullptr || !stream.realFile) return 0;
  struct stat info {};
  if (fstat(fileno(stream.realFile.get()), &info) != 0) return 0;
  return FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

uint64_t DiskFileTime(const std::string& path) {
  std::unique_ptr<PakStream> stream = PakFOpen(path.c_str(), "rb");
  if (!stream) return 0;
  const uint64_t fileTime = DiskFileTime(*stream);
  PakFClose(std::move(stream));
  return fileTime;
}

namespace {

// The rest of an open file; the stream is closed afterwards.
std::vector<uint8_t> ReadAndClose(std::unique_ptr<PakStream> stream) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got = 0;
  while ((got = PakFRead(chunk, 1, sizeof chunk, *stream)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  PakFClose(std::move(stream));
  return bytes;
}

}  // namespace

bool ReadThroughLayer(const std::string& path, std::vector<uint8_t>& bytes, uint64_t& fileTime) {
  std::unique_ptr<PakStream> stream = PakFOpen(path.c_str(), "rb");
  if (!stream) return false;
  // The time is taken before reading, because ReadAndClose closes the stream.
  fileTime = DiskFileTime(*stream);
  bytes = ReadAndClose(std::move(stream));
  return true;
}

bool ReadFromDisk(const std::string& path, std::vector<uint8_t>& bytes) {
  std::unique_ptr<PakStream> stream = PakFOpenReal(path.c_str(), "rb");
  if (!stream) return false;
  bytes = ReadAndClose(std::move(stream));
  return true;
}

}  // namespace Quor::detail
