/*
 * Checks how PakInterface, with no archive added, maps requested names to files under its data
 * root. Differences in case and separators are forgiven, an exact name wins, newly created files
 * are found, and no read, write or append reaches outside the root. Reads go through ReadThrough,
 * which gives "<missing>" when nothing opens, and writes go straight to FOpen.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/files/PakInterface.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

using Testing::ReadFile;
using Testing::ReadThrough;
using Testing::TempFolder;

namespace {

// The layer without archives over the data root "root"; "secret.txt" lies beside the root, outside it.
class DiskLookupTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // The root folder itself exists only once a test writes a file under it.
  const std::filesystem::path root = folder.Path() / "root";
  // Written during construction, before the layer, so a test can check afterwards that it was
  // never changed.
  const std::filesystem::path secret = folder.Write("secret.txt", "secret");
  PakInterface layer{root};
};

}  // namespace

TEST_F(DiskLookupTest, FindsFilesWhateverTheCaseAndSeparators) {
  folder.Write("root/Images/Levels/Tile.PNG", "tile");
  // Doubled separators, "." and ".." steps, and an absolute path under the root in another case
  // must all resolve to the same file.
  const std::string requests[] = {
      "Images/Levels/Tile.PNG",          "images/levels/tile.png",
      "IMAGES\\LEVELS\\TILE.PNG",        "images\\\\levels//./tile.png",
      "images/other/../levels/tile.png", root.string() + "/IMAGES\\levels/tile.png",
  };
  for (const std::string& request : requests) {
    EXPECT_EQ(ReadThrough(layer, request), "tile") << request;
    // The same lookup is repeated with mode "r" as well as the default mode.
    EXPECT_EQ(ReadThrough(layer, request, "r"), "tile") << request;
  }
  // Repeated lookups are served from the cached listings and must give the same answer.
  EXPECT_EQ(ReadThrough(layer, "IMAGES/LEVELS/TILE.PNG"), "tile");
  EXPECT_EQ(ReadThrough(layer, "images/levels/missing.png"), "<missing>");
  EXPECT_EQ(ReadThrough(layer, "images/levels"), "<missing>") << "A folder is not a file to read.";
}

TEST_F(DiskLookupTest, ExactNameWinsOverOneDifferingInCase) {
  folder.Write("root/Ball.png", "capital");
  folder.Write("root/ball.png", "small");
  // Both spellings exist on disk, so each request gets the file whose name matches it exactly.
  EXPECT_EQ(ReadThrough(layer, "ball.png"), "small");
  EXPECT_EQ(ReadThrough(layer, "Ball.png"), "capital");
}

TEST_F(DiskLookupTest, FilesCreatedAfterALookupAreFound) {
  folder.Write("root/sounds/Old.wav", "old");
  ASSERT_EQ(ReadThrough(layer, "SOUNDS/OLD.WAV"), "old");
  folder.Write("root/sounds/New.wav", "new");
  // A file added after its folder was already looked up is still found.
  EXPECT_EQ(ReadThrough(layer, "SOUNDS/NEW.WAV"), "new");
}

TEST_F(DiskLookupTest, NeverLeavesTheDataRoot) {
  folder.Write("root/images/inside.png", "inside");
  // Every form climbs out of the root: relative steps, backslashes, the file's own absolute path,
  // and absolute paths that enter the root and then leave it.
  const std::string requests[] = {
      "../secret.txt",
      "..\\SECRET.TXT",
      "images/../../secret.txt",
      "images\\..\\..\\Secret.txt",
      "./../secret.txt",
      secret.string(),
      folder.Path().string() + "/root/../secret.txt",
      folder.Path().string() + "/ROOT/../secret.txt",
  };
  for (const std::string& request : requests) {
    SCOPED_TRACE(request);
    EXPECT_EQ(ReadThrough(layer, request), "<missing>");
    // Write and append opens must fail as well as reads.
    EXPECT_EQ(layer.FOpen(request.c_str(), "w"), nullptr);
    EXPECT_EQ(layer.FOpen(request.c_str(), "a"), nullptr);
  }
  EXPECT_EQ(ReadFile(secret), "secret") << "A rejected write must leave the file alone.";
  // A ".." that stays inside the root is allowed.
  EXPECT_EQ(ReadThrough(layer, "images/../images/inside.png"), "inside");
}

TEST_F(DiskLookupTest, WritingUsesExistingFoldersInAnyCase) {
  std::filesystem::create_directories(root / "cached");
  // The existing "cached" folder is matched in any case, while the new file keeps the case given
  // in the request.
  std::unique_ptr<PakStream> stream = layer.FOpen("CACHED\\Hit.wav", "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("converted", stream->realFile.get());
  EXPECT_EQ(layer.FClose(std::move(stream)), 0);
  EXPECT_EQ(ReadFile(root / "cached/Hit.wav"), "converted");
  EXPECT_EQ(ReadThrough(layer, "cached/hit.wav"), "converted");
  // A folder that does not exist is not created for a write, so the open fails.
  EXPECT_EQ(layer.FOpen("missing/x.wav", "wb"), nullptr);
}

}  // namespace Quor
