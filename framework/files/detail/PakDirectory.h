#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quor::detail {

// One file of an archive as its directory describes it, with `start` already absolute.
struct PakDirectoryRecord {
  std::string name;
  uint64_t fileTime = 0;
  int32_t start = 0;
  int32_t size = 0;
};

// Reads the header and directory of a whole archive (scrambled, as stored). Empty, with `whyNot` saying
// why, when the bytes are not a pak archive: wrong magic or version, a directory without its end byte,
// an empty name, or contents that run past the end of the bytes or beyond what 32-bit offsets address.
// Later records with the same name are kept; whoever registers them lets the later one win.
std::optional<std::vector<PakDirectoryRecord>> ReadPakDirectory(std::span<const uint8_t> archive,
                                                                std::string& whyNot);

}  // namespace Quor::detail
