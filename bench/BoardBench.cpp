#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/app/AppBoardServices.h"
#include "game/app/GameApp.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/AwardGrid.h"
#include "game/dialogs/WinDialog.h"

namespace {

constexpr const char* kBusyLevel = "data/levels/level_12.xml";
constexpr int32_t kBusyBalls = 40;

std::string HeadlessCommandLine(const std::string& extra) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-board-bench";
  std::filesystem::create_directories(folder / "run");
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  return "zundo -headless -syncload -seed=11 -changedir=" + std::string(ZUNDO_KIT_DIR) +
         " -registry=" + (folder / "registry.ini").string() + " -appdata=" + (folder / "data").string() + " " + extra;
}

// The game on the generated data, its loop driven by hand: the level's board is in play with 40
// balls on the big field. Key balls, because they bounce off each other instead of going off.
class BusyBoard {
 public:
  BusyBoard() : app(std::make_unique<CGameApp>()) {
    gApp = app.get();
    app->ParseCommandLineText(HeadlessCommandLine("-board=" + std::string(kBusyLevel)));
    app->Initialize();
    app->BeginRun();
    while (Board() == nullptr || Board()->GetState() != BoardState::Playing) {
      if (!app->PumpUntilTick()) break;
    }
    if (CGameBoard* board = Board()) {
      for (int32_t ball = 0; ball < kBusyBalls; ++ball) {
        board->PlaceBall("key", 215.0f + 37.0f * static_cast<float>(ball % 10), 40.0f + 30.0f * static_cast<float>(ball / 10),
                         ball % 7 == 0);
      }
      for (int32_t tick = 0; tick < 50; ++tick) board->Tick();
    }
  }
  BusyBoard(const BusyBoard&) = delete;
  BusyBoard& operator=(const BusyBoard&) = delete;
  ~BusyBoard() {
    app->RequestShutdown();
    app->EndRun();
    app.reset();
    gApp = nullptr;
  }

  CGameBoard* Board() const { return dynamic_cast<CGameBoard*>(app->GetCurrentBoard()); }
  CGameApp& App() const { return *app; }

 private:
  std::unique_ptr<CGameApp> app;
};

// One play update of the big board with 40 balls: physics step, contacts, balls, bricks.
void BM_BoardTick40Balls(benchmark::State& state) {
  BusyBoard busy;
  CGameBoard* board = busy.Board();
  if (board == nullptr || board->GetBalls().Count() < kBusyBalls) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  for (auto _ : state) board->Tick();
  // Two seconds of play: long enough to time, short enough that the balls are still on the field.
  state.counters["balls_left"] = static_cast<double>(board->GetBalls().Count());
}
BENCHMARK(BM_BoardTick40Balls)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Painting that board into an 800x600 back buffer: frame, balls, baskets, tubes, bricks, HUD.
void BM_PaintBusyBoard(benchmark::State& state) {
  BusyBoard busy;
  CGameBoard* board = busy.Board();
  if (board == nullptr) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  Quor::MemoryImage backBuffer(800, 600);
  for (auto _ : state) {
    Quor::Graphics g(&backBuffer);
    board->Paint(g);
  }
  state.counters["balls"] = static_cast<double>(board->GetBalls().Count());
}
BENCHMARK(BM_PaintBusyBoard)->Unit(benchmark::kMicrosecond);

// The win dialog over that board, as a frame of it looks while the player reads the awards: six icons
// in, the mouse just moved from the fifth to the sixth, so both descriptions show half faded (the
// values rise and fall at the same rate, so no more than two show at once). The board, the dialog and
// its OK button are painted every frame.
void BM_PaintWinDialogOverBusyBoard(benchmark::State& state) {
  BusyBoard busy;
  CGameBoard* board = busy.Board();
  if (board == nullptr) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  CAppBoardServices services(busy.App());
  CWinDialog dialog(services, CWinDialog::kBackground, 12, {});
  dialog.SetResult(48250);
  for (const char* award : {"award_level_gold", "award_ice_lord_silver", "award_bees_hunter_bronze",
                            "award_rich_man_gold", "award_unlocker_silver", "award_spell_master_gold"}) {
    dialog.AddAward(award);
  }
  dialog.MoveTo((800 - dialog.width) / 2, (600 - dialog.height) / 2);
  for (int32_t tick = 0; tick < CFadingDialog::kHoldTicks + CFadingDialog::kFadeTicks; ++tick) dialog.Tick();
  // OK while the score counts brings every award in at once.
  dialog.ButtonReleased(CWinDialog::kOkButton);
  const auto pointAt = [&dialog](size_t cell, int32_t ticks) {
    const Quor::Rect bounds = CAwardGrid::CellBounds(cell);
    dialog.OnMouseMove(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    for (int32_t tick = 0; tick < ticks; ++tick) dialog.Tick();
  };
  pointAt(4, 40);
  pointAt(5, 17);
  Quor::ButtonWidget* ok = dialog.FindButton(CWinDialog::kOkButton);
  Quor::MemoryImage backBuffer(800, 600);
  for (auto _ : state) {
    Quor::Graphics g(&backBuffer);
    board->Paint(g);
    g.Translate(dialog.x, dialog.y);
    dialog.Paint(g);
    g.Translate(ok->x, ok->y);
    ok->Paint(g);
  }
  state.counters["awards"] = static_cast<double>(dialog.GetAwardGrid().Count());
  state.counters["hover5"] = static_cast<double>(dialog.GetAwardGrid().GetHover(4));
  state.counters["hover6"] = static_cast<double>(dialog.GetAwardGrid().GetHover(5));
}
BENCHMARK(BM_PaintWinDialogOverBusyBoard)->Unit(benchmark::kMicrosecond);

// A headless run of a level for 60 s of game time (6,000 ticks), balls spawning as they come,
// painted as a headless run paints. Start-up (the preload of every picture) and shutdown are
// outside the timing: the start-up benchmark has them.
void BM_HeadlessLevelRun60s(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<CGameApp>();
    gApp = app.get();
    app->ParseCommandLineText(HeadlessCommandLine("-ticks=6000 -board=" + std::string(kBusyLevel)));
    app->Initialize();
    app->BeginRun();
    state.ResumeTiming();
    app->RunMainLoop();
    state.PauseTiming();
    app->EndRun();
    const bool reached = app->tickCount == 6000;
    app.reset();
    gApp = nullptr;
    state.ResumeTiming();
    if (!reached) state.SkipWithError("the run did not reach tick 6000");
  }
}
BENCHMARK(BM_HeadlessLevelRun60s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
