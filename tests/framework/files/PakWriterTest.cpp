/*
 * Checks the archive writer at three levels: the exact bytes Build produces once the per-byte XOR
 * is undone, the bounds on the entry names AddFile accepts, and PackDirectory turning a folder
 * into an archive that PakInterface can read back. The last test also fixes what a failed pack
 * must leave on disk: the earlier archive unchanged and no partial file beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "framework/files/PakWriter.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

using Testing::Bytes;
using Testing::ReadFile;
using Testing::TempFolder;

// The layout is checked byte for byte here, since a reader and writer sharing a mistake would still agree.
TEST(PakWriterTest, WritesTheScrambledLayout) {
  PakWriter writer;
  // In the expected bytes the 2 after the name is the data size, low byte first, and this third
  // argument follows it as eight bytes in reverse order, 08 down to 01, so it is stored
  // little-endian too.
  ASSERT_TRUE(writer.AddFile("a/b.txt", Bytes("hi"), 0x0102030405060708));
  ASSERT_TRUE(writer.AddFile("c", Bytes(""), 0));
  const std::vector<uint8_t> stored = writer.Build();
  std::vector<uint8_t> plain;
  // XORing each stored byte with kPakKey again restores the plain byte, since XOR with the same
  // key undoes itself.
  for (const uint8_t byte : stored) plain.push_back(static_cast<uint8_t>(byte ^ kPakKey));
  // clang-format off
  const std::vector<uint8_t> expected = {
      0xC0, 0x4A, 0xC0, 0xBA,                                            // magic
      0, 0, 0, 0,                                                        // version
      0, 7, 'a', '\\', 'b', '.', 't', 'x', 't', 2, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1,  // "a\b.txt"
      0, 1, 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // "c"
      0x80,                                                              // end of directory
      'h', 'i',
  };
  // clang-format on
  EXPECT_EQ(plain, expected);
}

TEST(PakWriterTest, RejectsNamesAnArchiveCannotStore) {
  PakWriter writer;
  EXPECT_FALSE(writer.AddFile("", Bytes("x")));
  // A name of 255 bytes is the longest accepted; one byte more, or an empty name, makes AddFile
  // return false.
  EXPECT_FALSE(writer.AddFile(std::string(256, 'n'), Bytes("x")));
  EXPECT_TRUE(writer.AddFile(std::string(255, 'n'), Bytes("x")));
}

TEST(PackDirectoryTest, NamesFilesRelativeToTheRootInByteOrderAndSkipsItsOwnArchive) {
  TempFolder folder;
  folder.Write("data/sounds/z.wav", "z");
  folder.Write("data/Images/b.png", "b");
  folder.Write("data/Images/a.png", "a");
  folder.Write("data/main.pak", "an earlier archive");
  // The archive is written inside the folder being packed and is left out, so three files count,
  // and "Images" sorts before "sounds" because uppercase letters come first in byte order.
  const PackResult result = PackDirectory(folder.Path() / "data", folder.Path() / "data/main.pak");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.fileCount, 3u);

  PakInterface layer(folder.Path() / "elsewhere");
  ASSERT_TRUE(layer.AddArchive((folder.Path() / "data/main.pak").string()));
  std::vector<std::string> names;
  for (const auto& [key, entry] : layer.GetEntries()) {
    if (entry->start != 0) names.push_back(entry->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Images\\a.png", "Images\\b.png", "sounds\\z.wav"}));
}

TEST(PackDirectoryTest, FailureLeavesAnEarlierArchiveIntact) {
  TempFolder folder;
  const std::filesystem::path archive = folder.Write("main.pak", "earlier");
  // The relative name is 200 + 1 + 100 = 301 bytes, past the 255-byte limit, so packing "data"
  // fails on it.
  folder.Write("data/" + std::string(200, 'd') + "/" + std::string(100, 'f'), "too long a name");
  const PackResult missingRoot = PackDirectory(folder.Path() / "nothing", archive);
  EXPECT_FALSE(missingRoot.ok);
  EXPECT_NE(missingRoot.error.find("nothing"), std::string::npos) << missingRoot.error;
  const PackResult longName = PackDirectory(folder.Path() / "data", archive);
  EXPECT_FALSE(longName.ok);
  EXPECT_NE(longName.error.find("255"), std::string::npos) << longName.error;
  EXPECT_EQ(ReadFile(archive), "earlier");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "main.pak.partial"));
}

}  // namespace Quor
