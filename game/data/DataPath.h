#pragma once

#include <string_view>

// Whether a path written in a data file may be used: it must stay inside the data root, so it is
// relative (no leading separator, no drive letter) and has no ".." component. Either slash separates.
// The empty path, which names nothing, is allowed.
bool IsPathInsideDataRoot(std::string_view path);
