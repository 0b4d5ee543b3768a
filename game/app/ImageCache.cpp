/*
 * Caches decoded pictures by path behind a mutex. Get looks a path up under the lock, decodes
 * outside it through the loader and applies the finisher. It then stores the picture under the
 * lock again and updates the atomic count and pixel-byte total, which readers poll without
 * locking. MakeImageGray recolours a memory image in place.
 */
#include "game/app/ImageCache.h"

CImageCache::CImageCache(Loader imageLoader, Finisher imageFinisher)
    : loader(std::move(imageLoader)), finisher(std::move(imageFinisher)) {}

Quor::DDImage* CImageCache::Get(const std::string& path, Quor::ImageLoadFailure* failure) {
  {
    const std::lock_guard guard(lock);
    if (const auto found = images.find(path); found != images.end()) return found->second.get();
  }
  // Decoding runs outside the lock so the main thread is never held up by a slow picture; two
  // threads asking for one path at once keep the first one stored.
  Quor::ImageLoadFailure loadFailure;
  std::unique_ptr<Quor::DDImage> loaded = loader ? loader(path, loadFailure) : nullptr;
  if (!loaded) {
    if (failure != nullptr) *failure = std::move(loadFailure);
    return nullptr;
  }
  if (finisher) finisher(*loaded);
  const std::lock_guard guard(lock);
  // If another thread stored this path while this one was decoding, try_emplace keeps theirs; the
  // local copy is destroyed on return and the stored picture is returned.
  const auto [slot, inserted] = images.try_emplace(path, std::move(loaded));
  if (inserted) {
    count.store(static_cast<int32_t>(images.size()), std::memory_order_relaxed);
    const Quor::DDImage& image = *slot->second;
    // Four bytes per pixel: an 800 by 600 picture adds 1,920,000.
    pixelBytes.fetch_add(int64_t{image.GetWidth()} * image.GetHeight() * int64_t{sizeof(uint32_t)},
                         std::memory_order_relaxed);
  }
  return slot->second.get();
}

bool CImageCache::Contains(const std::string& path) const {
  const std::lock_guard guard(lock);
  return images.contains(path);
}

void CImageCache::Clear() {
  const std::lock_guard guard(lock);
  images.clear();
  count.store(0, std::memory_order_relaxed);
  pixelBytes.store(0, std::memory_order_relaxed);
}

void MakeImageGray(Quor::MemoryImage& image) {
  uint32_t* pixel = image.GetBits();
  if (pixel == nullptr) return;
  const int64_t pixelCount = static_cast<int64_t>(image.GetWidth()) * image.GetHeight();
  for (int64_t i = 0; i < pixelCount; ++i, ++pixel) {
    const uint32_t argb = *pixel;
    // For example, red 128, green 64 and blue 32 give 38.4 + 37.76 + 3.52 = 79.68, stored as 79 in
    // all three channels.
    const auto grey = static_cast<uint32_t>(0.3 * ((argb >> 16) & 0xFF) + 0.59 * ((argb >> 8) & 0xFF) +
                                            0.11 * (argb & 0xFF));
    *pixel = (argb & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
  }
  image.BitsChanged();
}
