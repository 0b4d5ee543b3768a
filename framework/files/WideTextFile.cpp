/*
 * Turns the raw bytes of a text file into UTF-16 code units in three steps. TakeEncoding reads and
 * strips a byte-order mark, or falls back to the caller's choice when there is none. DecodeUnits
 * converts the remaining bytes under that encoding. DropCarriageReturnsBeforeLineFeeds then folds
 * CR LF pairs to LF in place. ReadWideTextFile gathers a whole file through the pak layer's
 * real-file functions and runs the same path.
 */
#include "framework/files/WideTextFile.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/platform/Utf.h"

namespace Quor {

namespace {

enum class Encoding { kSingleByte, kUtf16LittleEndian, kUtf16BigEndian, kUtf8 };

// The size test comes first, so std::equal never reads past a buffer shorter than the mark, such
// as a one-byte file tested against a two-byte mark.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Finds the encoding and drops its mark from `bytes`.
Encoding TakeEncoding(std::span<const uint8_t>& bytes, UnmarkedText unmarked) {
  // The span is taken by reference, so narrowing it here is what keeps the mark out of the decoded
  // text.
  if (StartsWith(bytes, {0xFF, 0xFE})) {
    bytes = bytes.subspan(2);
    return Encoding::kUtf16LittleEndian;
  }
  if (StartsWith(bytes, {0xFE, 0xFF})) {
    bytes = bytes.subspan(2);
    return Encoding::kUtf16BigEndian;
  }
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
    bytes = bytes.subspan(3);
    return Encoding::kUtf8;
  }
  return unmarked == UnmarkedText::kSingleByte ? Encoding::kSingleByte : Encoding::kUtf16LittleEndian;
}

std::u16string DecodeUnits(std::span<const uint8_t> bytes, Encoding encoding) {
  std::u16string text;
  switch (encoding) {
    case Encoding::kSingleByte:
      // Each byte widens to one code unit of the same value, so byte 0xE9 becomes U+00E9.
      text.assign(bytes.begin(), bytes.end());
      break;
    case Encoding::kUtf8:
      text = ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      break;
    case Encoding::kUtf16LittleEndian:
    case Encoding::kUtf16BigEndian: {
      const bool little = encoding == Encoding::kUtf16LittleEndian;
      text.reserve(bytes.size() / 2);
      // Stepping by two while i + 1 is in range drops a trailing odd byte. Bytes 41 00 decode to
      // U+0041 when little-endian and to U+4100 when big-endian.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned low = little ? bytes[i] : bytes[i + 1];
        const unsigned high = little ? bytes[i + 1] : bytes[i];
        text.push_back(static_cast<char16_t>(high << 8 | low));
      }
      break;
    }
  }
  return text;
}

void DropCarriageReturnsBeforeLineFeeds(std::u16string& text) {
  // kept trails i, so each unit moves at most once. "a\r\nb" becomes "a\nb", while a lone \r, or
  // one at the very end, stays.
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
}

}  // namespace

std::u16string DecodeWideText(std::span<const uint8_t> bytes, UnmarkedText unmarked) {
  const Encoding encoding = TakeEncoding(bytes, unmarked);
  std::u16string text = DecodeUnits(bytes, encoding);
  DropCarriageReturnsBeforeLineFeeds(text);
  return text;
}

std::optional<std::u16string> ReadWideTextFile(const std::string& path, UnmarkedText unmarked) {
  std::unique_ptr<PakStream> stream = PakFOpenReal(path.c_str(), "rb");
  if (!stream) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t count = 0;
  // Appends 16384-byte chunks until a read returns 0, so the file size need not be known
  // beforehand.
  while ((count = PakFRead(chunk, 1, sizeof chunk, *stream)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  PakFClose(std::move(stream));
  return DecodeWideText(bytes, unmarked);
}

}  // namespace Quor
