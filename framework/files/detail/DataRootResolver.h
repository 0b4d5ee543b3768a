#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quor::detail {

// Finds data files inside one root folder. The data was written for a case-insensitive file system with
// backslash separators, so '\' counts as '/' and names match in any case (an exact name wins). A request
// never resolves outside the root: ".." is folded textually and may not climb above it, and an absolute
// request must lie below the root. Folder listings are cached; a name missing from a cached listing
// re-reads it when the folder changed since, so files created later are still found.
class DataRootResolver {
 public:
  // An empty root follows the process's working directory.
  explicit DataRootResolver(const std::filesystem::path& dataRoot);

  // The absolute root with '/' separators and no trailing one (except "/" itself); empty when unknown.
  std::string Root() const;

  // The existing file or folder `request` names; empty when there is none inside the root.
  std::optional<std::string> FindExisting(std::string_view request);
  // Where to create `request`: its folders must exist; the last component keeps an existing file's name.
  std::optional<std::string> FindForWriting(std::string_view request);
  // Drops the cached listing of `folder`, whose contents changed through this process.
  void Forget(const std::string& folder);

 private:
  struct Listing {
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    // Upper-cased name to the name on disk; of names that differ only in case the smallest is kept.
    std::unordered_map<std::string, std::string> namesByKey;
  };

  std::optional<std::string> Resolve(std::string_view request, bool lastMayBeMissing);
  std::optional<std::string> FindInFolder(const std::string& folder, const std::string& name);
  const Listing* RefreshedListing(const std::string& folder);

  const std::string fixedRoot;
  std::mutex mutex;
  std::unordered_map<std::string, Listing> listings;
};

// The components of `request` below `root`, with "." dropped and ".." folded; empty when the request
// lies outside the root. No components means the root itself.
std::optional<std::vector<std::string>> ComponentsBelowRoot(std::string_view request, std::string_view root);

}  // namespace Quor::detail
