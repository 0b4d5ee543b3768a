// JPEG through libjpeg, from memory. libjpeg's default error handler ends the process; ours jumps back to
// the one function that drives the library, so an error ends the load and nothing else.

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "framework/files/ImageDecoders.h"

namespace Quor {

namespace {

// Everything the library's callbacks and the decoding touch. It lives in the caller of ReadJpeg, so the
// jump out of an error skips no destructor.
class JpegSession {
 public:
  explicit JpegSession(std::span<const uint8_t> data) : file(data) {
    decompressor.err = jpeg_std_error(&errors);
    errors.error_exit = OnError;
    errors.emit_message = OnMessage;
    // Creating the decompressor keeps this pointer, so the callbacks can find the session.
    decompressor.client_data = this;
  }
  JpegSession(const JpegSession&) = delete;
  JpegSession& operator=(const JpegSession&) = delete;
  // Safe also when creation never happened or failed halfway: the library checks what it allocated.
  ~JpegSession() { jpeg_destroy_decompress(&decompressor); }

  std::span<const uint8_t> file;
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  std::string reason;
  jpeg_decompress_struct decompressor{};
  DecodedImage image;
  std::vector<JSAMPLE> row;

 private:
  [[noreturn]] static void OnError(j_common_ptr common) {
    auto* session = static_cast<JpegSession*>(common->client_data);
    char message[JMSG_LENGTH_MAX] = {};
    (*common->err->format_message)(common, message);
    session->reason = message;
    std::longjmp(session->jump, 1);
  }

  // Warnings are quiet, except running out of data: the library would fill the rest of the picture with
  // grey, but a cut-short file is an error like any other.
  static void OnMessage(j_common_ptr common, int level) {
    if (level < 0 && common->err->msg_code == JWRN_JPEG_EOF) OnError(common);
  }
};

void StoreRow(const JpegSession& session, uint32_t* out, JDIMENSION width, int components) {
  const JSAMPLE* in = session.row.data();
  for (JDIMENSION x = 0; x < width; ++x) {
    if (components == 1) {
      out[x] = 0xFF000000u + in[x] * 0x010101u;
    } else {
      const JSAMPLE* rgb = in + size_t{x} * 3;
      out[x] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
}

// Decodes into session.image. No object with a destructor may live in this frame: the error handler
// jumps back into it.
bool ReadJpeg(JpegSession& session) {
  j_decompress_ptr jpeg = &session.decompressor;
  if (setjmp(session.jump) != 0) return false;
  jpeg_create_decompress(jpeg);
  jpeg_mem_src(jpeg, session.file.data(), static_cast<unsigned long>(session.file.size()));
  jpeg_read_header(jpeg, TRUE);
  if (jpeg->out_color_space != JCS_GRAYSCALE && jpeg->out_color_space != JCS_RGB) {
    session.reason = "only greyscale and colour pictures are read, not CMYK";
    return false;
  }
  if (!IsAcceptedImageSize(jpeg->image_width, jpeg->image_height)) {
    session.reason = "the picture is larger than any the game uses";
    return false;
  }
  jpeg_start_decompress(jpeg);
  const JDIMENSION width = jpeg->output_width;
  const int components = jpeg->output_components;
  session.image.width = static_cast<int32_t>(width);
  session.image.height = static_cast<int32_t>(jpeg->output_height);
  session.image.pixels.resize(size_t{width} * jpeg->output_height);
  session.row.resize(size_t{width} * static_cast<size_t>(components));
  while (jpeg->output_scanline < jpeg->output_height) {
    const size_t y = jpeg->output_scanline;
    JSAMPROW rowPointer = session.row.data();
    jpeg_read_scanlines(jpeg, &rowPointer, 1);
    StoreRow(session, session.image.pixels.data() + y * width, width, components);
  }
  jpeg_finish_decompress(jpeg);
  return true;
}

}  // namespace

std::unique_ptr<DecodedImage> DecodeJpeg(std::span<const uint8_t> file, std::string& whyNot) {
  JpegSession session(file);
  if (!ReadJpeg(session)) {
    whyNot = "JPEG: " + session.reason;
    return nullptr;
  }
  return std::make_unique<DecodedImage>(std::move(session.image));
}

}  // namespace Quor
