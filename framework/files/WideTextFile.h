#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quor {

// How to read a text file that starts without a byte-order mark.
enum class UnmarkedText {
  // Every byte is one character (0..255); single-byte data files are written this way.
  kSingleByte,
  // UTF-16 code units, little-endian: what the desktop's Unicode text files are without a mark.
  kUtf16LittleEndian,
};

// Decodes the bytes of a text file into UTF-16 code units. A leading byte-order mark decides the
// encoding and is dropped: FF FE little-endian UTF-16, FE FF big-endian UTF-16, EF BB BF UTF-8.
// Without one, `unmarked` decides. A carriage return before a line feed is dropped, as a text-mode
// stream does; an odd byte at the end of UTF-16 text is ignored.
std::u16string DecodeWideText(std::span<const uint8_t> bytes, UnmarkedText unmarked);

// Reads a whole real file, found on disk through the file layer but never taken from an archive (the
// text files read this way, font descriptors and the game's text table, are always loose, so that a
// translation replaces them), and decodes it as above; nothing when it cannot be opened.
std::optional<std::u16string> ReadWideTextFile(const std::string& path, UnmarkedText unmarked);

}  // namespace Quor
