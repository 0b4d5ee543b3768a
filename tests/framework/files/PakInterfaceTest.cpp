/*
 * Checks PakInterface as a stdio-like file layer. Archives registered with AddArchive are served
 * first, found under keys that ignore case and separator style; anything else falls through to the
 * disk under the data root. The fixture writes archives beside that root and registers them. The
 * tests then pin the exact read, seek, character, line, search and end-of-file rules, and finally
 * the published global layer and the Pak* free functions that use it, or the disk when none is
 * published.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/files/PakPath.h"
#include "framework/files/PakWriter.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

using Testing::Bytes;
using Testing::ReadFile;
using Testing::ReadRest;
using Testing::ReadThrough;
using Testing::TempFolder;

namespace {

// A data root "root" inside a temporary folder, with the layer over it; archives are written beside the
// root, so they are found by absolute path and never shadow the disk files under test.
class PakLayerTest : public ::testing::Test {
 protected:
  // Writes an archive of (name, contents) pairs and registers it.
  void AddArchive(const std::string& fileName,
                  const std::vector<std::pair<std::string, std::string>>& files) {
    PakWriter writer;
    // ASSERT here returns only from this helper, not from the calling test.
    for (const auto& [name, contents] : files) ASSERT_TRUE(writer.AddFile(name, Bytes(contents)));
    const std::vector<uint8_t> archive = writer.Build();
    const std::filesystem::path path = folder.Write(fileName, std::string(archive.begin(), archive.end()));
    ASSERT_TRUE(layer.AddArchive(path.string()));
  }

  std::unique_ptr<PakStream> Open(const std::string& path, const char* mode = "rb") {
    return layer.FOpen(path.c_str(), mode);
  }

  // Declared before root and layer, so it exists when they are initialised from it, and it is
  // destroyed after them.
  TempFolder folder;
  const std::filesystem::path root = folder.Path() / "root";
  PakInterface layer{root};
};

std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

}  // namespace

TEST_F(PakLayerTest, PackedTreeReadsBackByteForByteUnderAnySpelling) {
  std::string everyByte;
  // Every byte value 0 to 255 four times over, so any byte mishandled on the way in or out shows.
  for (int i = 0; i < 4 * 256; ++i) everyByte.push_back(static_cast<char>(i & 0xFF));
  const std::string noise = RandomBytes(5000, 7);
  folder.Write("tree/Images/Ball.png", everyByte);
  folder.Write("tree/empty.txt", "");
  folder.Write("tree/sounds/deep/hit.wav", noise);
  const PackResult packed = PackDirectory(folder.Path() / "tree", folder.Path() / "main.pak");
  ASSERT_TRUE(packed.ok) << packed.error;
  ASSERT_TRUE(layer.AddArchive((folder.Path() / "main.pak").string()));

  // Each spelling differs from the stored name in case, separator or a doubled slash, yet must
  // find the archived file.
  const std::pair<std::string, std::string> expected[] = {
      {"images\\ball.PNG", everyByte}, {"EMPTY.TXT", ""}, {"sounds/deep//Hit.wav", noise}};
  for (const auto& [path, contents] : expected) {
    SCOPED_TRACE(path);
    std::unique_ptr<PakStream> stream = Open(path);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->entry, nullptr) << "Archived files must not come from the disk.";
    // Seeking to the end returns 0 and puts the position at the size; FEof is already true there,
    // before any read has failed.
    EXPECT_EQ(layer.FSeek(*stream, 0, SEEK_END), 0);
    EXPECT_EQ(layer.FTell(*stream), static_cast<int64_t>(contents.size()));
    EXPECT_TRUE(layer.FEof(*stream));
    layer.FSeek(*stream, 0, SEEK_SET);
    // At position 0, FEof is true only for the empty file: end-of-file follows the position alone.
    EXPECT_EQ(layer.FEof(*stream), contents.empty());
    EXPECT_EQ(ReadRest(layer, *stream), contents);
    EXPECT_TRUE(layer.FEof(*stream));
    char past = 0;
    EXPECT_EQ(layer.FRead(&past, 1, 1, *stream), 0u);
    EXPECT_EQ(layer.FClose(std::move(stream)), 0);
  }
}

TEST_F(PakLayerTest, ReadCountsWholeElementsButCopiesEveryAvailableByte) {
  AddArchive("a.pak", {{"ten.bin", "0123456789"}});
  std::unique_ptr<PakStream> stream = Open("ten.bin");
  ASSERT_NE(stream, nullptr);
  char buffer[12] = {};
  // Three 4-byte elements ask for 12 bytes, but only 10 are left: all 10 are copied, yet only the
  // 2 complete elements are counted.
  EXPECT_EQ(layer.FRead(buffer, 4, 3, *stream), 2u);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(layer.FTell(*stream), 10);
  layer.FSeek(*stream, 0, SEEK_SET);
  EXPECT_EQ(layer.FRead(buffer, 0, 5, *stream), 0u);
  // An enormous count is capped by the bytes left, so 10 are read.
  EXPECT_EQ(layer.FRead(buffer, 1, std::numeric_limits<size_t>::max(), *stream), 10u);
}

TEST_F(PakLayerTest, SeekClampsIntoTheFileAndCountsEndOffsetsBackwards) {
  AddArchive("a.pak", {{"ten.bin", "0123456789"}});
  struct SeekCase {
    int64_t from;
    int64_t offset;
    int origin;
    int64_t position;
  };
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  constexpr int64_t kTiny = std::numeric_limits<int64_t>::min();
  // Traced on 10 bytes, SEEK_END counts backwards: 3 lands on 7, -5 would be 15 and clamps to 10,
  // and 11 would be -1 and clamps to 0. kHuge from 4 clamps to 10 without overflowing, and kTiny
  // clamps to 0 from the start and to 10 from the end. Every clamped seek still returns 0.
  const SeekCase cases[] = {
      {0, 4, SEEK_SET, 4},  {5, -3, SEEK_SET, 0},     {0, 99, SEEK_SET, 10},   {0, 0, SEEK_END, 10},
      {0, 3, SEEK_END, 7},  {0, -5, SEEK_END, 10},    {0, 11, SEEK_END, 0},    {4, 3, SEEK_CUR, 7},
      {4, -9, SEEK_CUR, 0}, {4, kHuge, SEEK_CUR, 10}, {4, kTiny, SEEK_SET, 0}, {4, kTiny, SEEK_END, 10},
  };
  std::unique_ptr<PakStream> stream = Open("ten.bin");
  ASSERT_NE(stream, nullptr);
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " seek " << c.offset << " origin " << c.origin);
    layer.FSeek(*stream, c.from, SEEK_SET);
    EXPECT_EQ(layer.FSeek(*stream, c.offset, c.origin), 0);
    EXPECT_EQ(layer.FTell(*stream), c.position);
    // Reading starts where the seek landed.
    EXPECT_EQ(layer.FGetC(*stream), c.position < 10 ? '0' + c.position : -1);
  }
  layer.FSeek(*stream, 6, SEEK_SET);
  // An unknown origin fails with -1 and leaves the position where it was.
  EXPECT_EQ(layer.FSeek(*stream, 1, 7), -1);
  EXPECT_EQ(layer.FTell(*stream), 6);
}

TEST_F(PakLayerTest, GetCharacterSkipsCarriageReturnsAndUngetStepsBack) {
  AddArchive("a.pak", {{"text.txt", "a\r\n\xff"}});
  std::unique_ptr<PakStream> stream = Open("text.txt");
  ASSERT_NE(stream, nullptr);
  // At position 0 there is nothing to step back over, so the next character read is still 'a'.
  EXPECT_EQ(layer.FUngetC('x', *stream), 'x');
  EXPECT_EQ(layer.FTell(*stream), 0) << "Ungetting at the start must not move before it.";
  EXPECT_EQ(layer.FGetC(*stream), 'a');
  // The '\r' is skipped, so '\n' follows 'a' directly.
  EXPECT_EQ(layer.FGetC(*stream), '\n');
  EXPECT_EQ(layer.FGetC(*stream), 0xFF) << "Bytes above 127 are characters, not the end.";
  EXPECT_TRUE(layer.FEof(*stream));
  EXPECT_EQ(layer.FGetC(*stream), -1);
  // Ungetting after the end steps back onto the last byte, which clears FEof.
  layer.FUngetC(0xFF, *stream);
  EXPECT_FALSE(layer.FEof(*stream));
  EXPECT_EQ(layer.FGetC(*stream), 0xFF);
}

// Lines read through the layer look the same whether the file is archived or a text file on disk.
TEST_F(PakLayerTest, GetLineDropsCarriageReturnsFromArchiveAndDisk) {
  const std::string text = "one\r\ntwo\r\n\r\nlast";
  AddArchive("a.pak", {{"archived.txt", text}});
  folder.Write("root/disk.txt", text);
  for (const char* path : {"archived.txt", "disk.txt"}) {
    SCOPED_TRACE(path);
    // Both sources must give the same lines: '\r' dropped, '\n' kept, and the last line without
    // one.
    std::unique_ptr<PakStream> stream = Open(path, "rt");
    ASSERT_NE(stream, nullptr);
    std::vector<std::string> lines;
    char buffer[64];
    while (layer.FGetS(buffer, sizeof buffer, *stream) != nullptr) lines.emplace_back(buffer);
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "\n", "last"}));
    EXPECT_TRUE(layer.FEof(*stream));
  }
}

TEST_F(PakLayerTest, GetLineStopsWhenTheBufferIsFull) {
  AddArchive("a.pak", {{"long.txt", "abcdef\r\n"}});
  std::unique_ptr<PakStream> stream = Open("long.txt");
  ASSERT_NE(stream, nullptr);
  char buffer[4];
  std::vector<std::string> pieces;
  while (layer.FGetS(buffer, sizeof buffer, *stream) != nullptr) pieces.emplace_back(buffer);
  EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "\n"}));

  layer.FSeek(*stream, 0, SEEK_SET);
  ASSERT_EQ(layer.FGetS(buffer, 1, *stream), buffer) << "A one-byte buffer holds an empty line.";
  EXPECT_STREQ(buffer, "");
  // A zero-size buffer has no room even for the terminator, so nothing is read and nullptr comes
  // back.
  EXPECT_EQ(layer.FGetS(buffer, 0, *stream), nullptr);
}

TEST_F(PakLayerTest, ArchiveComesBeforeDiskOnlyForReading) {
  AddArchive("a.pak", {{"images\\ball.png", "archived"}});
  folder.Write("root/images/ball.png", "disk");
  EXPECT_EQ(ReadThrough(layer, "Images/Ball.png"), "archived");
  // Mode letters match regardless of case.
  EXPECT_EQ(ReadThrough(layer, "images/ball.png", "RB"), "archived");
  // A leading "./" is part of the key, so the archive misses and the disk answers.
  EXPECT_EQ(ReadThrough(layer, "./images/ball.png"), "disk");
  // A mode that allows writing opens the disk file instead of the archive.
  EXPECT_EQ(ReadThrough(layer, "images/ball.png", "r+b"), "disk");

  std::unique_ptr<PakStream> written = Open("images/ball.png", "w");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->entry, nullptr);
  std::fputs("rewritten", written->realFile.get());
  EXPECT_EQ(layer.FClose(std::move(written)), 0);
  EXPECT_EQ(ReadFile(root / "images/ball.png"), "rewritten");
  // Writing changed only the disk file; reads still prefer the archive.
  EXPECT_EQ(ReadThrough(layer, "images/ball.png"), "archived");
}

TEST_F(PakLayerTest, OpeningOnDiskPassesOverTheArchive) {
  AddArchive("a.pak", {{"music\\theme.ogg", "archived"}, {"music\\packed.ogg", "archived"}});
  folder.Write("root/music/theme.ogg", "disk");
  folder.Write("outside.ogg", "outside");
  const auto readOnDisk = [&](const char* path) {
    // Skips the archive but resolves the path as the layer does for disk files.
    std::unique_ptr<PakStream> stream = layer.FOpenReal(path, "rb");
    if (!stream) return std::string("<missing>");
    std::string contents = ReadRest(layer, *stream);
    layer.FClose(std::move(stream));
    return contents;
  };
  EXPECT_EQ(readOnDisk("MUSIC\\Theme.OGG"), "disk") << "found as the layer finds real files";
  EXPECT_EQ(readOnDisk("music/packed.ogg"), "<missing>") << "only archived";
  EXPECT_EQ(readOnDisk("../outside.ogg"), "<missing>") << "never outside the data root";
  EXPECT_EQ(readOnDisk("music"), "<missing>") << "a folder is not a file";

  // Publishes the layer for this scope, so PakFOpenReal uses it.
  const ScopedPakInterface published(&layer);
  std::unique_ptr<PakStream> stream = PakFOpenReal("music/theme.ogg", "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->entry, nullptr);
  EXPECT_EQ(PakFClose(std::move(stream)), 0);
}

TEST_F(PakLayerTest, LaterArchivesReplaceEntriesAndEachArchiveIsAnEntry) {
  AddArchive("first.pak", {{"shared.txt", "first"}, {"only_first.txt", "1"}});
  // Same key spelled in another case, registered later, so it replaces the first archive's entry.
  AddArchive("second.pak", {{"SHARED.TXT", "second"}});
  EXPECT_EQ(ReadThrough(layer, "shared.txt"), "second");
  EXPECT_EQ(ReadThrough(layer, "only_first.txt"), "1");

  // Read through the layer, an archive gives its unscrambled bytes: the magic comes first.
  const std::string archive = ReadThrough(layer, (folder.Path() / "second.pak").string());
  ASSERT_GE(archive.size(), 4u);
  EXPECT_EQ(archive.substr(0, 4), "\xC0\x4A\xC0\xBA");

  std::vector<std::string> keys;
  for (const auto& [key, entry] : layer.GetEntries()) keys.push_back(key);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // shared.txt, only_first.txt and one key per archive file.
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_NE(std::find(keys.begin(), keys.end(), NormalisePakPath((folder.Path() / "first.pak").string(), {})),
            keys.end());
}

TEST_F(PakLayerTest, SearchListsArchivedMatchesInKeyOrderThenDiskMatches) {
  AddArchive("a.pak", {{"images\\a.png", "aa"},
                       {"images\\b.jpg", "b"},
                       {"images\\sub\\c.png", "c"},
                       {"imagesextra\\x.png", "x"},
                       {"sounds\\d.wav", "d"}});
  folder.Write("root/Images/disk.PNG", "disk");
  std::filesystem::create_directories(root / "Images/sub");
  struct SearchCase {
    const char* pattern;
    std::vector<std::string> found;  // "/" marks the folder attribute
  };
  // Archived matches come first in key order, then disk matches. An archived match below the
  // pattern's folder, such as images\sub\c.png for images\*.png or sounds\d.wav for *.wav, carries
  // the folder attribute, while images\sub\* lists c.png as a file. With no match, FindFirst
  // returns null.
  const SearchCase cases[] = {
      {"images\\*.png", {"a.png", "c.png/", "disk.PNG"}},
      {"IMAGES/*", {"a.png", "b.jpg", "c.png/", "disk.PNG", "sub/"}},
      {"images\\*.*", {"a.png", "b.jpg", "c.png/", "disk.PNG", "sub/"}},
      {"images\\a*", {"a.png"}},
      {"*.wav", {"d.wav/"}},
      {"sounds\\d.wav", {"d.wav"}},
      {"images\\sub\\*", {"c.png"}},
      {"nothing\\*", {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> found;
    PakFindData data;
    std::unique_ptr<PakSearch> search = layer.FindFirst(c.pattern, data);
    EXPECT_EQ(search == nullptr, c.found.empty());
    // FindFirst already fills data with the first match, so the body runs once before FindNext is
    // called.
    for (bool more = search != nullptr; more; more = layer.FindNext(*search, data)) {
      found.push_back(data.fileName + ((data.attributes & kFindAttributeDirectory) != 0 ? "/" : ""));
    }
    EXPECT_EQ(found, c.found);
    if (search) {
      EXPECT_TRUE(layer.FindClose(std::move(search)));
    }
  }
}

TEST_F(PakLayerTest, SearchReportsStoredSizeAndTime) {
  PakWriter writer;
  ASSERT_TRUE(writer.AddFile("music/theme.ogg", Bytes("12345"), 0x01D9'0000'1234'5678));
  const std::vector<uint8_t> archive = writer.Build();
  ASSERT_TRUE(layer.AddArchive(folder.Write("m.pak", std::string(archive.begin(), archive.end())).string()));
  PakFindData data;
  ASSERT_NE(layer.FindFirst("music\\*.ogg", data), nullptr);
  EXPECT_EQ(data.fileName, "theme.ogg");
  EXPECT_EQ(data.fileSizeLow, 5u);
  EXPECT_EQ(data.lastWriteTime, 0x01D9'0000'1234'5678u);
  // Only one time is stored, so the creation time reports it too.
  EXPECT_EQ(data.creationTime, data.lastWriteTime);
}

TEST(PakGlobalTest, FirstLayerPublishesItselfAndWithdrawsWhenDestroyed) {
  // Clears any published layer, so the first one built below publishes itself.
  const ScopedPakInterface none(nullptr);
  {
    const PakInterface first;
    const PakInterface second;
    // The second layer does not take over from the first.
    EXPECT_EQ(GetPakInterface(), &first);
  }
  EXPECT_EQ(GetPakInterface(), nullptr);
}

TEST(PakGlobalTest, CStyleFunctionsUseThePublishedLayerOrTheDisk) {
  TempFolder folder;
  const std::filesystem::path diskFile = folder.Write("plain.txt", "on disk");
  PakWriter writer;
  ASSERT_TRUE(writer.AddFile("plain.txt", Bytes("archived")));
  const std::vector<uint8_t> archive = writer.Build();
  PakInterface layer(folder.Path());
  ASSERT_TRUE(layer.AddArchive(folder.Write("a.pak", std::string(archive.begin(), archive.end())).string()));

  const auto readVia = [](const std::string& path) {
    std::unique_ptr<PakStream> stream = PakFOpen(path.c_str(), "rb");
    if (!stream) return std::string("<missing>");
    PakFSeek(*stream, 0, SEEK_END);
    std::string contents(static_cast<size_t>(PakFTell(*stream)), '\0');
    PakFSeek(*stream, 0, SEEK_SET);
    contents.resize(PakFRead(contents.data(), 1, contents.size(), *stream));
    EXPECT_EQ(PakFClose(std::move(stream)), 0);
    return contents;
  };
  {
    const ScopedPakInterface published(&layer);
    // An absolute path under the root resolves to the archived key plain.txt, so the published
    // layer's archive wins.
    EXPECT_EQ(readVia(diskFile.string()), "archived");
  }
  const ScopedPakInterface none(nullptr);
  // With no published layer, the free functions open the disk directly.
  EXPECT_EQ(readVia(diskFile.string()), "on disk");
  EXPECT_EQ(readVia((folder.Path() / "missing.txt").string()), "<missing>");
}

}  // namespace Quor
