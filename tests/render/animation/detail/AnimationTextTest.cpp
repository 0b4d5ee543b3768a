/*
 * Checks the helpers that read animation text: a line reader that hands out one line per call, a
 * field splitter, and C-library-style readers for ints and floats. The tests show that carriage
 * returns are dropped, tabs become four spaces and blank lines are skipped. A finished reader
 * returns empty strings. Numbers that cannot be used, are out of range, or are infinite or NaN
 * read as zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/animation/detail/AnimationText.h"

namespace Quor::detail {
namespace {

// Calls NextLine exactly count times, so asking past the end shows what an exhausted reader
// returns.
std::vector<std::string> FirstLines(const std::string& text, int count) {
  AnimationLineReader reader(text);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(reader.NextLine());
  return lines;
}

TEST(AnimationLines, DropCarriageReturnsWidenTabsAndSkipBlankLines) {
  EXPECT_EQ(FirstLines("1\r\n2\n", 3), (std::vector<std::string>{"1", "2", ""}));
  // Trace: the two leading empty lines are skipped, " a" is kept, the "\r" lines are empty once
  // the CR is dropped and so are skipped, and the tab widens to four spaces.
  EXPECT_EQ(FirstLines("\n\n a\n\r\n\r\n\tb", 3), (std::vector<std::string>{" a", "    b", ""}));
  EXPECT_EQ(FirstLines("last line without end", 1), (std::vector<std::string>{"last line without end"}));
  EXPECT_EQ(FirstLines("", 2), (std::vector<std::string>{"", ""}));
}

TEST(AnimationLines, SplitAtRunsOfSpaces) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(SplitFields("1 2"), (Fields{"1", "2"}));
  EXPECT_EQ(SplitFields("1     2"), (Fields{"1", "2"}));
  // A leading space opens an empty first field; trailing spaces add nothing.
  EXPECT_EQ(SplitFields(" 1 2"), (Fields{"", "1", "2"}));
  EXPECT_EQ(SplitFields("1 2   "), (Fields{"1", "2"}));
  // An empty or all-space line still yields one empty field, never zero fields.
  EXPECT_EQ(SplitFields(""), (Fields{""}));
  EXPECT_EQ(SplitFields("   "), (Fields{""}));
}

TEST(AnimationNumbers, ReadLikeTheCLibraryWithUnusableValuesAsZero) {
  EXPECT_EQ(ReadInt("12abc"), 12);
  EXPECT_EQ(ReadInt("  -7"), -7);
  EXPECT_EQ(ReadInt("2.9"), 2);
  EXPECT_EQ(ReadInt("x"), 0);
  EXPECT_EQ(ReadInt(""), 0);
  // The value is too large for an int, so it reads as zero rather than being clamped.
  EXPECT_EQ(ReadInt("99999999999"), 0);

  EXPECT_EQ(ReadFloat("0.5"), 0.5f);
  EXPECT_EQ(ReadFloat(" 2.5px"), 2.5f);
  EXPECT_EQ(ReadFloat("1e3"), 1000.0f);
  EXPECT_EQ(ReadFloat("abc"), 0.0f);
  EXPECT_EQ(ReadFloat("inf"), 0.0f);
  EXPECT_EQ(ReadFloat("nan"), 0.0f);
  EXPECT_EQ(ReadFloat("1e60"), 0.0f);
}

}  // namespace
}  // namespace Quor::detail
