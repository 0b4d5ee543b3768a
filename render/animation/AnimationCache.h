#pragma once

#include <map>
#include <memory>
#include <string>

#include "render/animation/AnimationFile.h"

namespace Quor {

// The animation files read so far, by path, so that a second animation of the same file shares the
// data instead of reading it again. Entries are never replaced or removed; a file that could not be
// read is not entered, so a later request tries it again. Game thread only.
class AnimationCache {
 public:
  // The process-wide cache, made on first use and gone at exit.
  static AnimationCache& Shared();

  // The file's data, read from the disk on the first request; null when it cannot be read.
  std::shared_ptr<const AnimationData> Get(const std::string& path);
  size_t GetSize() const { return entries.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationData>> entries;
};

}  // namespace Quor
