#pragma once

#include <string>
#include <string_view>

// The data files are written in Windows-1251 (Cyrillic); the screen shows UTF-16. Every byte has a
// character: the one byte the code page leaves unassigned (0x98) becomes U+0098, so nothing is lost.
std::u16string Windows1251ToUtf16(std::string_view text);
