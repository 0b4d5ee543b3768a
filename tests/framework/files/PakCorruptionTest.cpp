/*
 * Checks that PakInterface refuses damaged pak archives. ValidArchive builds a three-file archive,
 * and the helpers find its directory end and write scrambled bytes, so each hand-made fault lands
 * at an exact offset. The first test expects AddArchive to fail, register nothing and give a
 * reason, while the archive still opens from disk. The second damages archives at random, mostly
 * in the header and directory. It then reads every registered entry every way, checking each
 * entry's bounds against the file size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "framework/files/PakWriter.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

using Testing::Bytes;
using Testing::ReadRest;
using Testing::TempFolder;

namespace {

// The order is fixed: the first name has 15 characters, which the corruption offsets rely on, and
// the last file is empty, so the final content byte belongs to text\lines.txt.
std::vector<uint8_t> ValidArchive() {
  PakWriter writer;
  EXPECT_TRUE(writer.AddFile("images\\ball.png", Bytes("\x89PNG\r\n\x1a\n pixels")));
  EXPECT_TRUE(writer.AddFile("text\\lines.txt", Bytes("one\r\ntwo\r\n")));
  EXPECT_TRUE(writer.AddFile("empty", {}));
  return writer.Build();
}

// Where the directory of ValidArchive ends: the offset of its end byte.
size_t EndByteOffset(const std::vector<uint8_t>& archive) {
  // Records start after the 8-byte header. Each first byte is unscrambled with kPakKey; unless it
  // is the end byte, the loop skips it, the name-length byte, the name and 12 more bytes, and ++i
  // steps onto the next record. Without an end byte the file size is returned.
  for (size_t i = 8; i < archive.size(); ++i) {
    if ((archive[i] ^ kPakKey) == kPakEndOfDirectory) return i;
    i += 1 + (archive[i + 1] ^ kPakKey) + 12;
  }
  return archive.size();
}

void Store(std::vector<uint8_t>& archive, size_t offset, uint8_t plainValue) {
  // Scrambles the value so that the damaged field decodes to exactly plainValue.
  archive[offset] = static_cast<uint8_t>(plainValue ^ kPakKey);
}

// Reads every entry every way the layer offers; under the sanitizers a read outside the mapping fails here.
void ReadEverything(PakInterface& layer, size_t archiveSize) {
  for (const auto& [key, entry] : layer.GetEntries()) {
    ASSERT_GE(entry->start, 0);
    ASSERT_GE(entry->size, 0);
    // Bounds are checked before any read, so a bad entry fails here with its key instead of
    // reading outside the file.
    ASSERT_LE(static_cast<size_t>(entry->start) + entry->size, archiveSize) << key;
    PakStream stream;
    stream.entry = entry;
    EXPECT_EQ(ReadRest(layer, stream).size(), static_cast<size_t>(entry->size));
    layer.FSeek(stream, 0, SEEK_SET);
    char line[16];
    // Walks each entry to its end by lines and then by characters; the loops stop only on nullptr
    // or a negative result.
    while (layer.FGetS(line, sizeof line, stream) != nullptr) {
    }
    layer.FSeek(stream, 0, SEEK_SET);
    while (layer.FGetC(stream) >= 0) {
    }
    EXPECT_TRUE(layer.FEof(stream));
  }
}

}  // namespace

TEST(PakCorruptionTest, MalformedArchivesRegisterNothingAndSayWhy) {
  const std::vector<uint8_t> valid = ValidArchive();
  const size_t endByte = EndByteOffset(valid);
  ASSERT_LT(endByte, valid.size());
  struct CorruptCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  };
  // Offsets follow ValidArchive: the magic is stored low byte first (byte 0 set to 0xC1 turns
  // ...C0 into ...C1) and the version sits at 4. Record 1 has its name length at 9 and its name
  // from 10, so a cut at 14 lands inside the name. After the 15-byte name, 10 + 15 + 2 and 10 + 15
  // + 3 are the third and fourth bytes of the size: 0x80 in the fourth makes it negative, and 0x7F
  // in the third runs it past the end.
  const CorruptCase cases[] = {
      {"empty file", [](auto& a) { a.clear(); }, "too short for a pak archive (0 bytes)"},
      {"half a magic", [](auto& a) { a.resize(3); }, "too short for a pak archive (3 bytes)"},
      {"header only", [](auto& a) { a.resize(8); },
       "the directory is cut short before its end byte, after 0"},
      {"wrong magic", [](auto& a) { Store(a, 0, 0xC1); },
       "not a pak archive (magic 0xBAC04AC1, expected 0xBAC04AC0)"},
      {"unscrambled",
       [](auto& a) {
         // XORing with kPakKey again undoes the scrambling, so the magic no longer reads right.
         for (uint8_t& byte : a) byte ^= kPakKey;
       },
       "not a pak archive"},
      {"version 1", [](auto& a) { Store(a, 4, 1); }, "unsupported version 1"},
      {"cut inside a name", [](auto& a) { a.resize(14); }, "directory record 1 is cut short"},
      {"no end byte", [endByte](auto& a) { a.resize(endByte); },
       "cut short before its end byte, after 3 records"},
      {"contents cut short", [](auto& a) { a.pop_back(); },
       "the contents of 'text\\lines.txt' run past the end"},
      {"empty name", [](auto& a) { Store(a, 9, 0); }, "directory record 1 has an empty name"},
      {"negative size", [](auto& a) { Store(a, 10 + 15 + 3, 0x80); },
       "('images\\ball.png') has a negative size"},
      {"size past the end", [](auto& a) { Store(a, 10 + 15 + 2, 0x7F); },
       "the contents of 'images\\ball.png'"},
  };
  TempFolder folder;
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> archive = valid;
    c.damage(archive);
    const std::filesystem::path path = folder.Write("bad.pak", archive);
    // The folder holding bad.pak is the data root, so the file can also be opened from disk.
    PakInterface layer(folder.Path());
    std::string whyNot;
    EXPECT_FALSE(layer.AddArchive(path.string(), whyNot));
    EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
    // A refused archive leaves no partial entries, not even one for the archive itself.
    EXPECT_TRUE(layer.GetEntries().empty());
    // Only the disk is left: the archive file itself reads back as stored.
    std::unique_ptr<PakStream> stream = layer.FOpen("bad.pak", "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->entry, nullptr);
  }
  // Starts non-empty to show that a missing archive clears the reason.
  std::string whyNot = "stale";
  EXPECT_FALSE(PakInterface().AddArchive((folder.Path() / "missing.pak").string(), whyNot));
  EXPECT_EQ(whyNot, "") << "A missing archive is not a fault.";
  EXPECT_FALSE(PakInterface().AddArchive(folder.Path().string(), whyNot)) << "A folder is not an archive.";
  EXPECT_EQ(whyNot, "not a regular file");
}

TEST(PakCorruptionTest, RandomlyDamagedArchivesNeverReadOutsideTheFile) {
  const std::vector<uint8_t> valid = ValidArchive();
  // One past the end byte, so inDirectory covers the header and the whole directory.
  const size_t directoryEnd = EndByteOffset(valid) + 1;
  std::mt19937 random(20240611);
  TempFolder folder;
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> archive = valid;
    // Most damage goes to the header and directory, where it changes how the rest is read.
    const auto anywhere = [&] { return random() % archive.size(); };
    const auto inDirectory = [&] { return random() % std::min(directoryEnd, archive.size()); };
    const int damages = 1 + static_cast<int>(random() % 3);
    for (int d = 0; d < damages && !archive.empty(); ++d) {
      switch (random() % 5) {
        case 0:
          archive[inDirectory()] ^= static_cast<uint8_t>(1u << (random() % 8));
          break;
        case 1:
          archive[inDirectory()] = static_cast<uint8_t>(random());
          break;
        case 2:
          archive.resize(anywhere());
          break;
        case 3:
          // A single inserted byte inside the directory shifts every later field.
          archive.insert(archive.begin() + static_cast<std::ptrdiff_t>(inDirectory()),
                         static_cast<uint8_t>(random()));
          break;
        default:
          archive[anywhere()] = static_cast<uint8_t>(random());
          break;
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << round);
    const std::filesystem::path path = folder.Write("fuzz.pak", archive);
    // A fresh layer each round, so entries never carry over; nothing is written under root, so
    // only archived entries can be read.
    PakInterface layer(folder.Path() / "root");
    if (layer.AddArchive(path.string())) ++accepted;
    ReadEverything(layer, archive.size());
    // ASSERTs inside ReadEverything return only from it, so the fatal failure is checked here to
    // stop at the first bad round.
    if (HasFatalFailure()) return;
  }
  // Damage confined to contents keeps an archive readable, so some rounds must read entries.
  EXPECT_GT(accepted, 0);
}

}  // namespace Quor
