#include <benchmark/benchmark.h>

#include "bench/ScreenScene.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screens/MenuBoard.h"

namespace {

// The game on the generated data with the title screen up, its planks rolled in and its clouds and
// plants moving; the loop is driven by hand.
class MenuScene {
 public:
  MenuScene() {
    if (CMenuBoard* menu = Menu()) {
      for (int32_t tick = 0; tick < 400; ++tick) menu->Tick();
    }
  }

  CMenuBoard* Menu() const { return scene.Board<CMenuBoard>(); }
  CGameApp& App() const { return scene.App(); }

 private:
  CScreenScene scene{"data/mainmenu.xml"};
};

// One frame of the title screen into an 800x600 back buffer: the painted layers with the drifting
// clouds, the four plant animations, the welcome board, the six planks and the other buttons; the
// screen ticks between frames so the clouds and plants move.
void BM_PaintMenu(benchmark::State& state) {
  MenuScene scene;
  CMenuBoard* menu = scene.Menu();
  if (menu == nullptr) {
    state.SkipWithError("the menu did not come up");
    return;
  }
  Quor::MemoryImage backBuffer(800, 600);
  for (auto _ : state) {
    menu->Tick();
    Quor::Graphics g(&backBuffer);
    menu->Paint(g);
    for (int32_t id = CMenuBoard::kAdventureButton; id <= CMenuBoard::kWebsiteButton; ++id) {
      Quor::ButtonWidget& button = menu->GetButton(static_cast<CMenuBoard::ButtonId>(id));
      if (!button.shown) continue;
      Quor::Graphics buttonGraphics(g);
      buttonGraphics.Translate(button.x, button.y);
      button.Paint(buttonGraphics);
    }
  }
  state.counters["plank_offset"] = static_cast<double>(menu->GetPlankOffset(CMenuBoard::kPlanks - 1));
}
BENCHMARK(BM_PaintMenu)->Unit(benchmark::kMicrosecond);

// The adventure's first level built from the title screen: the level file read, its board and
// physics built, its pictures taken from the cache. Going back to the menu is not timed.
void BM_SwitchMenuToLevel(benchmark::State& state) {
  MenuScene scene;
  if (scene.Menu() == nullptr) {
    state.SkipWithError("the menu did not come up");
    return;
  }
  // Once untimed, so that the level's pictures are in the cache as after the loading screen.
  scene.App().SwitchBoard("data/levels/level_1.xml", false);
  for (auto _ : state) {
    state.PauseTiming();
    scene.App().SwitchBoard("data/mainmenu.xml", false);
    scene.App().ProcessPendingDeletes();
    state.ResumeTiming();
    scene.App().SwitchBoard("data/levels/level_1.xml", false);
  }
  scene.App().ProcessPendingDeletes();
}
BENCHMARK(BM_SwitchMenuToLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
