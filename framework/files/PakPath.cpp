/*
 * Turns a caller's path into the key under which archived entries are looked up. The data root is
 * stripped first. One pass over the rest then collapses separators, applies ".." steps against the
 * key built so far and upper-cases letters. SamePathText, which the root stripping also uses,
 * compares path text ignoring ASCII case and which slash is used.
 */
#include "framework/files/PakPath.h"

namespace Quor {

bool SamePathText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const bool bothSeparators = IsPathSeparator(a[i]) && IsPathSeparator(b[i]);
    // Two separators match whatever their kind. A separator against any other character falls
    // through to the character comparison and fails there.
    if (!bothSeparators && ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  }
  return true;
}

namespace {

std::string_view StripDataRoot(std::string_view path, std::string_view dataRoot) {
  // Only a path that starts with a separator is treated as absolute; relative paths pass through
  // unchanged.
  if (dataRoot.empty() || path.empty() || !IsPathSeparator(path.front())) return path;
  while (!dataRoot.empty() && IsPathSeparator(dataRoot.back())) dataRoot.remove_suffix(1);
  const size_t rootLength = dataRoot.size();
  // Example: root "/data/" trims to "/data". In "/DATA/img/a.png" a separator sits at index 5 and
  // the prefix matches, leaving "img/a.png". Requiring that separator keeps "/database/x" from
  // matching.
  if (path.size() > rootLength && IsPathSeparator(path[rootLength]) &&
      SamePathText(path.substr(0, rootLength), dataRoot)) {
    return path.substr(rootLength + 1);
  }
  return path;
}

// A whole ".." component that follows a separator.
bool IsParentStepAt(std::string_view path, size_t i) {
  return i > 0 && IsPathSeparator(path[i - 1]) && path.substr(i, 2) == ".." &&
         (i + 2 == path.size() || IsPathSeparator(path[i + 2]));
}

// "A\B\" becomes "A\"; "A\" and "\" become "": climbing above the first component keeps the remainder.
void RemoveLastComponent(std::string& key) {
  if (!key.empty() && key.back() == '\\') key.pop_back();
  const size_t previous = key.rfind('\\');
  // With no backslash left, the key held at most one component, so it empties.
  key.resize(previous == std::string::npos ? 0 : previous + 1);
}

}  // namespace

// Trace: "A\..\B" builds "A\", the ".." empties it, its separator is skipped, and the key becomes
// "B". A leading ".." has no separator before it, so "..\a" stays "..\A".
std::string NormalisePakPath(std::string_view path, std::string_view dataRoot) {
  path = StripDataRoot(path, dataRoot);
  std::string key;
  key.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsPathSeparator(path[i])) {
      if (key.empty() || key.back() != '\\') key.push_back('\\');
    } else if (IsParentStepAt(path, i)) {
      RemoveLastComponent(key);
      // Moves onto the second '.'; the loop's own increment then passes it.
      ++i;
      // The separators after ".." would otherwise start an emptied key with a backslash.
      while (i + 1 < path.size() && IsPathSeparator(path[i + 1])) ++i;
    } else {
      key.push_back(ToUpperAscii(path[i]));
    }
  }
  return key;
}

}  // namespace Quor
