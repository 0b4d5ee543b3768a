#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/files/PakWriter.h"

namespace Quor::Testing {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zundo-pak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "Could not create a temporary folder.";
    path = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  const std::filesystem::path& Path() const { return path; }

  // Writes `contents` to `relative`, creating its folders.
  std::filesystem::path Write(const std::filesystem::path& relative,
                              const std::vector<uint8_t>& contents) const {
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    return file;
  }
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const {
    return Write(relative, Bytes(text));
  }

 private:
  std::filesystem::path path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rest of a stream's contents, read through the layer.
inline std::string ReadRest(PakInterfaceBase& layer, PakStream& stream) {
  std::string contents;
  char chunk[256];
  size_t count = 0;
  while ((count = layer.FRead(chunk, 1, sizeof chunk, stream)) > 0) contents.append(chunk, count);
  return contents;
}

// The whole contents of `path` as the layer gives it, or "<missing>" when it does not open.
inline std::string ReadThrough(PakInterfaceBase& layer, const std::string& path, const char* mode = "rb") {
  std::unique_ptr<PakStream> stream = layer.FOpen(path.c_str(), mode);
  if (!stream) return "<missing>";
  std::string contents = ReadRest(layer, *stream);
  layer.FClose(std::move(stream));
  return contents;
}

// A file layer over `folder` with "main.pak" in it registered, the archive holding `archived` (path and
// contents): what the game sees when a file is packed but not loose.
inline std::unique_ptr<PakInterface> LayerWithArchive(
    const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& archived) {
  PakWriter writer;
  for (const auto& [path, contents] : archived) EXPECT_TRUE(writer.AddFile(path, Bytes(contents)));
  const std::filesystem::path archive = folder.Write("main.pak", writer.Build());
  auto layer = std::make_unique<PakInterface>(folder.Path());
  EXPECT_TRUE(layer->AddArchive(archive.string()));
  return layer;
}

}  // namespace Quor::Testing
