#include "framework/audio/SampleLoader.h"

#include <algorithm>

#include "framework/audio/detail/LayerFiles.h"
#include "framework/audio/detail/OggVorbis.h"
#include "framework/audio/detail/SoundFiles.h"
#include "framework/platform/AtomicFile.h"

namespace Quor {

namespace {

// Any fixed value does; the reader takes the key from the file.
constexpr uint8_t kCacheKey = 0xA7;

// Names the data gives as absolute paths ("/x", "\x", "c:x") have no place in the cache, and neither do
// names that climb out of it.
bool CacheableName(const std::string& name) {
  if (name.size() < 3 || name[0] == '/' || name[0] == '\\' || name[1] == ':') return false;
  return name.find("..") == std::string::npos;
}

}  // namespace

const char* OriginName(SampleOrigin origin) {
  switch (origin) {
    case SampleOrigin::Cache:
      return "cache";
    case SampleOrigin::Wav:
      return "wav";
    case SampleOrigin::Ogg:
      return "ogg";
    case SampleOrigin::Au:
      return "au";
    case SampleOrigin::Failed:
      break;
  }
  return "failed";
}

SampleLoader::SampleLoader(std::string applicationDataFolder)
    : appDataFolder(std::move(applicationDataFolder)) {}

std::string SampleLoader::CachePathOf(const std::string& name) const {
  if (appDataFolder.empty() || !CacheableName(name)) return {};
  std::string path = appDataFolder + "cached/" + name + ".wav";
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::shared_ptr<const SampleData> SampleLoader::LoadCached(const std::string& cachePath) const {
  std::string content;
  std::string errorText;
  if (Platform::ReadWholeFile(cachePath, content, errorText) != Platform::ReadResult::Ok) return nullptr;
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(content.data()), content.size());
  std::optional<SampleData> sample = detail::ReadWav(image, [](const detail::CacheDependency& dependency) {
    return detail::DiskFileTime(dependency.sourceName) == dependency.fileTime;
  });
  if (!sample) return nullptr;
  return std::make_shared<const SampleData>(std::move(*sample));
}

void SampleLoader::WriteCache(const std::string& cachePath, const SampleData& sample,
                              const std::string& sourceName, uint64_t sourceFileTime) const {
  if (cachePath.empty()) return;
  const std::vector<uint8_t> image = detail::WriteCachedWav(sample, {sourceName, sourceFileTime}, kCacheKey);
  std::string errorText;
  // A cache that cannot be written only costs the next run the decoding again.
  Platform::WriteFileAtomically(
      cachePath, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), errorText);
}

LoadedSample SampleLoader::Load(const std::string& name) const {
  const std::string cachePath = CachePathOf(name);
  if (!cachePath.empty()) {
    if (auto cached = LoadCached(cachePath)) return {SampleOrigin::Cache, std::move(cached)};
  }

  std::vector<uint8_t> bytes;
  uint64_t fileTime = 0;
  if (detail::ReadThroughLayer(name + ".wav", bytes, fileTime)) {
    // A source WAV names no other file, so whatever "dep " chunk it has is taken as it is.
    if (auto sample = detail::ReadWav(bytes, [](const detail::CacheDependency&) { return true; })) {
      return {SampleOrigin::Wav, std::make_shared<const SampleData>(std::move(*sample))};
    }
  }

  const std::string oggName = name + ".ogg";
  if (detail::ReadThroughLayer(oggName, bytes, fileTime)) {
    if (auto sample = detail::DecodeOggVorbis(bytes)) {
      WriteCache(cachePath, *sample, oggName, fileTime);
      return {SampleOrigin::Ogg, std::make_shared<const SampleData>(std::move(*sample))};
    }
  }

  const std::string auName = name + ".au";
  if (detail::ReadThroughLayer(auName, bytes, fileTime)) {
    if (auto sample = detail::ReadAu(bytes)) {
      WriteCache(cachePath, *sample, auName, fileTime);
      return {SampleOrigin::Au, std::make_shared<const SampleData>(std::move(*sample))};
    }
  }
  return {};
}

}  // namespace Quor
