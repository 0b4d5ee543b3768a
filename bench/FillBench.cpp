#include <benchmark/benchmark.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace {

// Clearing the whole back buffer: the floor under every frame the game draws.
void BM_FullScreenFill(benchmark::State& state) {
  Quor::MemoryImage screen(800, 600);
  Quor::Graphics g(&screen);
  g.SetColour(Quor::Color{10, 20, 30, static_cast<uint8_t>(state.range(0))});
  for (auto _ : state) {
    g.FillRect(0, 0, 800, 600);
    benchmark::DoNotOptimize(screen.GetBits());
  }
}
BENCHMARK(BM_FullScreenFill)->Arg(255)->Arg(128);

}  // namespace
