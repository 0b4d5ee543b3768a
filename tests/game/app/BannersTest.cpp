/*
 * Tests LoadBanner, which reads a banner XML file into a list of entries and into a vertical
 * position shared by every banner. Each child element of the root becomes an entry with a name, a
 * width and the picture the image getter returns for that name. The fixture's getter gives one
 * picture for any path except "missing", and a temporary folder holds the files each test writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "game/app/Banners.h"
#include "tests/framework/platform/TempDir.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

class BannersTest : public ::testing::Test {
 protected:
  // Every picture exists except those named "missing".
  ImageGetter images = [this](const std::string& path) -> Quor::DDImage* {
    return path == "missing" ? nullptr : &picture;
  };
  Quor::DDImage picture;
  CBanners banners;
  TempDir folder;
};

}  // namespace

TEST_F(BannersTest, BannersKeepTheirOrderAndTheLastFileReadPlacesThem) {
  WriteTextFile(folder.File("win.xml"),
                R"(<win pos_y="120"><a name="images/w1" width="40.5"/><b name="missing" width="x"/></win>)");
  WriteTextFile(folder.File("start.xml"), R"(<start pos_y="90"><p name="images/s1" width="60"/></start>)");
  // Each file sets posY, so the start file read second moves it from 120 to 90 even though it
  // fills a different list.
  LoadBanner(folder.File("win.xml"), images, banners.win, banners.posY);
  EXPECT_EQ(banners.posY, 120.0f);
  LoadBanner(folder.File("start.xml"), images, banners.start, banners.posY);
  ASSERT_EQ(banners.win.size(), 2u);
  EXPECT_EQ(banners.win[0].name, "images/w1");
  EXPECT_EQ(banners.win[0].width, 40.5f);
  EXPECT_EQ(banners.win[0].image, &picture);
  EXPECT_EQ(banners.win[1].image, nullptr) << "a missing picture keeps its place in the banner";
  // The width "x" cannot be read and becomes 0.
  EXPECT_EQ(banners.win[1].width, 0.0f);
  ASSERT_EQ(banners.start.size(), 1u);
  EXPECT_EQ(banners.posY, 90.0f);
}

TEST_F(BannersTest, BadOrMissingBannerFilesLeaveTheDefaults) {
  // The infinite width becomes 0 but its entry stays, while the NaN pos_y leaves the default
  // position in place.
  WriteTextFile(folder.File("nan.xml"), R"(<win pos_y="nan"><a name="images/w1" width="inf"/></win>)");
  WriteTextFile(folder.File("broken.xml"), R"(<win pos_y="10"><a name=)");
  LoadBanner(folder.File("nan.xml"), images, banners.win, banners.posY);
  LoadBanner(folder.File("broken.xml"), images, banners.win, banners.posY);
  // The truncated file and the absent file add no entries, and pos_y="10" from the truncated file
  // is not applied.
  LoadBanner(folder.File("absent.xml"), images, banners.win, banners.posY);
  EXPECT_EQ(banners.posY, kDefaultBannerPosY);
  ASSERT_EQ(banners.win.size(), 1u);
  EXPECT_EQ(banners.win[0].width, 0.0f);
}
