#pragma once

#include <cstddef>
#include <cstdint>

namespace Quor {

// Layout of a pak archive (all integers little-endian):
//   magic (4) | version (4) | directory records ... | end byte | contents in directory order
// A directory record: flags (1) | name length n (1) | name (n, backslashes) | size (4) | file time (8).
// A flags byte with kPakEndOfDirectory set is the end byte and carries nothing else.
// Every byte of the file, header included, is stored XOR-ed with kPakKey; the values here are plain.
inline constexpr uint32_t kPakMagic = 0xBAC04AC0;
inline constexpr uint32_t kPakVersion = 0;
// The one key of every archive: the reader and the packer must agree on it.
inline constexpr uint8_t kPakKey = 0x3D;
inline constexpr uint8_t kPakEndOfDirectory = 0x80;
inline constexpr size_t kPakMaxNameLength = 255;

// File times are Windows FILETIME values (100 ns units since 1601-01-01), the unit the archives store.
inline constexpr int64_t kUnixEpochInFileTimeSeconds = 11644473600;

// The FILETIME of a Unix time; times before 1601 become 0.
constexpr uint64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  if (seconds < -kUnixEpochInFileTimeSeconds) return 0;
  return static_cast<uint64_t>(seconds + kUnixEpochInFileTimeSeconds) * 10'000'000u +
         static_cast<uint64_t>(nanoseconds / 100);
}

}  // namespace Quor
