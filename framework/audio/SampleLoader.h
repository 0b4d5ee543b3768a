#pragma once

#include <memory>
#include <string>

#include "framework/audio/SampleData.h"

namespace Quor {

// Which file a sound came from.
enum class SampleOrigin { Failed, Cache, Wav, Ogg, Au };

// "cache", "wav", "ogg", "au" or "failed".
const char* OriginName(SampleOrigin origin);

struct LoadedSample {
  SampleOrigin origin = SampleOrigin::Failed;
  // Null when the load failed.
  std::shared_ptr<const SampleData> data;
};

// Finds and decodes the sound for a name given without extension ("sounds/interface/012_paper_show"),
// trying in turn: the cached conversion in the application-data folder, name.wav, name.ogg and name.au,
// the last three through the file layer. Decoding OGG and AU is slow, so what they give is kept as a
// WAV file under "cached/" + name + ".wav", written atomically, for later runs; the cache remembers its
// source's last-write time and is ignored once the source changes.
class SampleLoader {
 public:
  // The folder the cache lives in (with a trailing slash); empty for no cache.
  explicit SampleLoader(std::string applicationDataFolder);

  LoadedSample Load(const std::string& name) const;

 private:
  // Where the cached conversion of `name` lives; empty for names that cannot have one.
  std::string CachePathOf(const std::string& name) const;
  std::shared_ptr<const SampleData> LoadCached(const std::string& cachePath) const;
  void WriteCache(const std::string& cachePath, const SampleData& sample, const std::string& sourceName,
                  uint64_t sourceFileTime) const;

  const std::string appDataFolder;
};

}  // namespace Quor
