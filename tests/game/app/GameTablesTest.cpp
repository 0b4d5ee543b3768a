#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/Banners.h"
#include "game/app/BossLevels.h"
#include "game/app/EffectFrames.h"
#include "game/app/GameTables.h"
#include "game/app/SpellBook.h"
#include "game/app/StatisticsCanvas.h"

// The application empties its tables in one call before the pictures they point to go; a table left
// out would keep pointers into a cache that is gone.
TEST(GameTablesTest, ClearingEmptiesEveryTableAndPutsTheBannersBackInPlace) {
  Quor::DDImage picture;
  gBossLevels.insert(12);
  gBossNumberByLevel[12] = 3;
  gBookSpells.push_back({"images/slowmo", &picture, u"Slow motion", u""});
  gBookAwards.push_back({"images/award", &picture, u"First award", u""});
  gBanners.win.push_back({"images/w1", 40, &picture});
  gBanners.start.push_back({"images/s1", 60, &picture});
  gBanners.posY = 90;
  gStatisticsCanvas = std::make_unique<Quor::MemoryImage>();
  gEffectFrames.Load([&picture](const std::string&) { return &picture; });
  ASSERT_GT(gEffectFrames.CountFrames(), 0);

  ClearGameTables();

  EXPECT_TRUE(gBossLevels.empty());
  EXPECT_TRUE(gBossNumberByLevel.empty());
  EXPECT_TRUE(gBookSpells.empty());
  EXPECT_TRUE(gBookAwards.empty());
  EXPECT_TRUE(gBanners.win.empty());
  EXPECT_TRUE(gBanners.start.empty());
  EXPECT_EQ(gBanners.posY, kDefaultBannerPosY);
  EXPECT_EQ(gStatisticsCanvas, nullptr);
  EXPECT_EQ(gEffectFrames.CountFrames(), 0);
}
