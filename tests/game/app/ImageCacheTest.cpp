/*
 * Checks that CImageCache loads each path once through its loader, stores nothing on failure so
 * that later requests retry, and hands back the loader's failure reason. It also checks that an
 * optional finisher runs once per stored picture, that two threads filling the cache keep one
 * picture per path, and that MakeImageGray weighs the colour channels while keeping alpha.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "game/app/ImageCache.h"

namespace {

// A loader that makes 1x1 pictures for names starting with "ok" and counts its calls per path.
struct CountingLoader {
  std::map<std::string, int> calls;
  std::unique_ptr<Quor::DDImage> operator()(const std::string& path, Quor::ImageLoadFailure& failure) {
    ++calls[path];
    if (!path.starts_with("ok")) {
      // fileFound is true only for "broken" names, so tests can tell a damaged file from a missing
      // one.
      failure = {path.starts_with("broken"), "cannot load " + path};
      return nullptr;
    }
    // One 1x1 pixel, which PixelBytes counts as 4 bytes.
    auto image = std::make_unique<Quor::DDImage>(nullptr);
    image->Create(1, 1);
    return image;
  }
};

}  // namespace

TEST(ImageCacheTest, LoadsEachPictureOnceAndRetriesMissingOnes) {
  CountingLoader loader;
  // std::ref hands over the loader by reference, so its call counts stay readable after the cache
  // has used it.
  CImageCache cache(std::ref(loader));
  Quor::DDImage* first = cache.Get("ok/a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get("ok/a"), first);
  EXPECT_EQ(cache.Get("missing"), nullptr);
  EXPECT_EQ(cache.Get("missing"), nullptr);
  EXPECT_EQ(loader.calls["ok/a"], 1);
  EXPECT_EQ(loader.calls["missing"], 2) << "a failed load stores nothing, so the next request tries again";
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.PixelBytes(), 4) << "one 1x1 picture of 32-bit pixels";
  EXPECT_TRUE(cache.Contains("ok/a"));
  EXPECT_FALSE(cache.Contains("missing"));

  // The loader's reason reaches the caller, so a damaged picture is not mistaken for a missing one.
  Quor::ImageLoadFailure failure;
  EXPECT_EQ(cache.Get("broken/b", &failure), nullptr);
  EXPECT_TRUE(failure.fileFound);
  EXPECT_EQ(failure.reason, "cannot load broken/b");
}

TEST(ImageCacheTest, FinisherRunsOnceOnEveryStoredPicture) {
  int finished = 0;
  CountingLoader loader;
  CImageCache cache(std::ref(loader), [&finished](Quor::DDImage& image) {
    ++finished;
    image.deviceFlags += 8;
  });
  cache.Get("ok/a");
  cache.Get("ok/a");
  cache.Get("ok/b");
  // The second Get of ok/a comes from the cache, so the finisher ran only for ok/a and ok/b.
  EXPECT_EQ(finished, 2);
  // The finisher's change stays on the stored picture.
  EXPECT_EQ(cache.Get("ok/a")->deviceFlags & 8u, 8u);
}

TEST(ImageCacheTest, TwoThreadsFillingTheCacheKeepOnePicturePerPath) {
  CountingLoader firstLoader;
  std::mutex loaderLock;
  // The lock guards only the loader, because its std::map can't be written from two threads at
  // once; the cache itself must keep one entry per path when both threads race on the same names.
  CImageCache cache([&](const std::string& path, Quor::ImageLoadFailure& failure) {
    const std::lock_guard guard(loaderLock);
    return firstLoader(path, failure);
  });
  const auto fill = [&cache] {
    for (int i = 0; i < 200; ++i) cache.Get("ok/" + std::to_string(i % 50));
  };
  std::thread other(fill);
  fill();
  other.join();
  // Each thread asks for each of the 50 names four times; the count stays 50 however the threads
  // interleave.
  EXPECT_EQ(cache.Count(), 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(cache.Get("ok/" + std::to_string(i)), cache.Get("ok/" + std::to_string(i)));
}

TEST(ImageCacheTest, GreyKeepsAlphaAndWeighsTheChannels) {
  struct Case {
    uint32_t argb;
    uint32_t grey;
  };
  const Case cases[] = {
      {0xFFFF0000u, 0xFF4C4C4Cu},  // 0.3 * 255 = 76.5, truncated
      {0x8000FF00u, 0x80969696u},  // 0.59 * 255 = 150.45
      {0x000000FFu, 0x001C1C1Cu},  // 0.11 * 255 = 28.05, alpha untouched even at 0
      {0xFFFFFFFFu, 0xFFFFFFFFu},  // white stays white: the weights sum to exactly 1
  };
  Quor::MemoryImage image(static_cast<int32_t>(std::size(cases)), 1);
  for (size_t i = 0; i < std::size(cases); ++i) image.GetBits()[i] = cases[i].argb;
  MakeImageGray(image);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(image.GetBits()[i], cases[i].grey) << std::hex << cases[i].argb;
  }
}
