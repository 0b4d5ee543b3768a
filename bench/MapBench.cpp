#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/DDImage.h"
#include "game/app/GameApp.h"
#include "game/screens/MapBoard.h"

namespace {

// The level won before the map comes up; the player has passed every level up to it, with medals.
constexpr int32_t kWonLevel = 19;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A player, "A", at level 20 with a medal on every level passed (gold, silver, bronze in turn).
void WritePlayer(const std::filesystem::path& appdata) {
  std::filesystem::create_directories(appdata);
  const char* const medals[] = {"award_level_gold", "award_level_silver", "award_level_bronze"};
  std::string xml = "<root><user level='" + std::to_string(kWonLevel + 1) + "'><medals>";
  for (int32_t level = 1; level <= kWonLevel; ++level) {
    xml += "<level_" + std::to_string(level) + " level_scores='1000' medal_0='level_complete_flag' medal_1='" +
           medals[level % 3] + "'/>";
  }
  WriteFile(appdata / "profiles.xml", xml + "</medals></user></root>");
  WriteFile(appdata / "profiles.names", std::string("A\0\n\0A\0\n\0", 8));
}

std::string MapCommandLine() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-map-bench";
  std::filesystem::create_directories(folder / "run");
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  WritePlayer(folder / "data");
  return "zundo -headless -syncload -seed=5 -changedir=" + std::string(ZUNDO_KIT_DIR) +
         " -registry=" + (folder / "registry.ini").string() + " -appdata=" + (folder / "data").string() +
         " -board=data/map.xml";
}

// The game on the generated data with the world map up and faded in; the loop is driven by hand.
class MapScene {
 public:
  MapScene() : app(std::make_unique<CGameApp>()) {
    gApp = app.get();
    app->ParseCommandLineText(MapCommandLine());
    app->Initialize();
    app->BeginRun();
    while (Map() == nullptr) {
      if (!app->PumpUntilTick()) break;
    }
    if (CMapBoard* map = Map()) {
      for (int32_t tick = 0; tick < 200; ++tick) map->Tick();
    }
  }
  MapScene(const MapScene&) = delete;
  MapScene& operator=(const MapScene&) = delete;
  ~MapScene() {
    app->RequestShutdown();
    app->EndRun();
    app.reset();
    gApp = nullptr;
  }

  CMapBoard* Map() const { return dynamic_cast<CMapBoard*>(app->GetCurrentBoard()); }

 private:
  std::unique_ptr<CGameApp> app;
};

// One frame of the world map into an 800x600 back buffer: the sea's tiles, gradient and additive
// reflection, the islands, 35 points of every look, the arrow travelling after a win and the medal's
// star bursting, the frame with the score and the two buttons; the map ticks between frames, and the
// win is shown again whenever the map has come to rest, so the arrow and the star never stop.
void BM_PaintMap(benchmark::State& state) {
  MapScene scene;
  CMapBoard* map = scene.Map();
  if (map == nullptr) {
    state.SkipWithError("the map did not come up");
    return;
  }
  // The display's back buffer, as the game paints into: opaque, so translucent pictures blend without
  // keeping an alpha channel of their own (the sea's darkening covers most of the screen).
  Quor::DDImage backBuffer;
  backBuffer.AttachBackBuffer(800, 600);
  int64_t animatedFrames = 0;
  for (auto _ : state) {
    if (map->GetAnimation() == CMapBoard::Animation::Idle) map->ShowWonLevel(kWonLevel, true);
    map->Tick();
    if (map->GetStar().IsRunning()) ++animatedFrames;
    Quor::Graphics g(&backBuffer);
    map->Paint(g);
    for (const CMapBoard::ButtonId id : {CMapBoard::kOptionsButton, CMapBoard::kAwardsButton}) {
      Quor::ButtonWidget& button = map->GetButton(id);
      Quor::Graphics buttonGraphics(g);
      buttonGraphics.Translate(button.x, button.y);
      button.Paint(buttonGraphics);
    }
  }
  state.counters["points"] = static_cast<double>(map->GetPoints().size());
  state.counters["star_share"] =
      state.iterations() > 0 ? static_cast<double>(animatedFrames) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_PaintMap)->Unit(benchmark::kMicrosecond);

}  // namespace
