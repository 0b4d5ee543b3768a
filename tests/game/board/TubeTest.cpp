#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/graphics/DDImage.h"
#include "game/app/FrameTime.h"
#include "game/board/Tube.h"

namespace {

// Every picture a tube asks for exists.
class TubePictures {
 public:
  ImageGetter Getter() {
    return [this](const std::string& path) {
      std::unique_ptr<Quor::DDImage>& picture = pictures[path];
      if (!picture) {
        picture = std::make_unique<Quor::DDImage>();
        picture->Create(8, 8);
      }
      return picture.get();
    };
  }

 private:
  std::map<std::string, std::unique_ptr<Quor::DDImage>> pictures;
};

TEST(TubeTest, TheDropFramesRunAtTwentyFiveFramesPerSecondOfGameTime) {
  // Ten frames are 0.4 s of game time; the tube is at rest again in the update that passes them.
  struct Case {
    int32_t speedPercent;
    int restTick;  // -1: still dropping after a thousand updates
  };
  for (const Case c : {Case{100, 40}, Case{50, 80}, Case{33, 122}, Case{0, -1}}) {
    SCOPED_TRACE(c.speedPercent);
    TubePictures pictures;
    CTube tube({200.0, 40.0}, pictures.Getter());
    EXPECT_FALSE(tube.IsDropping());
    EXPECT_EQ(tube.GetDropFrame(), -1);
    tube.Drop();
    EXPECT_EQ(tube.GetDropFrame(), 0);
    const int quietTicks = c.restTick < 0 ? 1000 : c.restTick - 1;
    for (int tick = 0; tick < quietTicks; ++tick) tube.Update(c.speedPercent);
    EXPECT_TRUE(tube.IsDropping());
    EXPECT_EQ(tube.GetDropFrame(), c.restTick < 0 ? 0 : 9);
    if (c.restTick < 0) continue;
    tube.Update(c.speedPercent);
    EXPECT_FALSE(tube.IsDropping());
    EXPECT_EQ(tube.GetDropFrame(), -1);
  }
}

TEST(TubeTest, ATubeWithoutDropFramesIsAtRestAfterOneUpdate) {
  CTube tube({200.0, 40.0}, ImageGetter{});
  tube.Drop();
  tube.Update(kFullSpeed);
  EXPECT_FALSE(tube.IsDropping());
}

}  // namespace
