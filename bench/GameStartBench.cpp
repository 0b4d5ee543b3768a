#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "framework/app/QuorAppBase.h"
#include "game/app/GameApp.h"

namespace {

// The game started on the generated data kit up to the end of its loading work: settings, fonts,
// texts, sounds, then every picture of the tree and the archive decoded into the image cache.
std::unique_ptr<CGameApp> StartGame(int32_t lastTick) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-bench-start";
  std::filesystem::create_directories(folder / "run");
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  auto app = std::make_unique<CGameApp>();
  gApp = app.get();
  app->ParseCommandLineText("zundo -headless -syncload -ticks=" + std::to_string(lastTick) +
                            " -changedir=" ZUNDO_KIT_DIR " -registry=" + (folder / "registry.ini").string() +
                            " -appdata=" + (folder / "data").string());
  app->Initialize();
  return app;
}

void BM_ColdStartToLoadingDone(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<CGameApp> app = StartGame(1);
    app->Run();
    if (app->GetImageCache().Count() < 1000) state.SkipWithError("the kit's pictures were not loaded");
    state.counters["pictures"] = app->GetImageCache().Count();
    state.counters["pixelMB"] = static_cast<double>(app->GetImageCache().PixelBytes()) / 1e6;
    app.reset();
    gApp = nullptr;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ColdStartToLoadingDone)->Unit(benchmark::kMillisecond)->Iterations(3);

// One switch from a level to a new board of the same level, the old one deleted as the loop does.
void BM_SwitchBoard(benchmark::State& state) {
  std::unique_ptr<CGameApp> app = StartGame(1);
  for (auto _ : state) {
    app->SwitchBoard("data/levels/level_12.xml", false);
    app->ProcessPendingDeletes();
  }
  app->Run();
  app.reset();
  gApp = nullptr;
}
BENCHMARK(BM_SwitchBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
