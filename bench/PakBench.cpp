#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/files/PakWriter.h"

namespace {

// A data tree like the game's image folders: many small files in a few folders, on disk below "root"
// and packed into "main.pak" beside it. Made once per run and removed at exit.
class SmallFileTree {
 public:
  static const SmallFileTree& Get() {
    static const SmallFileTree tree;
    return tree;
  }

  SmallFileTree(const SmallFileTree&) = delete;
  SmallFileTree& operator=(const SmallFileTree&) = delete;
  ~SmallFileTree() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::filesystem::path root;
  std::string archive;
  std::vector<std::string> paths;
  // The same files asked for in another case and with backslashes, as the data files name them.
  std::vector<std::string> otherCasePaths;

 private:
  static constexpr int kFolders = 40;
  static constexpr int kFilesPerFolder = 25;
  static constexpr size_t kFileSize = 2048;

  SmallFileTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zundo-pak-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    root = folder / "root";
    const std::string contents(kFileSize, 'x');
    for (int f = 0; f < kFolders; ++f) {
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const std::string path = "images/set" + std::to_string(f) + "/tile" + std::to_string(i) + ".png";
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << contents;
        paths.push_back(path);
        std::string other = "IMAGES\\SET" + std::to_string(f) + "\\TILE" + std::to_string(i) + ".PNG";
        otherCasePaths.push_back(other);
      }
    }
    archive = (folder / "main.pak").string();
    if (!Quor::PackDirectory(root, archive).ok) std::abort();
  }
};

void OpenAndReadAll(benchmark::State& state, Quor::PakInterface& layer,
                    const std::vector<std::string>& paths) {
  char buffer[4096];
  for (auto _ : state) {
    for (const std::string& path : paths) {
      std::unique_ptr<Quor::PakStream> stream = layer.FOpen(path.c_str(), "rb");
      if (!stream) {
        state.SkipWithError("A file of the tree did not open.");
        return;
      }
      benchmark::DoNotOptimize(layer.FRead(buffer, 1, sizeof buffer, *stream));
      layer.FClose(std::move(stream));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

// Opening and reading many small files: the loading screen's preload does this for every image.
void BM_OpenReadArchived(benchmark::State& state) {
  const SmallFileTree& tree = SmallFileTree::Get();
  Quor::PakInterface layer(tree.root);
  if (!layer.AddArchive(tree.archive)) state.SkipWithError("The archive did not load.");
  OpenAndReadAll(state, layer, tree.otherCasePaths);
}
BENCHMARK(BM_OpenReadArchived);

void BM_OpenReadDiskExactCase(benchmark::State& state) {
  const SmallFileTree& tree = SmallFileTree::Get();
  Quor::PakInterface layer(tree.root);
  OpenAndReadAll(state, layer, tree.paths);
}
BENCHMARK(BM_OpenReadDiskExactCase);

// The same files in another case: every lookup walks the cached folder listings.
void BM_OpenReadDiskOtherCase(benchmark::State& state) {
  const SmallFileTree& tree = SmallFileTree::Get();
  Quor::PakInterface layer(tree.root);
  OpenAndReadAll(state, layer, tree.otherCasePaths);
}
BENCHMARK(BM_OpenReadDiskOtherCase);

}  // namespace
