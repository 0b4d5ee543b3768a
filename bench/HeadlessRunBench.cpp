#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/app/QuorAppBase.h"

namespace {

// A whole headless run of 10,000 idle ticks (100 s of game time): start-up, the loop on the
// virtual clock, shutdown. The game must do this in well under a second.
void BM_HeadlessIdleRun(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-bench";
  std::filesystem::create_directories(folder / "run");
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  const std::string commandLine = "zundo -headless -syncload -ticks=10000 -registry=" +
                                  (folder / "registry.ini").string() + " -appdata=" + (folder / "data").string();
  for (auto _ : state) {
    auto app = std::make_unique<Quor::QuorAppBase>();
    app->productName = "ZundoBench";
    app->registryKey = "ZundoBench";
    app->changeDir.clear();
    app->ParseCommandLineText(commandLine);
    app->Initialize();
    app->Run();
    if (app->tickCount != 10000) state.SkipWithError("the run did not reach tick 10000");
  }
}
BENCHMARK(BM_HeadlessIdleRun)->Unit(benchmark::kMillisecond);

}  // namespace
