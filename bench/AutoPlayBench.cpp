#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "game/app/GameApp.h"
#include "game/board/GameBoard.h"

namespace {

// An early level the automatic player wins on this seed, so the run covers play from the first ball to
// the win and the hand-over to the result.
constexpr const char* kLevel = "data/levels/level_2.xml";
constexpr int32_t kSeed = 1;
constexpr int32_t kMostTicks = 60000;
constexpr double kTicksPerSecond = 100.0;

std::string AutoPlayCommandLine() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-autoplay-bench";
  std::filesystem::create_directories(folder / "run");
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  return "zundo -headless -syncload -autoplay -seed=" + std::to_string(kSeed) +
         " -ticks=" + std::to_string(kMostTicks) + " -board=" + kLevel + " -changedir=" + ZUNDO_KIT_DIR +
         " -registry=" + (folder / "registry.ini").string() + " -appdata=" + (folder / "data").string();
}

// A whole level played headless by the automatic player, from the first tick to the win, against the
// wall clock. Start-up (the preload of every picture) and shutdown are outside the timing: the
// start-up benchmark has them. `x_real_time` is game time over wall time.
void BM_AutoPlayLevel(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<CGameApp>();
    gApp = app.get();
    app->ParseCommandLineText(AutoPlayCommandLine());
    app->Initialize();
    app->BeginRun();
    const uint32_t firstTick = app->tickCount;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    app->RunMainLoop();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    wallSeconds += std::chrono::duration<double>(end - start).count();
    gameSeconds += (app->tickCount - firstTick) / kTicksPerSecond;
    const auto* board = dynamic_cast<const CGameBoard*>(app->GetCurrentBoard());
    won = won && board != nullptr && board->GetResultDialog() == "CWinDialog";
    app->EndRun();
    app.reset();
    gApp = nullptr;
    state.ResumeTiming();
  }
  if (!won) state.SkipWithError("the automatic player did not win the level");
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_AutoPlayLevel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
