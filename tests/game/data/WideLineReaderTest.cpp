/*
 * Checks how CWideLineReader splits UTF-16 text into lines. ReadAll gathers every line ReadLine
 * gives until it returns false, as UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/Utf.h"
#include "game/data/WideLineReader.h"

namespace {

std::vector<std::string> ReadAll(std::u16string_view text) {
  CWideLineReader reader(text);
  std::vector<std::string> lines;
  std::u16string line;
  while (reader.ReadLine(line)) lines.push_back(Quor::ToUtf8(line));
  return lines;
}

TEST(WideLineReader, SkipsEmptyLinesAndTranslatesLineBreakCodesAndTabs) {
  // Empty lines vanish, the two characters backslash and n become a line break, a tab becomes four
  // spaces, and a lone backslash stays.
  EXPECT_EQ(
      ReadAll(u"\n\nfirst\n\nsecond \\n line\na\tb\n\\\n\\n\nlast without line feed"),
      (std::vector<std::string>{"first", "second \n line", "a    b", "\\", "\n", "last without line feed"}));
  EXPECT_TRUE(ReadAll(u"").empty());
  EXPECT_TRUE(ReadAll(u"\n\n").empty());
}

}  // namespace
