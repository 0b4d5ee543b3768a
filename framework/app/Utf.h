#pragma once

#include <string>

namespace Quor {

// User-visible text is UTF-16 inside the game; the desktop speaks UTF-8. Invalid input becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(const std::string& utf8);

}  // namespace Quor
