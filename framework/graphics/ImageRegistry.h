#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>

namespace Quor {

class MemoryImage;

// The set of live images, so that display loss and recovery can reach every one of them. Images
// register on construction and leave on destruction; the loading thread creates images while the
// main thread draws, hence the lock. The application owns one and hands it to the images it makes.
class ImageRegistry {
 public:
  ImageRegistry() = default;
  ImageRegistry(const ImageRegistry&) = delete;
  ImageRegistry& operator=(const ImageRegistry&) = delete;
  // Images that outlive the registry stop reporting to it.
  ~ImageRegistry();

  void Add(MemoryImage* image);
  void Remove(MemoryImage* image);
  size_t Count() const;
  bool Contains(const MemoryImage* image) const;

  // Calls visit(MemoryImage&) for every live image with the lock held; visit must not create or
  // destroy images.
  template <class Visitor>
  void ForEach(Visitor&& visit) const {
    const std::lock_guard guard(mutex);
    for (MemoryImage* image : images) visit(*image);
  }

 private:
  mutable std::mutex mutex;
  std::set<MemoryImage*, std::less<>> images;
};

}  // namespace Quor
