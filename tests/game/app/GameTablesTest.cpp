#include <gtest/gtest.h>

#include "game/app/GameTables.h"
#include "game/app/GameTexts.h"
#include "tests/framework/platform/TempDir.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

class GameTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameTables(); }
  void TearDown() override { ClearGameTables(); }

  // Every picture exists except those named "missing".
  ImageGetter images = [this](const std::string& path) -> Quor::DDImage* {
    asked.push_back(path);
    return path == "missing" ? nullptr : &picture;
  };
  Quor::DDImage picture;
  std::vector<std::string> asked;
  TempDir folder;
};

}  // namespace

TEST_F(GameTablesTest, BannersKeepTheirOrderAndTheLastFileReadPlacesThem) {
  WriteTextFile(folder.File("win.xml"),
                R"(<win pos_y="120"><a name="images/w1" width="40.5"/><b name="missing" width="x"/></win>)");
  WriteTextFile(folder.File("start.xml"), R"(<start pos_y="90"><p name="images/s1" width="60"/></start>)");
  LoadBanner(folder.File("win.xml"), images, gWinImages);
  EXPECT_EQ(gBannerPosY, 120.0f);
  LoadBanner(folder.File("start.xml"), images, gStartImages);
  ASSERT_EQ(gWinImages.size(), 2u);
  EXPECT_EQ(gWinImages[0].name, "images/w1");
  EXPECT_EQ(gWinImages[0].width, 40.5f);
  EXPECT_EQ(gWinImages[0].image, &picture);
  EXPECT_EQ(gWinImages[1].image, nullptr) << "a missing picture keeps its place in the banner";
  EXPECT_EQ(gWinImages[1].width, 0.0f);
  ASSERT_EQ(gStartImages.size(), 1u);
  EXPECT_EQ(gBannerPosY, 90.0f);
}

TEST_F(GameTablesTest, BadOrMissingBannerFilesLeaveTheDefaults) {
  WriteTextFile(folder.File("nan.xml"), R"(<win pos_y="nan"><a name="images/w1" width="inf"/></win>)");
  WriteTextFile(folder.File("broken.xml"), R"(<win pos_y="10"><a name=)");
  LoadBanner(folder.File("nan.xml"), images, gWinImages);
  LoadBanner(folder.File("broken.xml"), images, gWinImages);
  LoadBanner(folder.File("absent.xml"), images, gWinImages);
  EXPECT_EQ(gBannerPosY, kDefaultBannerPosY);
  ASSERT_EQ(gWinImages.size(), 1u);
  EXPECT_EQ(gWinImages[0].width, 0.0f);
}

TEST_F(GameTablesTest, BookEntriesTakeTheirTextsAndIconsBySection) {
  CGameTexts texts;
  const std::u16string table = u"\uFEFF10 Slow motion\r\n11 Time runs at half speed.\r\n12 First award\r\n";
  texts.LoadFromBytes({reinterpret_cast<const uint8_t*>(table.data()), table.size() * 2});
  WriteTextFile(folder.File("book.xml"), R"(<book>
    <Awards><a icon="images/award" header="12" text="99"/></Awards>
    <Spells><s icon="images/slowmo" header="10" text="11"/><t icon="missing" header="x" text="10"/></Spells>
  </book>)");
  LoadBook(folder.File("book.xml"), images, texts);
  ASSERT_EQ(gBookSpells.size(), 2u);
  EXPECT_EQ(gBookSpells[0].header, u"Slow motion");
  EXPECT_EQ(gBookSpells[0].text, u"Time runs at half speed.");
  EXPECT_EQ(gBookSpells[0].icon, &picture);
  EXPECT_EQ(gBookSpells[1].icon, nullptr);
  EXPECT_EQ(gBookSpells[1].header, u"") << "an unreadable id is text 0, which no table has";
  ASSERT_EQ(gBookAwards.size(), 1u);
  EXPECT_EQ(gBookAwards[0].header, u"First award");
  EXPECT_EQ(gBookAwards[0].text, u"");
}

TEST_F(GameTablesTest, FrameSequencesPrintFourDigitsAndSkipMissingFrames) {
  const std::vector<Quor::DDImage*> frames = LoadFrameSequence(images, "images/fx/f_%.4d", 8, 11);
  EXPECT_EQ(asked, (std::vector<std::string>{"images/fx/f_0008", "images/fx/f_0009", "images/fx/f_0010",
                                             "images/fx/f_0011"}));
  EXPECT_EQ(frames.size(), 4u);
  CEffectFrames effects;
  effects.Load([](const std::string& path) -> Quor::DDImage* {
    static Quor::DDImage only;
    return path.find("hammer_radial_wave") != std::string::npos ? &only : nullptr;
  });
  EXPECT_EQ(effects.Get("hammer_radial_wave").size(), 50u);
  EXPECT_TRUE(effects.Get("exp_red").empty());
  EXPECT_TRUE(effects.Get("no such effect").empty());
  EXPECT_EQ(effects.CountFrames(), 50);
}
