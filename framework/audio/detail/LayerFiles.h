#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quor {

struct PakStream;

namespace detail {

// The last-write time of an open file as a Windows file time; 0 for archived files, which have no
// time of their own on the disk.
uint64_t DiskFileTime(const PakStream& stream);

// The same for a file named through the file layer; 0 when it cannot be opened.
uint64_t DiskFileTime(const std::string& path);

// The whole file through the file layer, with its disk time; false when it cannot be opened.
bool ReadThroughLayer(const std::string& path, std::vector<uint8_t>& bytes, uint64_t& fileTime);

// The whole file on disk, found as the file layer finds real files but never taken from an archive;
// false when there is none.
bool ReadFromDisk(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace detail

}  // namespace Quor
