#include <gtest/gtest.h>

#include "framework/files/PakPath.h"

namespace Quor {

namespace {

struct KeyCase {
  const char* path;
  const char* key;
};

constexpr const char* kRoot = "/game/data";

}  // namespace

TEST(NormalisePakPathTest, BuildsTheArchiveKey) {
  const KeyCase cases[] = {
      // Either slash, any case, runs of separators collapse.
      {"images/ball.png", "IMAGES\\BALL.PNG"},
      {"IMAGES\\BALL.PNG", "IMAGES\\BALL.PNG"},
      {"images//sub\\/ball.png", "IMAGES\\SUB\\BALL.PNG"},
      // A single dot is not special: it stays part of the key.
      {"./images/ball.png", ".\\IMAGES\\BALL.PNG"},
      // ".." folds the component before it, and climbing above the first leaves the remainder.
      {"images/sub/../ball.png", "IMAGES\\BALL.PNG"},
      {"images/../../ball.png", "BALL.PNG"},
      {"a/b/../../../c", "C"},
      {"images/sub/..", "IMAGES\\"},
      // Only a whole ".." after a separator folds.
      {"../ball.png", "..\\BALL.PNG"},
      {"images/..hidden", "IMAGES\\..HIDDEN"},
      // An absolute path below the root loses the root, whatever its case and slashes.
      {"/game/data/images/a.png", "IMAGES\\A.PNG"},
      {"\\GAME\\Data/images/a.png", "IMAGES\\A.PNG"},
      {"/game/database/a.png", "\\GAME\\DATABASE\\A.PNG"},
      {"/other/a.png", "\\OTHER\\A.PNG"},
      // Bytes beyond ASCII are kept as they are.
      {"\xcf\xf0\xe8.png", "\xcf\xf0\xe8.PNG"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(NormalisePakPath(c.path, kRoot), c.key) << "path: " << c.path;
  }
}

TEST(NormalisePakPathTest, RootWithTrailingSlashOrAtTopStillStrips) {
  EXPECT_EQ(NormalisePakPath("/game/data/a.png", "/game/data/"), "A.PNG");
  EXPECT_EQ(NormalisePakPath("/a.png", "/"), "A.PNG");
  EXPECT_EQ(NormalisePakPath("/game/data/a.png", ""), "\\GAME\\DATA\\A.PNG");
}

}  // namespace Quor
