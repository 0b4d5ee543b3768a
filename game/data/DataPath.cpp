/*
 * Checks a data-file path one component at a time and rejects absolute, drive-lettered and
 * ".."-bearing paths.
 */
#include "game/data/DataPath.h"

#include "framework/files/PakPath.h"

bool IsPathInsideDataRoot(std::string_view path) {
  if (path.empty()) return true;
  if (Quor::IsPathSeparator(path.front())) return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  // The <= lets the text after the last separator be checked too, so "a/.." fails.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !Quor::IsPathSeparator(path[end])) ++end;
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
