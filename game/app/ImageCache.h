#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/files/ImageLoader.h"
#include "framework/graphics/DDImage.h"

// Pictures by path, loaded on first request and kept for the whole run. The loading thread fills the
// cache while the loading screen reads how many pictures it holds, so the map is guarded and the
// count is readable without the lock.
class CImageCache {
 public:
  // Null, with the failure, when the picture cannot be loaded.
  using Loader =
      std::function<std::unique_ptr<Quor::DDImage>(const std::string& path, Quor::ImageLoadFailure& failure)>;
  // Applied once to every picture the loader gives, before it is stored.
  using Finisher = std::function<void(Quor::DDImage& image)>;

  explicit CImageCache(Loader imageLoader, Finisher imageFinisher = {});

  // The cached picture, or a newly loaded one; null when it cannot be loaded (and nothing is stored,
  // so the next request tries again), with the loader's failure in `failure` when given.
  Quor::DDImage* Get(const std::string& path, Quor::ImageLoadFailure* failure = nullptr);
  // Whether a path is cached, without loading it.
  bool Contains(const std::string& path) const;
  int32_t Count() const { return count.load(std::memory_order_relaxed); }
  // Bytes of the decoded pixels of every cached picture.
  int64_t PixelBytes() const { return pixelBytes.load(std::memory_order_relaxed); }
  void Clear();

 private:
  Loader loader;
  Finisher finisher;
  mutable std::mutex lock;
  std::map<std::string, std::unique_ptr<Quor::DDImage>> images;
  std::atomic<int32_t> count{0};
  std::atomic<int64_t> pixelBytes{0};
};

// Turns every pixel into its grey of the same alpha (0.3 red + 0.59 green + 0.11 blue, truncated).
void MakeImageGray(Quor::MemoryImage& image);
