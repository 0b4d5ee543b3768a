#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the game's wide text files (the text table, the players' names) line by line. A carriage
// return before a line feed is dropped, empty lines are skipped, the two characters "\" and "n" become a line break inside a line, and a tab becomes four
// spaces.
class CWideLineReader {
 public:
  explicit CWideLineReader(std::u16string_view fileText) : text(fileText) {}

  // The next line that is not empty; false at the end of the text.
  bool ReadLine(std::u16string& line);

 private:
  std::u16string_view text;
  size_t position = 0;
};
