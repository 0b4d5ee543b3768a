#pragma once

#include <string>
#include <string_view>

namespace Quor {

// User-visible text is UTF-16 inside the game; the desktop speaks UTF-8. A broken sequence
// (stray continuation bytes, truncated or overlong forms, encoded or lone surrogates, values past
// U+10FFFF) becomes one U+FFFD, so text from any source can be passed on without checks.
std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(std::string_view utf8);

}  // namespace Quor
