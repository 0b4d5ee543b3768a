// zundo-tool pak: builds pak archives and looks into them through the same file layer the game uses.

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/files/PakWriter.h"

namespace ZundoTool {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

int PrintPakUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool pak pack OUT.pak ROOT\n"
               "       zundo-tool pak list PAK\n"
               "       zundo-tool pak cat PAK PATH [--lines|--size]\n"
               "       zundo-tool pak find PAK PATTERN\n"
               "  pack  packs every file below ROOT into OUT.pak\n"
               "  list  lists the archived files with their sizes\n"
               "  cat   prints a file as the game reads it: archive first, then disk; --lines reads it\n"
               "        line by line (carriage returns dropped), --size prints its size\n"
               "  find  lists the matches of a search such as 'images\\*.png': archive first, then disk\n");
  return kBadUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zundo-tool pak: %s\n", message.c_str());
  return kFailure;
}

// The game's file layer over the working directory with the archive registered.
std::unique_ptr<Quor::PakInterface> OpenLayer(const std::string& archivePath) {
  // Returns null when the archive cannot be registered. Every caller then reports it through
  // NotAnArchive.
  auto layer = std::make_unique<Quor::PakInterface>();
  if (!layer->AddArchive(archivePath)) return nullptr;
  return layer;
}

std::string NotAnArchive(const std::string& archivePath) {
  return "cannot read '" + archivePath + "': missing, or not a pak archive";
}

// Packing needs no file layer: PackDirectory reads ROOT and writes the archive itself.
int Pack(const std::string& archivePath, const std::string& root) {
  const Quor::PackResult result = Quor::PackDirectory(root, archivePath);
  if (!result.ok) return Fail(result.error);
  std::printf("packed %zu files into %s\n", result.fileCount, archivePath.c_str());
  return kSuccess;
}

int List(const std::string& archivePath) {
  const std::unique_ptr<Quor::PakInterface> layer = OpenLayer(archivePath);
  if (!layer) return Fail(NotAnArchive(archivePath));
  for (const auto& [key, entry] : layer->GetEntries()) {
    // The archive registers itself as an entry at offset 0, where no content can start (the header is there).
    if (entry->start != 0) std::printf("%10" PRId32 "  %s\n", entry->size, entry->name.c_str());
  }
  return kSuccess;
}

// FGetS fills at most 4095 characters plus the terminator. A longer line arrives in pieces, but
// fputs prints them back to back, so the output is unchanged.
void CopyLines(Quor::PakInterface& layer, Quor::PakStream& stream) {
  char line[4096];
  while (layer.FGetS(line, sizeof line, stream) != nullptr) std::fputs(line, stdout);
}

// Copies 64 KiB at a time until FRead returns 0, at end of file or on error.
void CopyBytes(Quor::PakInterface& layer, Quor::PakStream& stream) {
  char chunk[65536];
  size_t count = 0;
  while ((count = layer.FRead(chunk, 1, sizeof chunk, stream)) > 0) std::fwrite(chunk, 1, count, stdout);
}

int Cat(const std::string& archivePath, const std::string& path, const std::string& option) {
  // The option is checked before the archive is opened, so a bad option gives a usage error even
  // for a missing archive.
  if (!option.empty() && option != "--lines" && option != "--size") return PrintPakUsage();
  const std::unique_ptr<Quor::PakInterface> layer = OpenLayer(archivePath);
  if (!layer) return Fail(NotAnArchive(archivePath));
  // Text mode for --lines, so files on disk lose their carriage returns as archived ones do.
  std::unique_ptr<Quor::PakStream> stream = layer->FOpen(path.c_str(), option == "--lines" ? "r" : "rb");
  if (!stream) return Fail("cannot open '" + path + "' in the archive or on disk");
  if (option == "--size") {
    // The size comes from seeking to the end and reading the position; no content is read.
    layer->FSeek(*stream, 0, SEEK_END);
    std::printf("%" PRId64 "\n", layer->FTell(*stream));
  } else if (option == "--lines") {
    CopyLines(*layer, *stream);
  } else {
    CopyBytes(*layer, *stream);
  }
  // The stream is handed back to the layer to close.
  layer->FClose(std::move(stream));
  // The flush surfaces write errors on stdout, such as a closed pipe, and turns them into failure
  // code 1.
  return std::fflush(stdout) == 0 ? kSuccess : Fail("cannot write the output");
}

int Find(const std::string& archivePath, const std::string& pattern) {
  const std::unique_ptr<Quor::PakInterface> layer = OpenLayer(archivePath);
  if (!layer) return Fail(NotAnArchive(archivePath));
  Quor::PakFindData found;
  std::unique_ptr<Quor::PakSearch> search = layer->FindFirst(pattern.c_str(), found);
  // FindFirst returns null when nothing matches, so the loop below always has a first result to
  // print.
  if (!search) return Fail("nothing matches '" + pattern + "'");
  do {
    const bool isFolder = (found.attributes & Quor::kFindAttributeDirectory) != 0;
    // Only the low 32 bits of the size are printed.
    std::printf("%-5s %10" PRIu32 "  %s\n", isFolder ? "<DIR>" : "", found.fileSizeLow,
                found.fileName.c_str());
  } while (layer->FindNext(*search, found));
  layer->FindClose(std::move(search));
  return kSuccess;
}

}  // namespace

// Dispatch needs both the action and the exact argument count. For example, "cat a.pak x --size"
// has count 4. Anything else prints the usage text.
int RunPak(const std::vector<std::string>& args) {
  const std::string action = args.empty() ? std::string() : args[0];
  const size_t count = args.size();
  if (action == "pack" && count == 3) return Pack(args[1], args[2]);
  if (action == "list" && count == 2) return List(args[1]);
  if (action == "cat" && (count == 3 || count == 4)) return Cat(args[1], args[2], count == 4 ? args[3] : "");
  if (action == "find" && count == 3) return Find(args[1], args[2]);
  return PrintPakUsage();
}

}  // namespace ZundoTool
