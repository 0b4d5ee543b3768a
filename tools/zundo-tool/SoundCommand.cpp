// zundo-tool sound: loads a sound effect the way the game does and tells where it came from.

#include <cstdio>
#include <string>
#include <vector>

#include "framework/app/DefaultPlatform.h"
#include "framework/audio/SampleLoader.h"
#include "framework/files/PakInterface.h"

namespace ZundoTool {

namespace {

int PrintSoundUsage() {
  std::fprintf(
      stderr,
      "usage: zundo-tool sound NAME [APPDATA]\n"
      "  loads NAME (a path without extension, such as sounds/interface/012_paper_show) as the game\n"
      "  does, from the working folder and its main.pak, and prints which file it came from:\n"
      "  cache, wav, ogg, au, or failed. A decoded OGG or AU is cached in APPDATA (default: the\n"
      "  game's own data folder) under cached/, as the game caches it.\n");
  return 2;
}

}  // namespace

int RunSound(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return PrintSoundUsage();
  // Without APPDATA, the platform's data folder for "Zundo" is used.
  std::string appData =
      args.size() == 2 ? args[1] : Quor::DefaultPlatform::ApplicationDataFolder("", "Zundo");
  // A trailing slash is added so "cached/" can be appended directly. An empty folder stays empty.
  if (!appData.empty() && appData.back() != '/') appData += '/';

  Quor::PakInterface layer;
  // As in the game, the archive is optional.
  layer.AddArchive("main.pak");
  // The loader reports where the sample came from in loaded.origin, and OriginName turns that into
  // the printed label.
  const Quor::LoadedSample loaded = Quor::SampleLoader(appData).Load(args[0]);
  if (!loaded.data) {
    std::printf("failed\n");
    return 1;
  }
  const Quor::SampleData& sample = *loaded.data;
  // The duration is frames divided by sample rate. For example, 44100 frames at 22050 Hz prints
  // 2.000 s.
  std::printf("%s: %u channel%s, %u Hz, %lld frames (%.3f s)\n", Quor::OriginName(loaded.origin),
              static_cast<unsigned>(sample.channels), sample.channels == 1 ? "" : "s", sample.sampleRate,
              static_cast<long long>(sample.Frames()),
              static_cast<double>(sample.Frames()) / sample.sampleRate);
  return 0;
}

}  // namespace ZundoTool
