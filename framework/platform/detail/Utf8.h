#pragma once

#include <string>
#include <string_view>

namespace Quor::Platform {

// The UTF-16 code units of UTF-8 text. Malformed input (stray continuation bytes, truncated or
// overlong sequences, encoded surrogates, values past U+10FFFF) becomes U+FFFD, so typed text
// from any source can be passed on without checks.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace Quor::Platform
