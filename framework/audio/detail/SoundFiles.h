#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/audio/SampleData.h"

namespace Quor::detail {

// The source a cached conversion was made from, as its "dep " chunk names it: the file name with its
// extension and the file's last-write time then (a Windows file time; 0 for archived files).
struct CacheDependency {
  std::string sourceName;
  uint64_t fileTime = 0;
};

// Answers whether a cache file's source is still the one it was made from.
using DependencyCheck = std::function<bool(const CacheDependency&)>;

// Reads a RIFF WAVE image holding 8- or 16-bit PCM in one or two channels. Besides the usual chunks it
// understands the cache's own: "dep " (the read fails when `isCurrent` rejects the dependency) and
// "xor " (a key byte every data byte is combined with). Without a "fmt " chunk the data is 16-bit mono
// at 22050 Hz. Null for anything else, and for data cut short.
std::optional<SampleData> ReadWav(std::span<const uint8_t> bytes, const DependencyCheck& isCurrent);

// The cached form of a decoded sample: a 16-bit PCM WAV image with "dep " and "xor " chunks.
std::vector<uint8_t> WriteCachedWav(const SampleData& sample, const CacheDependency& dependency, uint8_t key);

// Reads a Sun/NeXT ".snd" image: 8-bit mu-law or 8-bit linear samples, widened to 16 bits. Null for
// other encodings, bad headers and data cut short.
std::optional<SampleData> ReadAu(std::span<const uint8_t> bytes);

// One mu-law byte as a 16-bit sample, by the expansion the game's sounds were made with.
int16_t ExpandMuLaw(uint8_t value);

}  // namespace Quor::detail
