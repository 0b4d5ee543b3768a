/*
 * Checks FormatNumber without digit separators, FormatTime as minutes then two-digit seconds, and
 * FormatText, which fills only the first %i.
 */
#include <gtest/gtest.h>

#include "framework/platform/Utf.h"
#include "game/app/TextFormats.h"

namespace {

TEST(TextFormats, NumbersAndTimesAsTheGameShowsThem) {
  EXPECT_EQ(Quor::ToUtf8(FormatNumber(0)), "0");
  EXPECT_EQ(Quor::ToUtf8(FormatNumber(-1234567)), "-1234567");
  const struct {
    int32_t minutes;
    int32_t seconds;
    const char* shown;
  } times[] = {{0, 0, "0:00"}, {3, 7, "3:07"}, {12, 45, "12:45"}, {120, 5, "120:05"}, {0, 100, "0:100"}};
  for (const auto& time : times) EXPECT_EQ(Quor::ToUtf8(FormatTime(time.minutes, time.seconds)), time.shown);
  EXPECT_EQ(Quor::ToUtf8(FormatText(u"Level %i of %i", 7)), "Level 7 of %i");
  EXPECT_EQ(Quor::ToUtf8(FormatText(u"No number", 7)), "No number");
}

}  // namespace
