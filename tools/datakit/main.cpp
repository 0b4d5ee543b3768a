// zundo-datakit OUT_DIR [--plain] [--subset]: generates the game's data tree into OUT_DIR.

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/datakit/core/Generator.h"
#include "tools/datakit/core/KitPublisher.h"

namespace {

// Exit code 2 marks a bad command line, apart from the 1 returned when generation or publishing
// fails.
int PrintUsage() {
  std::fprintf(stderr,
               "usage: zundo-datakit OUT_DIR [--plain] [--subset]\n"
               "  writes the game's data tree into OUT_DIR (replacing it only once the new tree is whole)\n"
               "  --plain   pictures, sounds and particle files as loose files instead of main.pak\n"
               "  --subset  a reduced kit with fewer frames, for quick checks\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  bool plain = false;
  bool subset = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plain") {
      plain = true;
    } else if (arg == "--subset") {
      subset = true;
    } else if (!arg.starts_with("--") && outDir.empty()) {
      outDir = arg;
    } else {
      return PrintUsage();
    }
  }
  if (outDir.empty()) return PrintUsage();

  // The reported time covers both generating and publishing the kit.
  const auto start = std::chrono::steady_clock::now();
  Datakit::Kit kit(subset);
  Datakit::GenerateKit(kit);
  // Generation records problems in the kit instead of stopping, so every one is printed, and
  // PublishKit is never reached while any remain.
  if (!kit.Failures().empty()) {
    for (const std::string& failure : kit.Failures()) std::fprintf(stderr, "zundo-datakit: %s\n", failure.c_str());
    std::fprintf(stderr, "zundo-datakit: %zu problems; nothing was written\n", kit.Failures().size());
    return 1;
  }
  const Datakit::PublishResult result = Datakit::PublishKit(kit, outDir, plain);
  if (!result.ok) {
    std::fprintf(stderr, "zundo-datakit: %s\n", result.error.c_str());
    return 1;
  }
  // Sizes are reported in decimal megabytes, totalBytes divided by 1e6, so 2,500,000 bytes prints
  // as 2.5 MB.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("zundo-datakit: %zu files on disk, %zu packed, %.1f MB, %.1f s -> %s\n", result.diskFiles,
              result.packedFiles, static_cast<double>(result.totalBytes) / 1e6, seconds, outDir.c_str());
  return 0;
}
