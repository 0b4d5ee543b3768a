/*
 * Converts between the bytes of the players' text files and UTF-16 text, and splits that text into
 * lines. DecodeStoreText picks the encoding from a byte-order mark or, lacking one, from the bytes
 * themselves, and marks the result incomplete when bytes were dropped or the final line break is
 * missing; EncodeStoreText always writes little-endian without a mark.
 */
#include "game/players/detail/WideText.h"

#include <algorithm>

#include "framework/platform/Utf.h"
#include "game/data/WideLineReader.h"

namespace {

enum class Order { LittleEndian, BigEndian };

CDecodedText DecodeUnits(std::string_view bytes, Order order) {
  CDecodedText decoded;
  decoded.text.reserve(bytes.size() / 2);
  // An odd trailing byte is dropped and the text marked incomplete: 41 00 0A 00 41 gives "A\n".
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    decoded.text.push_back(order == Order::LittleEndian ? static_cast<char16_t>(first | second << 8)
                                                        : static_cast<char16_t>(first << 8 | second));
  }
  decoded.complete = bytes.size() % 2 == 0;
  return decoded;
}

bool IsUtf8(std::string_view bytes) { return Quor::ToUtf8(Quor::ToUtf16(bytes)) == bytes; }

}  // namespace

CDecodedText DecodeStoreText(std::string_view bytes) {
  CDecodedText decoded;
  if (bytes.starts_with("\xFF\xFE")) {
    decoded = DecodeUnits(bytes.substr(2), Order::LittleEndian);
  } else if (bytes.starts_with("\xFE\xFF")) {
    decoded = DecodeUnits(bytes.substr(2), Order::BigEndian);
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    // With a UTF-8 mark, the text is complete only when the rest converts to UTF-16 and back to
    // the same bytes.
    decoded = {Quor::ToUtf16(bytes), IsUtf8(bytes)};
  } else if (bytes.find('\0') == std::string_view::npos && !bytes.empty() && IsUtf8(bytes)) {
    // Every line of a UTF-16 file ends with the bytes 0A 00, so a file without zero bytes was re-encoded.
    decoded = {Quor::ToUtf16(bytes), true};
  } else {
    // Everything else is read as little-endian, including empty input, which gives empty, complete
    // text.
    decoded = DecodeUnits(bytes, Order::LittleEndian);
  }
  // Example: "Ann" without its line break reads as incomplete, so the store treats the file as not
  // read cleanly.
  decoded.complete = decoded.complete && (decoded.text.empty() || decoded.text.back() == u'\n');
  return decoded;
}

std::string EncodeStoreText(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    // Low byte first: U+0416 becomes 16 04.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::vector<std::u16string_view> SplitWideLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    // Only a carriage return right before the line feed goes, so a last line "a\r" with no line
    // feed keeps it.
    if (end != std::u16string_view::npos && !line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::u16string_view::npos) break;
    // A text ending in a line feed gives no empty last line: "a\nb\n" gives "a" and "b".
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::u16string> ReadWideLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  CWideLineReader reader(text);
  for (std::u16string line; reader.ReadLine(line);) lines.push_back(line);
  return lines;
}
