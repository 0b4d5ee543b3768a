#include "framework/files/detail/DiskSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "framework/files/PakFormat.h"
#include "framework/files/PakPath.h"

namespace Quor::detail {

namespace {

bool MatchesPlainWildcard(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  // Where the last '*' was and how much of the name it has swallowed, to retry with one more.
  size_t starAt = std::string_view::npos;
  size_t starMatchedUpTo = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || ToUpperAscii(pattern[p]) == ToUpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starMatchedUpTo = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starMatchedUpTo;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

PakFindData DescribeFile(const std::string& name, const struct stat& info) {
  PakFindData data;
  data.attributes = S_ISDIR(info.st_mode) ? kFindAttributeDirectory : 0;
  data.lastWriteTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  data.lastAccessTime = FileTimeFromUnix(info.st_atim.tv_sec, info.st_atim.tv_nsec);
  // Linux keeps no creation time; the last write is the closest it has.
  data.creationTime = data.lastWriteTime;
  const uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
  data.fileSizeHigh = static_cast<uint32_t>(size >> 32);
  data.fileSizeLow = static_cast<uint32_t>(size);
  data.fileName = name;
  return data;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (MatchesPlainWildcard(pattern, name)) return true;
  return pattern.ends_with(".*") && MatchesPlainWildcard(pattern.substr(0, pattern.size() - 2), name);
}

std::vector<PakFindData> FindOnDisk(DataRootResolver& disk, std::string_view pattern) {
  const size_t lastSeparator = pattern.find_last_of("/\\");
  const bool inRoot = lastSeparator == std::string_view::npos;
  // "\name" names the file system's top folder: it keeps its separator so the resolver sees an absolute
  // path, which it refuses unless that folder is the data root itself.
  const std::string_view folderPart =
      inRoot ? std::string_view() : pattern.substr(0, std::max<size_t>(lastSeparator, 1));
  const std::string_view namePattern = inRoot ? pattern : pattern.substr(lastSeparator + 1);
  const std::optional<std::string> folder = disk.FindExisting(folderPart);
  std::vector<PakFindData> matches;
  if (!folder || namePattern.empty()) return matches;

  std::error_code error;
  for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    struct stat info {};
    if (MatchesWildcard(namePattern, name) && ::stat(it->path().c_str(), &info) == 0) {
      matches.push_back(DescribeFile(name, info));
    }
  }
  std::sort(matches.begin(), matches.end(),
            [](const PakFindData& a, const PakFindData& b) { return a.fileName < b.fileName; });
  return matches;
}

}  // namespace Quor::detail
