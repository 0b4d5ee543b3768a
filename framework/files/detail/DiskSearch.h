#pragma once

#include <string_view>
#include <vector>

#include "framework/files/PakInterface.h"

namespace Quor::detail {

// Matches a file name against a pattern with '*' (any run) and '?' (any one character), in any case.
// A pattern ending in ".*" also matches names without that extension, so "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The entries of the pattern's folder (found in any case inside the root) whose names match its last
// component, sorted by name; "." and ".." are never reported.
std::vector<PakFindData> FindOnDisk(DataRootResolver& disk, std::string_view pattern);

}  // namespace Quor::detail
