/*
 * Checks how a started test application loads display pictures and shares them. A picture that
 * exists but cannot be decoded is reported on standard error and in the trace, while a missing one
 * stays silent. Shared images are keyed by path and variant and counted by their holders, and each
 * is deleted only on the tick after its last holder lets go. The fixture writes both pictures into
 * a temporary folder that a pak layer reads, and that layer stays published for the fixture's
 * lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/automation/Trace.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/DDImage.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/files/ImageTestFiles.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor::Testing {

namespace {

// A started application whose data folder holds a 3 x 2 picture "images/dot" and a damaged
// "images/broken".
class AppImagesTest : public ::testing::Test {
 protected:
  // The members are declared folder, layer, publication, app, so each is built after what it uses
  // and destroyed before it. The files are written before Initialize so the started app can find
  // them.
  AppImagesTest() : layer(folder.Path()), published(&layer) {
    folder.Write("images/dot.png", EncodePng(std::vector<uint32_t>(6, 0xFF336699u), 3, 2));
    folder.Write("images/broken.png", FileBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    app.Initialize();
    app.BeginRun();
  }
  // Pairs with the BeginRun in the constructor, so every test ends the run it was given.
  ~AppImagesTest() override { app.EndRun(); }

  TempFolder folder;
  PakInterface layer;
  ScopedPakInterface published;
  TestApp app;
};

}  // namespace

TEST_F(AppImagesTest, APictureThatIsThereButUnusableIsReportedAndAMissingOneIsNot) {
  std::string errorText;
  // The trace is opened before the loads so their events reach the file, and stderr is captured
  // only around the two loads so the exact text can be compared.
  ASSERT_TRUE(Trace::Open((folder.Path() / "trace.jsonl").string(), errorText)) << errorText;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app.LoadDisplayImage("images/broken", true), nullptr);
  EXPECT_EQ(app.LoadDisplayImage("images/none", true), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  Trace::Close();

  EXPECT_EQ(said,
            "zundo: picture images/broken cannot be used: images/broken.png: PNG: the file is cut short\n");
  const std::string trace = ReadFile(folder.Path() / "trace.jsonl");
  EXPECT_NE(trace.find("\"event\":\"file_unreadable\",\"kind\":\"image\",\"path\":\"images/broken\","
                       "\"reason\":\"images/broken.png: PNG: the file is cut short\""),
            std::string::npos)
      << trace;
  // The missing picture leaves no trace line at all, not even its path.
  EXPECT_EQ(trace.find("images/none"), std::string::npos) << trace;
}

TEST_F(AppImagesTest, SharedImagesAreMadeOnceAndDeletedAtTheTickAfterTheLastHoldGoes) {
  bool isNew = false;
  SharedImageRef first = app.GetSharedImage("images/dot", "", isNew);
  ASSERT_TRUE(first);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(first->GetWidth(), 3);
  EXPECT_TRUE(first->bitsChanged) << "shared pictures are loaded uncommitted";
  SharedImageRef second = app.GetSharedImage("images/dot", "", isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(second.Get(), first.Get());
  // The same path with a different second argument is a separate shared entry and a separate
  // image.
  const SharedImageRef grey = app.GetSharedImage("images/dot", "grey", isNew);
  EXPECT_TRUE(isNew);
  EXPECT_NE(grey.Get(), first.Get());
  // A path beginning with '!' gives an image of width 0 instead of a load from the data folder,
  // and it still counts as a new entry.
  const SharedImageRef canvas = app.GetSharedImage("!canvas", "", isNew);
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(canvas->GetWidth(), 0);
  EXPECT_FALSE(app.GetSharedImage("images/none", "", isNew));
  EXPECT_FALSE(isNew);
  // Three entries: the plain dot, the grey dot and the canvas. The failed lookup for the missing
  // picture adds none.
  EXPECT_EQ(app.sharedImages.Count(), 3u);

  // Letting go keeps the image until the next tick, which deletes it; what is still held stays.
  const size_t liveImages = app.allImages.Count();
  first = SharedImageRef();
  SharedImageRef copy = second;
  second = SharedImageRef();
  // This tick runs while copy still holds the plain dot, so nothing is deleted even though first
  // and second are empty.
  app.RunTicks(1);
  EXPECT_EQ(app.allImages.Count(), liveImages) << "a copy still holds it";
  copy = SharedImageRef();
  EXPECT_EQ(app.allImages.Count(), liveImages) << "not deleted before the tick";
  // This is the first tick after the last holder went, so exactly one image goes. The grey variant
  // is still held and stays, and asking for the plain dot again makes a new one.
  app.RunTicks(1);
  EXPECT_EQ(app.allImages.Count(), liveImages - 1);
  EXPECT_TRUE(app.allImages.Contains(grey.Get()));
  EXPECT_EQ(app.sharedImages.Count(), 2u);
  EXPECT_TRUE(app.GetSharedImage("images/dot", "", isNew));
  EXPECT_TRUE(isNew);
}

}  // namespace Quor::Testing
