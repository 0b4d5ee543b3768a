// A busy effect scene: four emitters keeping 2,000 particles alive on the 800x600 back buffer, the
// load of a board in the middle of a firework. Advancing is the per-tick simulation; drawing goes
// through the software path, every particle a turned, tinted textured quad, blended normally or
// additively.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "render/particles/ParticleRandom.h"
#include "render/particles/ParticleSystem.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr float kTick = 0.01f;

// A soft round spark: white, its alpha falling off towards the rim.
std::unique_ptr<Quor::MemoryImage> Spark(int size) {
  std::vector<uint32_t> pixels;
  const double centre = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
      const auto alpha = static_cast<uint32_t>(std::clamp(1.0 - distance, 0.0, 1.0) * 255);
      pixels.push_back(alpha << 24 | 0xFFFFFF);
    }
  }
  auto image = std::make_unique<Quor::MemoryImage>();
  image->SetBits(pixels, size, size);
  return image;
}

// An endless fountain that keeps its block of 500 particles full: sparks flying out in every
// direction, falling, fading from yellow to red and shrinking.
Quor::ParticleDescription Fountain(bool additive) {
  Quor::ParticleDescription description;
  Quor::ParticleInfo& info = description.info;
  info.emission = 60000;
  info.lifetime = Quor::ParticleInfo::kEndless;
  info.particleLifeMin = 0.4f;
  info.particleLifeMax = 1.2f;
  info.spread = 6.2831853f;
  info.speedMin = 0.2f;
  info.speedMax = 1.2f;
  info.gravityMax = 2;
  info.radialAccelMin = -1;
  info.radialAccelMax = 1;
  info.tangentialAccelMax = 1;
  info.sizeStart = 1;
  info.sizeEnd = 0.5f;
  info.sizeVar = 0.5f;
  info.spinStart = 1;
  info.spinEnd = 3;
  info.colourStart = {1, 1, 0.3f, 1};
  info.colourEnd = {1, 0.2f, 0, 0.2f};
  info.colourVar = 0.3f;
  description.additive = additive;
  return description;
}

// Four fountains over the screen, run until their blocks are full and particles die and are born
// every tick.
class ParticleScene {
 public:
  ParticleScene(bool additive, int sparkSize) : spark(Spark(sparkSize)) {
    screen.AttachBackBuffer(kScreenWidth, kScreenHeight);
    Quor::SharedParticleRandom().Seed(1);
    const std::array<std::array<float, 2>, 4> places = {{{200, 150}, {600, 150}, {200, 450}, {600, 450}}};
    for (const auto& [x, y] : places) {
      systems.push_back(std::make_unique<Quor::CParticleSystem>(Fountain(additive), spark.get(), 100.0f));
      systems.back()->RestartAt(x, y);
    }
    for (int i = 0; i < 150; ++i) Advance();
  }

  void Advance() {
    for (const auto& system : systems) system->Advance(kTick);
  }
  void Draw() {
    Quor::Graphics g(&screen);
    for (const auto& system : systems) system->Draw(g);
  }
  int LiveCount() const {
    int count = 0;
    for (const auto& system : systems) count += system->GetLiveCount();
    return count;
  }

 private:
  std::unique_ptr<Quor::MemoryImage> spark;
  Quor::DDImage screen;
  std::vector<std::unique_ptr<Quor::CParticleSystem>> systems;
};

void ReportParticles(benchmark::State& state, const ParticleScene& scene) {
  state.counters["particles"] = scene.LiveCount();
  state.SetItemsProcessed(state.iterations() * scene.LiveCount());
}

void BM_ParticleAdvance(benchmark::State& state) {
  ParticleScene scene(false, 16);
  for (auto _ : state) scene.Advance();
  ReportParticles(state, scene);
}
BENCHMARK(BM_ParticleAdvance);

// Arguments: additive (0 or 1), spark size in pixels.
void BM_ParticleDraw(benchmark::State& state) {
  ParticleScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
  for (auto _ : state) scene.Draw();
  ReportParticles(state, scene);
}
BENCHMARK(BM_ParticleDraw)->ArgsProduct({{0, 1}, {8, 16}});

// One tick of a board: advance, then draw.
void BM_ParticleTick(benchmark::State& state) {
  ParticleScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.Advance();
    scene.Draw();
  }
  ReportParticles(state, scene);
}
BENCHMARK(BM_ParticleTick)->ArgsProduct({{0, 1}, {8, 16}});

}  // namespace
