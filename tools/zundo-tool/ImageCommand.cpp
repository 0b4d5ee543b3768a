// zundo-tool image: loads a picture exactly as the game does (extension search, alpha companion, archive
// first) and saves what the game would draw as a 32-bit RGBA PNG, to check art before it ships.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/ImageLoader.h"
#include "framework/files/PakInterface.h"
#include "framework/files/PngWriter.h"
#include "framework/graphics/DDImage.h"

namespace ZundoTool {

namespace {

// Exit codes: 0 success, 1 a load or write failed, 2 the arguments were wrong.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

int PrintImageUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool image PATH OUT.png [--pak PAK]\n"
               "  loads PATH as the game does (usually without extension: .tga, .jpg, .png, .gif are tried\n"
               "  in this order; a companion _NAME or NAME_ supplies the alpha) and writes it to OUT.png as\n"
               "  32-bit RGBA. Paths start at the working directory; with --pak the archive PAK is searched\n"
               "  first, as the game searches main.pak.\n");
  return kBadUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zundo-tool image: %s\n", message.c_str());
  return kFailure;
}

struct ImageArguments {
  std::string path;
  std::string outPath;
  std::string archive;
};

// "--pak" may stand anywhere, but only once, and takes the next argument as its value even if that
// starts with "--". Any other "--" word is rejected. Exactly two other words must remain, PATH
// first and OUT.png second. For example, "a --pak x.pak b.png" parses.
bool ParseArguments(const std::vector<std::string>& args, ImageArguments& parsed) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pak") {
      if (i + 1 == args.size() || !parsed.archive.empty()) return false;
      parsed.archive = args[++i];
    } else if (args[i].starts_with("--")) {
      return false;
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) return false;
  parsed.path = positional[0];
  parsed.outPath = positional[1];
  return true;
}

}  // namespace

int RunImage(const std::vector<std::string>& args) {
  ImageArguments parsed;
  if (!ParseArguments(args, parsed)) return PrintImageUsage();
  Quor::PakInterface layer;
  // Without --pak the layer has no archive, so the load below reads only from the working
  // directory.
  if (!parsed.archive.empty() && !layer.AddArchive(parsed.archive)) {
    return Fail("cannot read '" + parsed.archive + "': missing, or not a pak archive");
  }
  // This stays in scope until the function returns, so the load and the write both happen while
  // the layer is published.
  const Quor::ScopedPakInterface published(&layer);
  Quor::ImageLoadFailure failure;
  const std::unique_ptr<Quor::DDImage> image =
      Quor::LoadDDImage(parsed.path, true, nullptr, nullptr, &failure);
  // When the load returns null, the loader has filled in failure.reason, and it is quoted in the
  // message.
  if (!image) return Fail("cannot load '" + parsed.path + "': " + failure.reason);
  std::string errorText;
  // The PNG is written from the image's pixel bits at the image's own width and height. On failure
  // errorText holds the reason.
  if (!Quor::WritePng(parsed.outPath, image->GetBits(), image->width, image->height, errorText)) {
    return Fail(errorText);
  }
  std::printf("wrote %s (%dx%d)\n", parsed.outPath.c_str(), image->width, image->height);
  return kSuccess;
}

}  // namespace ZundoTool
