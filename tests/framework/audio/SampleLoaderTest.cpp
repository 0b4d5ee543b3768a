/*
 * Checks how the sample loader, given a sound name without an extension, chooses among .wav, .ogg
 * and .au sources under the data root, and when it writes, reuses or ignores a converted WAV copy
 * in the application-data cache. Each test writes sources to disk, calls Load, and then reads back
 * the reported origin, the sample rate, and the presence or write time of the cache file. The
 * layer is wrapped in a ScopedPakInterface before the loader is built, and cache files are checked
 * directly on disk.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/audio/SampleLoader.h"
#include "framework/files/PakWriter.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

namespace {

using Testing::AuBytes;
using Testing::OggBytes;
using Testing::Sine;
using Testing::TempFolder;
using Testing::WavBytes;

// A data folder read through the file layer, and an application-data folder for the cache.
class SampleLoaderTest : public ::testing::Test {
 protected:
  // Where the loader is expected to put a converted copy. The name keeps its folders and gains
  // .wav under appdata/cached, so "sounds/tone" maps to appdata/cached/sounds/tone.wav.
  std::filesystem::path CacheFile(const std::string& name) const {
    return folder.Path() / "appdata" / "cached" / (name + ".wav");
  }
  void WriteData(const std::string& path, const std::vector<uint8_t>& bytes) {
    folder.Write("data/" + path, bytes);
  }

  TempFolder folder;
  PakInterface layer{folder.Path() / "data"};
  ScopedPakInterface published{&layer};
  // The loader gets the application-data folder as a string with a trailing slash, and CacheFile
  // builds paths under that folder.
  SampleLoader loader{(folder.Path() / "appdata").string() + "/"};
  // Rates tell the files apart.
  const std::vector<uint8_t> wav = WavBytes(Sine(440.0, 11025, 1, 1000));
  const std::vector<uint8_t> ogg = OggBytes(Sine(440.0, 22050, 1, 2205));
  const std::vector<uint8_t> au = AuBytes(std::vector<uint8_t>(800, 0x90), 1, 8000, 1);
  const std::vector<uint8_t> broken = std::vector<uint8_t>(100, 0x33);
};

TEST_F(SampleLoaderTest, TakesTheFirstSourceThatLoadsInTheGamesOrder) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    SampleOrigin origin;
    uint32_t rate;
  };
  const Case cases[] = {
      {"wav_first", {{".wav", wav}, {".ogg", ogg}, {".au", au}}, SampleOrigin::Wav, 11025},
      {"ogg_before_au", {{".ogg", ogg}, {".au", au}}, SampleOrigin::Ogg, 22050},
      {"au_last", {{".au", au}}, SampleOrigin::Au, 8000},
      {"broken_wav", {{".wav", broken}, {".ogg", ogg}}, SampleOrigin::Ogg, 22050},
      {"broken_ogg", {{".ogg", broken}, {".au", au}}, SampleOrigin::Au, 8000},
      {"all_broken", {{".wav", broken}, {".ogg", broken}, {".au", broken}}, SampleOrigin::Failed, 0},
      {"missing", {}, SampleOrigin::Failed, 0},
  };
  for (const Case& c : cases) {
    // Each case writes its files under its own name, so sources left by earlier cases never join a
    // later lookup.
    for (const auto& [extension, bytes] : c.files) WriteData("sounds/" + c.name + extension, bytes);
    const LoadedSample loaded = loader.Load("sounds/" + c.name);
    EXPECT_EQ(loaded.origin, c.origin) << c.name;
    // A failed load has no data, so its rate is compared as 0.
    EXPECT_EQ(loaded.data ? loaded.data->sampleRate : 0u, c.rate) << c.name;
    // Only the formats that needed converting leave a cache file. A WAV used as it is, or a failed
    // load, leaves none.
    const bool converted = c.origin == SampleOrigin::Ogg || c.origin == SampleOrigin::Au;
    EXPECT_EQ(std::filesystem::exists(CacheFile("sounds/" + c.name)), converted) << c.name;
  }
}

TEST_F(SampleLoaderTest, CacheIsWrittenOnceAndReusedUntilItsSourceChanges) {
  WriteData("sounds/tone.ogg", ogg);
  const LoadedSample decoded = loader.Load("sounds/tone");
  ASSERT_EQ(decoded.origin, SampleOrigin::Ogg);
  // The write time of the first cache copy, compared below to show that the second load did not
  // rewrite the file.
  const auto written = std::filesystem::last_write_time(CacheFile("sounds/tone"));

  const LoadedSample cached = loader.Load("sounds/tone");
  ASSERT_EQ(cached.origin, SampleOrigin::Cache);
  EXPECT_EQ(cached.data->samples, decoded.data->samples);
  EXPECT_EQ(cached.data->sampleRate, 22050u);
  EXPECT_EQ(std::filesystem::last_write_time(CacheFile("sounds/tone")), written) << "reused, not rewritten";

  // Touching the source makes the cache stale; it is decoded and cached again.
  const std::filesystem::path source = folder.Path() / "data/sounds/tone.ogg";
  // Moving the source's time 5 seconds past the one the cache was made from makes the cache stale.
  std::filesystem::last_write_time(source,
                                   std::filesystem::last_write_time(source) + std::chrono::seconds(5));
  EXPECT_EQ(loader.Load("sounds/tone").origin, SampleOrigin::Ogg);
  EXPECT_EQ(loader.Load("sounds/tone").origin, SampleOrigin::Cache);
  // Without its source the cache counts for nothing.
  std::filesystem::remove(source);
  // The cache file from the reload above still exists at this point, yet the load fails.
  EXPECT_EQ(loader.Load("sounds/tone").origin, SampleOrigin::Failed);
}

TEST_F(SampleLoaderTest, DamagedCacheIsRebuiltAndArchivedSourcesAreCachedToo) {
  WriteData("sounds/tone.au", au);
  ASSERT_EQ(loader.Load("sounds\\tone").origin, SampleOrigin::Au) << "backslashes as the data writes them";
  // A sixteen-byte file that starts like a WAV but holds no usable data replaces the good copy. It
  // goes at the forward-slash path that the backslash load above produced.
  folder.Write("appdata/cached/sounds/tone.wav", "RIFF....WAVEdata");
  // The damaged copy is not used: the .au source is decoded again and the cache rewritten, so the
  // next load reads from the cache.
  EXPECT_EQ(loader.Load("sounds/tone").origin, SampleOrigin::Au);
  EXPECT_EQ(loader.Load("sounds/tone").origin, SampleOrigin::Cache);

  PakWriter writer;
  ASSERT_TRUE(writer.AddFile("sounds/packed.ogg", ogg, 0x01D0'0000'0000'0000));
  folder.Write("data/main.pak", writer.Build());
  ASSERT_TRUE(layer.AddArchive((folder.Path() / "data/main.pak").string()));
  EXPECT_EQ(loader.Load("sounds/packed").origin, SampleOrigin::Ogg);
  EXPECT_EQ(loader.Load("sounds/packed").origin, SampleOrigin::Cache)
      << "an archived source has no disk time to change";

  WriteData("absolute.ogg", ogg);
  const std::string absolute = (folder.Path() / "data/absolute").string();
  // An absolute name is decoded on every load.
  EXPECT_EQ(loader.Load(absolute).origin, SampleOrigin::Ogg);
  EXPECT_EQ(loader.Load(absolute).origin, SampleOrigin::Ogg) << "absolute names are not cached";
}

}  // namespace

}  // namespace Quor
