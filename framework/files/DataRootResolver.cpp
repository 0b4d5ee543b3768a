/*
 * Turns a requested path into a real path below the data root, matching each component without
 * regard to case. ComponentsBelowRoot reduces the request to names under the root. Resolve first
 * tries those names as written with one stat, then walks them folder by folder under the mutex.
 * Per-folder listings map upper-cased names to the names on disk; RefreshedListing rebuilds one
 * whenever its folder's modification time changes, and Forget drops one.
 */
#include "framework/files/detail/DataRootResolver.h"

#include <sys/stat.h>

#include "framework/files/PakPath.h"

namespace Quor::detail {

namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperAscii(c);
  return upper;
}

std::string TrimTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string AbsoluteRoot(const std::filesystem::path& dataRoot) {
  // An empty root stays empty, which makes Root fall back to the working directory on every call.
  if (dataRoot.empty()) return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(dataRoot, error);
  // If the absolute form cannot be had, the path as given is normalised instead.
  return TrimTrailingSlashes((error ? dataRoot : absolute).lexically_normal().generic_string());
}

std::string Join(std::string folder, const std::string& name) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder + name;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::optional<std::vector<std::string>> ComponentsBelowRoot(std::string_view request, std::string_view root) {
  if (root.empty()) return std::nullopt;
  if (!request.empty() && IsPathSeparator(request.front())) {
    // With root "/" the prefix is empty, so every absolute request counts as below it.
    const std::string_view rootPrefix = root == "/" ? std::string_view() : root;
    // The prefix must end at a separator: root "/data" accepts "/data/x" but not "/database/x".
    const bool belowRoot =
        request.size() >= rootPrefix.size() &&
        SamePathText(request.substr(0, rootPrefix.size()), rootPrefix) &&
        (request.size() == rootPrefix.size() || IsPathSeparator(request[rootPrefix.size()]));
    if (!belowRoot) return std::nullopt;
    request.remove_prefix(rootPrefix.size());
  }
  std::vector<std::string> components;
  size_t begin = 0;
  // The <= bound also processes the text after the last separator, and an empty request yields no
  // components, meaning the root itself. For example, "a/../B//c" gives ["B", "c"], while "../x"
  // is refused.
  while (begin <= request.size()) {
    size_t end = begin;
    while (end < request.size() && !IsPathSeparator(request[end])) ++end;
    const std::string_view component = request.substr(begin, end - begin);
    if (component == "..") {
      if (components.empty()) return std::nullopt;
      components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
    begin = end + 1;
  }
  return components;
}

DataRootResolver::DataRootResolver(const std::filesystem::path& dataRoot)
    : fixedRoot(AbsoluteRoot(dataRoot)) {}

std::string DataRootResolver::Root() const {
  if (!fixedRoot.empty()) return fixedRoot;
  std::error_code error;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
  return error ? std::string() : TrimTrailingSlashes(workingDirectory.generic_string());
}

std::optional<std::string> DataRootResolver::FindExisting(std::string_view request) {
  return Resolve(request, false);
}

std::optional<std::string> DataRootResolver::FindForWriting(std::string_view request) {
  return Resolve(request, true);
}

void DataRootResolver::Forget(const std::string& folder) {
  const std::lock_guard lock(mutex);
  listings.erase(folder);
}

std::optional<std::string> DataRootResolver::Resolve(std::string_view request, bool lastMayBeMissing) {
  const std::string root = Root();
  const std::optional<std::vector<std::string>> components = ComponentsBelowRoot(request, root);
  if (!components) return std::nullopt;

  std::string exact = root;
  for (const std::string& component : *components) exact = Join(std::move(exact), component);
  // Data written with the right case costs one stat and no listing.
  if (Exists(exact)) return exact;

  // The lock is held for the whole walk because FindInFolder and RefreshedListing read and rebuild
  // the shared listings.
  const std::lock_guard lock(mutex);
  std::string resolved = root;
  for (size_t i = 0; i < components->size(); ++i) {
    const std::string& component = (*components)[i];
    const std::optional<std::string> name = FindInFolder(resolved, component);
    const bool isLast = i + 1 == components->size();
    // Only the last component may be absent, and only when writing; it then keeps its requested
    // case, while every folder before it must exist.
    if (!name && !(isLast && lastMayBeMissing)) return std::nullopt;
    resolved = Join(std::move(resolved), name.value_or(component));
  }
  return resolved;
}

std::optional<std::string> DataRootResolver::FindInFolder(const std::string& folder,
                                                          const std::string& name) {
  const std::string key = UpperCase(name);
  // A cached hit is answered without touching the disk; only a miss re-reads the folder, so files
  // added since the last listing are found.
  if (const auto cached = listings.find(folder); cached != listings.end()) {
    if (const auto hit = cached->second.namesByKey.find(key); hit != cached->second.namesByKey.end()) {
      return hit->second;
    }
  }
  const Listing* listing = RefreshedListing(folder);
  if (listing == nullptr) return std::nullopt;
  const auto hit = listing->namesByKey.find(key);
  return hit == listing->namesByKey.end() ? std::nullopt : std::optional<std::string>(hit->second);
}

const DataRootResolver::Listing* DataRootResolver::RefreshedListing(const std::string& folder) {
  struct stat info {};
  // A folder that vanished or is not a directory loses its listing.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    listings.erase(folder);
    return nullptr;
  }
  const auto [slot, created] = listings.try_emplace(folder);
  Listing& listing = slot->second;
  // Both seconds and nanoseconds are compared, so a change within the same second still causes a
  // rebuild.
  const bool unchanged = !created && listing.modifiedSeconds == info.st_mtim.tv_sec &&
                         listing.modifiedNanoseconds == info.st_mtim.tv_nsec;
  if (unchanged) return &listing;

  listing.modifiedSeconds = info.st_mtim.tv_sec;
  listing.modifiedNanoseconds = info.st_mtim.tv_nsec;
  listing.namesByKey.clear();
  std::error_code error;
  // A listing error ends the loop quietly and keeps the names read so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    const auto [known, inserted] = listing.namesByKey.try_emplace(UpperCase(name), name);
    // Names that differ only in case resolve to the smaller by byte order, so "DATA" wins over
    // "Data" whatever order the folder lists them in.
    if (!inserted && name < known->second) known->second = std::move(name);
  }
  return &listing;
}

}  // namespace Quor::detail
