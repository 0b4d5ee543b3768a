/*
 * Tests the data kit generator end to end. Generation must pass its own checks and give the same
 * bytes twice. Publishing must put each packable file only in main.pak and every other file only
 * on the disk. The command-line tool must keep an earlier kit on a usage error and replace it
 * entirely on success. The cross-file checks must reject companion-like picture names, missing
 * required files and paths added twice. One generated kit is cached and shared by the tests that
 * only read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "framework/files/PakInterface.h"
#include "tests/e2e/ProcessRunner.h"
#include "tools/datakit/core/Generator.h"
#include "tools/datakit/core/KitPublisher.h"

namespace {

using Datakit::Kit;
using Datakit::Storage;
using Quor::Testing::RunProcess;
using Quor::Testing::ScratchFolder;

// Reads the whole file as raw bytes; a file that does not open gives an empty vector, so a missing
// file fails any comparison with non-empty content.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A reduced kit, generated once for the whole suite: it has every kind of file, with fewer frames.
const Kit& SubsetKit() {
  // Built on the first call only, so later tests reuse it without generating again; being const,
  // no test can change what the others see.
  static const Kit kit = [] {
    Kit generated(true);
    Datakit::GenerateKit(generated);
    return generated;
  }();
  return kit;
}

// Reads through the archive layer in 64 KiB chunks until FRead returns 0; a path the layer cannot
// open gives an empty vector.
std::vector<uint8_t> ReadArchived(Quor::PakInterface& layer, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::unique_ptr<Quor::PakStream> stream = layer.FOpen(path.c_str(), "rb");
  if (!stream) return bytes;
  uint8_t chunk[65536];
  size_t count = 0;
  while ((count = layer.FRead(chunk, 1, sizeof chunk, *stream)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
  layer.FClose(std::move(stream));
  return bytes;
}

}  // namespace

// A second, independent generation is compared with the cached one; both file maps are walked in
// step, and the path check stops at the first point where their orders differ.
TEST(DataKitGeneration, PassesItsOwnChecksAndRepeatsByteForByte) {
  const Kit& first = SubsetKit();
  for (const std::string& failure : first.Failures()) ADD_FAILURE() << failure;
  Kit second(true);
  Datakit::GenerateKit(second);
  ASSERT_EQ(first.Files().size(), second.Files().size());
  for (auto a = first.Files().begin(), b = second.Files().begin(); a != first.Files().end(); ++a, ++b) {
    ASSERT_EQ(a->first, b->first);
    EXPECT_TRUE(a->second.bytes == b->second.bytes) << a->first << " differs between two generations";
  }
}

TEST(DataKitGeneration, ArchiveListsEveryPackedFileAndTheDiskKeepsTheRest) {
  const ScratchFolder folder;
  const std::filesystem::path root = std::filesystem::path(folder.Path()) / "kit";
  // Publishing into a fresh scratch folder means every file found below was written by this call.
  const Datakit::PublishResult published = Datakit::PublishKit(SubsetKit(), root, false);
  ASSERT_TRUE(published.ok) << published.error;

  Quor::PakInterface layer(root);
  ASSERT_TRUE(layer.AddArchive((root / "main.pak").string()));
  // Counted so the archive's entry count can be compared with it at the end.
  size_t packable = 0;
  for (const auto& [path, file] : SubsetKit().Files()) {
    if (file.storage == Storage::Packable) {
      ++packable;
      // A packable file must not also be left loose beside the archive.
      EXPECT_FALSE(std::filesystem::exists(root / path)) << path << " should only be in the archive";
      EXPECT_TRUE(ReadArchived(layer, path) == file.bytes) << path << " is missing from the archive or differs";
    } else {
      EXPECT_TRUE(ReadBytes(root / path) == file.bytes) << path << " is missing from the disk or differs";
    }
  }
  size_t archived = 0;
  // The archive registers itself at offset 0, where no content can start.
  for (const auto& [key, entry] : layer.GetEntries()) archived += entry->start != 0 ? 1 : 0;
  // With the per-file checks above, equal counts mean the archive holds no entries beyond the
  // packable files.
  EXPECT_EQ(archived, packable);
}

TEST(DataKitCommandLine, ReplacesAnEarlierKitOnlyWithAWholeOne) {
  const ScratchFolder folder;
  const std::string kit = folder.File("kit");
  std::filesystem::create_directory(kit);
  folder.Write("kit/stale.txt", "left from an earlier kit");
  ASSERT_TRUE(std::filesystem::exists(folder.File("kit/stale.txt")));

  // An unknown option must fail with exit code 2 before the target folder is touched, so the stale
  // file is still there.
  const auto usage = RunProcess(ZUNDO_DATAKIT_BINARY, {kit, "--unknown"});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_TRUE(std::filesystem::exists(folder.File("kit/stale.txt")));

  // A good run must clear the stale file; with --plain nothing is packed, so there is no main.pak
  // and pictures such as brick.png lie loose.
  const auto run = RunProcess(ZUNDO_DATAKIT_BINARY, {kit, "--subset", "--plain"}, {}, 300000);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder.File("kit/stale.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("kit/main.pak")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("kit/images/brick.png")));
  // Nothing is left beside the kit.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(DataKitChecks, RejectCompanionNamesMissingFilesAndDoubles) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> required;
    bool ok;
  };
  const Case cases[] = {
      {"distinct pictures", {"images/a.png", "images/b.png"}, {}, true},
      {"leading underscore is a companion", {"images/a.png", "images/_A.png"}, {}, false},
      {"trailing underscore is a companion", {"images/ball.png", "images/ball_.png"}, {}, false},
      {"a level named like a screen", {"data/levels/map.xml"}, {}, false},
      {"a required file that exists", {"images/a.png"}, {{"images/a.png", "data/book.xml"}}, true},
      {"a required file that is missing", {}, {{"images/a.png", "data/book.xml"}}, false},
      {"the same path twice", {"data/a.xml", "data/a.xml"}, {}, false},
  };
  // Each case starts from an empty kit, so failures come only from that case's files and
  // requirements.
  for (const Case& c : cases) {
    Kit kit;
    for (const std::string& path : c.files) kit.AddText(path, "x");
    for (const auto& [path, referrer] : c.required) kit.Require(path, referrer);
    // Failures are only gathered by this call, so they are read after it.
    kit.CheckCrossRules();
    EXPECT_EQ(kit.Failures().empty(), c.ok) << c.name;
  }
}
