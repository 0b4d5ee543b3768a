#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers and times as the game shows them.

// "%i": the number in decimal.
std::u16string FormatNumber(int32_t value);
// "%i:%.2i": minutes, a colon and the seconds with at least two digits ("3:07").
std::u16string FormatTime(int32_t minutes, int32_t seconds);
// A text from the table with its first "%i" replaced by the number (such as a heading with the level's
// number); the rest of the text stays as it is.
std::u16string FormatText(std::u16string_view format, int32_t value);
