/*
 * Keeps one parsed copy of each animation file by path, reading the disk only until a read
 * succeeds.
 */
#include "render/animation/AnimationCache.h"

namespace Quor {

AnimationCache& AnimationCache::Shared() {
  // A function-local static, built on the first call.
  static AnimationCache cache;
  return cache;
}

std::shared_ptr<const AnimationData> AnimationCache::Get(const std::string& path) {
  if (const auto found = entries.find(path); found != entries.end()) return found->second;
  std::optional<AnimationData> read = ReadAnimationFile(path);
  if (!read) return nullptr;
  auto data = std::make_shared<const AnimationData>(std::move(*read));
  entries.emplace(path, data);
  return data;
}

}  // namespace Quor
