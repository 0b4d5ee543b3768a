#include "framework/files/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Quor {

namespace {

// Far beyond any screen; keeps the row stride and the file within what the PNG library takes.
constexpr int32_t kMaxSide = 1 << 15;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Our ARGB words, read as bytes in memory, are B, G, R, A on little-endian machines and A, R, G, B
// on big-endian ones; the PNG library reads either layout directly, so no copy is needed.
constexpr png_uint_32 kArgbMemoryFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

bool WriteAndSync(std::FILE* file, const uint32_t* argb, int32_t width, int32_t height,
                  std::string& errorText) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = kArgbMemoryFormat;
  if (png_image_write_to_stdio(&image, file, 0, argb, width * 4, nullptr) == 0) {
    errorText = image.message;
    return false;
  }
  // The data must be on disk before the rename makes it the file's contents.
  if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
    errorText = "the data could not be flushed to disk";
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* argb, int32_t width, int32_t height,
              std::string& errorText) {
  if (argb == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    errorText = "Cannot save " + path + ": an image of " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels cannot be written.";
    return false;
  }
  const std::string temporaryPath = path + ".tmp";
  std::string reason;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporaryPath.c_str(), "wb"));
  if (!file) {
    errorText = "Cannot save " + path + ": " + std::generic_category().message(errno) + ".";
    return false;
  }
  bool written = WriteAndSync(file.get(), argb, width, height, reason);
  // Closing may still report a failed write.
  if (std::fclose(file.release()) != 0 && written) {
    written = false;
    reason = "the file could not be closed";
  }
  std::error_code error;
  if (written) {
    std::filesystem::rename(temporaryPath, path, error);
    if (!error) return true;
    reason = error.message();
  }
  std::filesystem::remove(temporaryPath, error);
  errorText = "Cannot save " + path + ": " + reason + ".";
  return false;
}

}  // namespace Quor
