// PNG through libpng, from memory. libpng reports errors by calling a handler that must not return; ours
// jumps back to the one function that drives the library, so an error ends the load and nothing else.

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "framework/files/ImageDecoders.h"

namespace Quor {

namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint8_t kOpaque = 0xFF;

// Everything the library's callbacks and the decoding touch. It lives in the caller of ReadPng, so the
// jump out of an error skips no destructor.
class PngSession {
 public:
  explicit PngSession(std::span<const uint8_t> data) : file(data) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  PngSession(const PngSession&) = delete;
  PngSession& operator=(const PngSession&) = delete;
  ~PngSession() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }

  bool Created() const { return png != nullptr && info != nullptr; }

  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const uint8_t> file;
  size_t position = 0;
  std::string reason;
  DecodedImage image;
  std::vector<png_bytep> rows;

  static void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (session->file.size() - session->position < count) png_error(png, "the file is cut short");
    std::memcpy(out, session->file.data() + session->position, count);
    session->position += count;
  }

 private:
  [[noreturn]] static void OnError(png_structp png, png_const_charp message) {
    static_cast<PngSession*>(png_get_error_ptr(png))->reason = message;
    png_longjmp(png, 1);
  }
  // Warnings (a damaged text chunk, a wrong checksum on an optional chunk) leave the picture usable.
  static void OnWarning(png_structp, png_const_charp) {}
};

// Asks the library for 8-bit channels with alpha, laid out as our ARGB words are in memory.
void RequestArgbWords(png_structp png) {
  // Palettes and low-bit grey to 8 bits, transparency chunks to an alpha channel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, kOpaque, PNG_FILLER_AFTER);
  } else {
    png_set_swap_alpha(png);
    png_set_filler(png, kOpaque, PNG_FILLER_BEFORE);
  }
}

// Decodes into session.image. No object with a destructor may live in this frame: the error handler
// jumps back into it.
bool ReadPng(PngSession& session) {
  png_structp png = session.png;
  png_infop info = session.info;
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, &session, PngSession::ReadFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!IsAcceptedImageSize(width, height)) png_error(png, "the picture is larger than any the game uses");
  RequestArgbWords(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row layout");
  session.image.width = static_cast<int32_t>(width);
  session.image.height = static_cast<int32_t>(height);
  session.image.pixels.resize(size_t{width} * height);
  session.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    session.rows[y] = reinterpret_cast<png_bytep>(session.image.pixels.data() + size_t{y} * width);
  }
  png_read_image(png, session.rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::unique_ptr<DecodedImage> DecodePng(std::span<const uint8_t> file, std::string& whyNot) {
  if (file.size() < kSignatureSize || png_sig_cmp(file.data(), 0, kSignatureSize) != 0) {
    whyNot = "PNG: no PNG signature";
    return nullptr;
  }
  PngSession session(file);
  if (!session.Created()) {
    whyNot = "PNG: the PNG library could not start";
    return nullptr;
  }
  if (!ReadPng(session)) {
    whyNot = "PNG: " + session.reason;
    return nullptr;
  }
  return std::make_unique<DecodedImage>(std::move(session.image));
}

}  // namespace Quor
