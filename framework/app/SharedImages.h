#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Quor {

class DDImage;
class SharedImages;

// One image kept by SharedImages, with the number of holds on it.
struct SharedImageEntry {
  std::unique_ptr<DDImage> image;
  int32_t holds = 0;
};

// A counted hold on a shared image: the image stays while a hold on it exists. Holds are cheap to copy
// and must not outlive the SharedImages they came from.
class SharedImageRef {
 public:
  SharedImageRef() = default;
  SharedImageRef(const SharedImageRef& other);
  SharedImageRef& operator=(const SharedImageRef& other);
  SharedImageRef(SharedImageRef&& other) noexcept;
  SharedImageRef& operator=(SharedImageRef&& other) noexcept;
  ~SharedImageRef();

  // Null for an empty hold.
  DDImage* Get() const;
  DDImage* operator->() const { return Get(); }
  explicit operator bool() const { return entry != nullptr; }

 private:
  friend class SharedImages;
  SharedImageRef(SharedImages* store, SharedImageEntry* held);
  void Release();

  SharedImages* owner = nullptr;
  SharedImageEntry* entry = nullptr;
};

// Images shared by path and variant: the first request makes the image, later ones share it. An image
// nobody holds any more is not deleted on the spot, which could be in the middle of a frame or on the
// loading thread, but by the next DeleteUnheld, which the main loop runs once per tick. Requests and
// holds may come from any thread.
class SharedImages {
 public:
  using Maker = std::function<std::unique_ptr<DDImage>()>;

  SharedImages() = default;
  SharedImages(const SharedImages&) = delete;
  SharedImages& operator=(const SharedImages&) = delete;
  ~SharedImages();

  // A hold on the image kept for (path, variant); on the first request `make` makes it (while the store
  // is locked, so two threads never make one image twice) and `isNew` is set. An empty hold, with
  // nothing kept, when `make` gives no image.
  SharedImageRef Get(const std::string& path, const std::string& variant, bool& isNew, const Maker& make);
  // Deletes the images nobody holds, if a hold has gone since the last call; returns how many.
  size_t DeleteUnheld();
  size_t Count() const;

 private:
  friend class SharedImageRef;
  void Hold(SharedImageEntry& entry);
  void Release(SharedImageEntry& entry);

  mutable std::mutex mutex;
  // Map nodes stay where they are, so holds can point at their entries.
  std::map<std::pair<std::string, std::string>, SharedImageEntry> entries;
  bool holdReleased = false;
};

}  // namespace Quor
