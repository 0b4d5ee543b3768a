#pragma once

#include <string>
#include <string_view>

namespace Quor {

// The archive key of a path, the form under which archived files are looked up and searched:
//  1. an absolute path that begins (in any case) with `dataRoot` and a separator loses that prefix;
//  2. runs of '/' and '\' become one backslash;
//  3. a ".." component after a separator removes the component before it (or everything before it);
//  4. ASCII letters are upper-cased.
// A single "." stays part of the key. An empty `dataRoot` strips nothing.
std::string NormalisePakPath(std::string_view path, std::string_view dataRoot);

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

inline char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal as the data's home file system compares paths: ASCII case ignored, either slash a separator.
bool SamePathText(std::string_view a, std::string_view b);

}  // namespace Quor
