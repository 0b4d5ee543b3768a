// The automatic player on the world map, against the fake game: which point it clicks, when it keeps
// its hands off, and when a run through the map is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "game/app/ScreenFader.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/screens/MapBoard.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

constexpr int kTickLimit = 3000;

float PointX(int32_t level) { return 100.0f + 90.0f * static_cast<float>(level); }
float PointY(int32_t level) { return 300.0f - 40.0f * static_cast<float>(level); }

class AutoPlayerMapTest : public ::testing::Test {
 protected:
  // The map's markers for these levels; with no players' store the frontier is level 1.
  CMapBoard& Open(const std::vector<int32_t>& levels) {
    for (const int32_t level : levels) {
      services.settings.map_markers.push_back(
          {"level_" + std::to_string(level) + ".xml", level, PointX(level), PointY(level)});
    }
    map = std::make_unique<CMapBoard>(services, "data/map.xml");
    for (int tick = 0; tick < kTickLimit && !CScreenFader::Get().IsIdle(); ++tick) map->Tick();
    return *map;
  }

  // The player's clicks reach the map as a press, as the queued input delivers them.
  CAutoPlayer MakePlayer(int32_t levelsToWin) {
    return CAutoPlayer(
        [this](Quor::Point at) {
          clicks.push_back(at);
          map->OnMouseDown(at.x, at.y, 1);
        },
        [](int32_t) { return nullptr; }, levelsToWin);
  }

  FakeBoardServices services;
  std::unique_ptr<CMapBoard> map;
  std::vector<Quor::Point> clicks;
};

}  // namespace

// On a map at rest the player presses the frontier's point, which then starts its level; while the
// arrow travels after a win it waits, then presses the new frontier.
TEST_F(AutoPlayerMapTest, PressesTheFrontierOnceTheArrowRests) {
  Open({1, 2, 3});
  CAutoPlayer player = MakePlayer(2);
  uint32_t tick = 100;

  map->ShowWonLevel(1, true);
  for (; map->GetAnimation() != CMapBoard::Animation::Idle && tick < kTickLimit; ++tick) {
    EXPECT_FALSE(player.Tick(map.get(), tick));
    map->Tick();
  }
  EXPECT_TRUE(clicks.empty()) << "no press while the arrow travels";

  EXPECT_FALSE(player.Tick(map.get(), tick));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].x, static_cast<int32_t>(PointX(2)));
  EXPECT_EQ(clicks[0].y, static_cast<int32_t>(PointY(2)));
  for (int i = 0; i < CMapBoard::kClickDelay; ++i) map->Tick();
  EXPECT_EQ(map->GetPendingCommand(), "to_game");
  EXPECT_EQ(map->GetHoveredLevel(), 2);

  // The map is leaving: no more presses, and the run goes on to the level.
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(player.Tick(map.get(), ++tick));
  EXPECT_EQ(clicks.size(), 1u);
}

// The run through the map is over when nothing is left to win on it: with no point for the frontier,
// or with the wins asked for reached; a player of one level never ends on the map.
TEST_F(AutoPlayerMapTest, EndsOnTheMapWhenNoLevelIsLeftToPlay) {
  struct Case {
    const char* name;
    std::vector<int32_t> markers;
    int32_t levelsToWin;
    bool ends;
  };
  const Case cases[] = {
      {"the frontier has a point", {1, 2}, 3, false},
      {"the frontier has no point", {2, 3}, 3, true},
      {"one level played, on any board", {2, 3}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.settings.map_markers.clear();
    clicks.clear();
    Open(c.markers);
    CAutoPlayer player = MakePlayer(c.levelsToWin);
    EXPECT_EQ(player.Tick(map.get(), 100), c.ends);
    EXPECT_EQ(clicks.size(), c.ends || c.levelsToWin == 0 ? 0u : 1u);
  }
}
