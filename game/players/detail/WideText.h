#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The players' text files hold UTF-16 little-endian code units without a byte-order mark. Reading is lenient
// so that a file converted by hand (with a byte-order mark, big-endian, or UTF-8) still gives its names.
struct CDecodedText {
  std::u16string text;
  // True when nothing was guessed or dropped: every byte formed a character and the text ends with a line
  // break (or is empty), as every file the game writes does.
  bool complete = true;
};

CDecodedText DecodeStoreText(std::string_view bytes);
std::string EncodeStoreText(std::u16string_view text);

// Lines split at U+000A; a U+000D right before it is dropped, as reading in text mode does. A last line
// without a line break counts as a line.
std::vector<std::u16string_view> SplitWideLines(std::u16string_view text);

// The game's wide-line reader: empty lines are skipped, a backslash followed by "n" becomes a line break and
// a tab becomes four spaces.
std::vector<std::u16string> ReadWideLines(std::u16string_view text);
