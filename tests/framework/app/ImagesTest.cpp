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
  AppImagesTest() : layer(folder.Path()), published(&layer) {
    folder.Write("images/dot.png", EncodePng(std::vector<uint32_t>(6, 0xFF336699u), 3, 2));
    folder.Write("images/broken.png", FileBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    app.Initialize();
    app.BeginRun();
  }
  ~AppImagesTest() override { app.EndRun(); }

  TempFolder folder;
  PakInterface layer;
  ScopedPakInterface published;
  TestApp app;
};

}  // namespace

TEST_F(AppImagesTest, APictureThatIsThereButUnusableIsReportedAndAMissingOneIsNot) {
  std::string errorText;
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
  EXPECT_EQ(trace.find("images/none"), std::string::npos) << trace;
}

}  // namespace Quor::Testing
