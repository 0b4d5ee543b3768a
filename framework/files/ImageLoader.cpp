#include "framework/files/ImageLoader.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/graphics/DDImage.h"

namespace Quor {

namespace {

using Decoder = std::unique_ptr<DecodedImage> (*)(std::span<const uint8_t>, std::string&);

// JPEG 2000 pictures would need a codec this build does not carry; the game's data has none.
std::unique_ptr<DecodedImage> DecodeWithoutJpeg2000Codec(std::span<const uint8_t>, std::string& whyNot) {
  whyNot = "JPEG 2000: no codec for it is available";
  return nullptr;
}

struct ImageFormat {
  std::string_view extension;
  Decoder decode;
};

// The order matters: with both "name.jpg" and "name.png" present, "name" is the JPEG.
constexpr std::array<ImageFormat, 6> kFormats = {{
    {".tga", DecodeTga},
    {".jpg", DecodeJpeg},
    {".png", DecodePng},
    {".gif", DecodeGif},
    {".j2k", DecodeWithoutJpeg2000Codec},
    {".jp2", DecodeWithoutJpeg2000Codec},
}};

// No picture of the accepted sizes comes near this; a bigger file is damaged or not a picture, and is
// refused before it fills memory.
constexpr int64_t kMaxImageFileSize = int64_t{256} << 20;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// The extension is the text from the last dot, when that dot lies in the file name and not in a folder.
struct SplitPath {
  std::string stem;
  std::string extension;
};

SplitPath Split(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t separator = LastSeparator(path);
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {path, {}};
  return {path.substr(0, dot), path.substr(dot)};
}

// The whole file through the file layer. Nothing, with `whyNot` empty, when there is no such file;
// nothing, with `whyNot` saying why, when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& whyNot) {
  std::unique_ptr<PakStream> stream = PakFOpen(path.c_str(), "rb");
  if (!stream) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  // Archived files measure themselves this way too: seeking 0 back from the end lands on the size.
  const bool measured = PakFSeek(*stream, 0, SEEK_END) == 0;
  const int64_t size = measured ? PakFTell(*stream) : -1;
  if (size < 0 || PakFSeek(*stream, 0, SEEK_SET) != 0) {
    whyNot = "the file cannot be read";
  } else if (size > kMaxImageFileSize) {
    whyNot = "the file is too large for a picture (" + std::to_string(size) + " bytes)";
  } else {
    bytes.emplace(static_cast<size_t>(size));
    if (PakFRead(bytes->data(), 1, bytes->size(), *stream) != bytes->size()) {
      whyNot = "the file cannot be read whole";
      bytes.reset();
    }
  }
  PakFClose(std::move(stream));
  return bytes;
}

// One picture by the extension search, without companions.
std::unique_ptr<DecodedImage> LoadPicture(const std::string& path, ImageLoadFailure& failure) {
  const SplitPath split = Split(path);
  std::string firstFailure;
  bool knownExtension = split.extension.empty();
  for (const ImageFormat& format : kFormats) {
    if (!split.extension.empty() && !EqualsIgnoringCase(split.extension, format.extension)) continue;
    knownExtension = true;
    const std::string file = split.stem + std::string(format.extension);
    std::string reason;
    if (const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file, reason)) {
      if (std::unique_ptr<DecodedImage> image = format.decode(*bytes, reason)) return image;
    }
    if (firstFailure.empty() && !reason.empty()) firstFailure = file + ": " + reason;
  }
  failure.fileFound = !firstFailure.empty();
  if (!knownExtension) {
    failure.reason = path + ": '" + split.extension + "' is not a picture format the game reads";
  } else {
    failure.reason = firstFailure.empty() ? "no picture file found for " + path : firstFailure;
  }
  return nullptr;
}

// "dir/_name", else "dir/name_".
std::unique_ptr<DecodedImage> LoadCompanion(const std::string& path) {
  const size_t separator = LastSeparator(path);
  const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  ImageLoadFailure ignored;
  std::unique_ptr<DecodedImage> companion =
      LoadPicture(path.substr(0, nameStart) + "_" + path.substr(nameStart), ignored);
  return companion ? std::move(companion) : LoadPicture(path + "_", ignored);
}

// The companion is grey, so its blue channel carries the alpha.
uint32_t CompanionAlpha(uint32_t companionPixel) { return (companionPixel & 0xFF) << 24; }

void TakeAlphaFrom(const DecodedImage& companion, DecodedImage& colour) {
  for (size_t i = 0; i < colour.pixels.size(); ++i) {
    colour.pixels[i] = (colour.pixels[i] & 0x00FFFFFF) | CompanionAlpha(companion.pixels[i]);
  }
}

void MakeAlphaOnly(DecodedImage& companion) {
  for (uint32_t& pixel : companion.pixels) pixel = CompanionAlpha(pixel) | kAlphaOnlyColour;
}

}  // namespace

std::unique_ptr<DecodedImage> LoadImageFile(const std::string& path, bool withAlphaCompanion,
                                            ImageLoadFailure* failure) {
  ImageLoadFailure colourFailure;
  std::unique_ptr<DecodedImage> colour = LoadPicture(path, colourFailure);
  if (withAlphaCompanion) {
    if (std::unique_ptr<DecodedImage> companion = LoadCompanion(path)) {
      if (!colour) {
        MakeAlphaOnly(*companion);
        return companion;
      }
      if (companion->width == colour->width && companion->height == colour->height) {
        TakeAlphaFrom(*companion, *colour);
      }
    }
  }
  if (!colour && failure != nullptr) *failure = std::move(colourFailure);
  return colour;
}

std::unique_ptr<DDImage> LoadDDImage(const std::string& path, bool commit, DDInterface* display,
                                     ImageRegistry* registry, ImageLoadFailure* failure) {
  const std::unique_ptr<DecodedImage> decoded = LoadImageFile(path, true, failure);
  if (!decoded) return nullptr;
  auto image = std::make_unique<DDImage>(display, registry);
  image->filePath = path;
  image->SetBits(decoded->pixels, decoded->width, decoded->height, commit);
  return image;
}

}  // namespace Quor
