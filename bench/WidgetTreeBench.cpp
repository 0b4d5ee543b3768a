#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace {

constexpr int32_t kPanels = 10;
constexpr int32_t kCellsPerSide = 10;
constexpr int32_t kPanelWidth = 80;
constexpr int32_t kPanelHeight = 600;
constexpr int32_t kCellWidth = kPanelWidth / kCellsPerSide;
constexpr int32_t kCellHeight = kPanelHeight / kCellsPerSide;

// A filled rectangle, as most of a screen's widgets are.
class FilledWidget : public Quor::Widget {
 public:
  explicit FilledWidget(Quor::Color fillColour) : colour(fillColour) {}
  void Paint(Quor::Graphics& g) override {
    g.SetColour(colour);
    g.FillRect(0, 0, width, height);
  }

 private:
  Quor::Color colour;
};

// Asks to be redrawn once every `period` ticks, staggered by its index, so a steady share of the
// tree changes every tick (none when period is 0).
class BlinkingCell : public FilledWidget {
 public:
  BlinkingCell(int32_t cellIndex, int32_t blinkPeriod)
      : FilledWidget(Quor::Color{static_cast<uint8_t>(cellIndex), 80, 160, 255}),
        index(cellIndex),
        period(blinkPeriod) {}
  void Tick() override {
    if (period > 0 && (++ticks + index) % period == 0) RequestRedraw();
  }

 private:
  const int32_t index;
  const int32_t period;
  int32_t ticks = 0;
};

// One tick and one frame of a screen of 10 panels with 100 cells each.
void BM_WidgetTreeTickAndPaint(benchmark::State& state) {
  const auto blinkPeriod = static_cast<int32_t>(state.range(0));
  Quor::MemoryImage screen(800, 600);
  Quor::WidgetManager manager;
  manager.screenImage = &screen;
  manager.SetMouseMapping(Quor::Rect{0, 0, 800, 600}, Quor::Rect{0, 0, 800, 600});

  std::vector<std::unique_ptr<FilledWidget>> panels;
  std::vector<std::unique_ptr<BlinkingCell>> cells;
  for (int32_t p = 0; p < kPanels; ++p) {
    auto& panel = panels.emplace_back(std::make_unique<FilledWidget>(Quor::Color{20, 20, 20, 255}));
    panel->SetBounds(p * kPanelWidth, 0, kPanelWidth, kPanelHeight);
    for (int32_t c = 0; c < kCellsPerSide * kCellsPerSide; ++c) {
      auto& cell = cells.emplace_back(std::make_unique<BlinkingCell>(p * 100 + c, blinkPeriod));
      cell->SetBounds((c % kCellsPerSide) * kCellWidth + 1, (c / kCellsPerSide) * kCellHeight + 1,
                      kCellWidth - 2, kCellHeight - 2);
      panel->AttachChild(cell.get());
    }
    manager.AttachChild(panel.get());
  }
  manager.PaintDirty();

  for (auto _ : state) {
    manager.UpdateTree();
    benchmark::DoNotOptimize(manager.PaintDirty());
  }
  // Widgets leave the tree before they are destroyed.
  manager.DetachAllChildren(false, true);
}
BENCHMARK(BM_WidgetTreeTickAndPaint)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
