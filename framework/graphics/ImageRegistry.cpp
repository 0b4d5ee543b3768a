/*
 * Keeps a locked set of live MemoryImage pointers; every member takes the same mutex, and on
 * destruction each image still listed is told to forget the registry.
 */
#include "framework/graphics/ImageRegistry.h"

#include "framework/graphics/MemoryImage.h"

namespace Quor {

ImageRegistry::~ImageRegistry() {
  const std::lock_guard guard(mutex);
  for (MemoryImage* image : images) image->ForgetRegistry();
}

void ImageRegistry::Add(MemoryImage* image) {
  const std::lock_guard guard(mutex);
  images.insert(image);
}

void ImageRegistry::Remove(MemoryImage* image) {
  const std::lock_guard guard(mutex);
  images.erase(image);
}

size_t ImageRegistry::Count() const {
  const std::lock_guard guard(mutex);
  return images.size();
}

bool ImageRegistry::Contains(const MemoryImage* image) const {
  const std::lock_guard guard(mutex);
  return images.contains(image);
}

}  // namespace Quor
