#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/platform/detail/RegistryTable.h"

namespace Quor::Platform::detail {

// The settings file: "[key path]" headers, then "name = dword:42", "name = string:text" (backslash
// escapes \\ \n \r \t \xHH) or "name = binary:0a1b" lines; blank lines and lines starting with ';' or
// '#' are comments. Names use the same escapes, with '=', '[', ';' and '#' escaped as well.

// Adds every line that parses to the table and skips the rest, so a damaged file still gives what it
// can. A broken header skips the lines under it. Returns the number of lines skipped.
size_t ParseIni(std::string_view text, RegistryTable& table);

std::string FormatIni(const RegistryTable& table);

// A key is written raw inside its header (backslashes are its separators), so it may not hold line
// breaks or other control characters, nor blanks at either end that reading would trim.
bool IsWritableKey(std::string_view key);

// A DWord must be 4 bytes to be written as a number.
bool IsWritableValue(const RegistryValue& value);

}  // namespace Quor::Platform::detail
