#include <benchmark/benchmark.h>

#include "bench/ScreenScene.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/StoryBoard.h"

namespace {

// One frame of the opening story into an 800x600 back buffer at its busiest: the third caption half
// typed while the second and third pictures are both still fading in over the first, with its
// waterfall, and the curtain; then the frame and the caption. The screen stands still between
// frames, so every frame draws the same.
void BM_PaintStory(benchmark::State& state) {
  CScreenScene scene("data/start_story.xml");
  CStoryBoard* story = scene.Board<CStoryBoard>();
  if (story == nullptr) {
    state.SkipWithError("the story did not come up");
    return;
  }
  const auto click = [story]() { story->OnMouseDown(400, 300, 1); };
  const auto ticks = [story](int count) {
    for (int tick = 0; tick < count; ++tick) story->Tick();
  };
  // The first caption completed and turned, the second shown for a while, completed and turned.
  ticks(150);
  click();
  click();
  ticks(40);
  click();
  click();
  ticks(30);
  if (story->GetCaptions().GetIndex() != 2 || !story->GetCaptions().IsTyping()) {
    state.SkipWithError("the story is not on its third caption");
    return;
  }
  // The game's back buffer, opaque like the screen it goes to.
  Quor::DDImage backBuffer;
  backBuffer.AttachBackBuffer(800, 600);
  for (auto _ : state) {
    Quor::Graphics g(&backBuffer);
    story->Paint(g);
  }
  state.counters["second_fade"] = static_cast<double>(story->GetSecondFade());
  state.counters["third_fade"] = static_cast<double>(story->GetThirdFade());
}
BENCHMARK(BM_PaintStory)->Unit(benchmark::kMicrosecond);

}  // namespace
