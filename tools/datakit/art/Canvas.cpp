/*
 * Implements Canvas as an ARGB32 cairo image surface with its context. EncodePng turns cairo's
 * premultiplied pixels into straight-alpha RGBA, and libpng encodes those bytes into memory.
 * AddPicture paints a fresh canvas and registers the PNG with the kit, or reports the cairo or
 * encoding failure to the kit instead. AddSequence maps each frame number it keeps to a phase and
 * calls AddPicture once per frame.
 */
#include "tools/datakit/art/Canvas.h"

#include <png.h>

#include <cstdio>

namespace Datakit {

namespace {

// libpng write callback: the io pointer is the output vector given to png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Frees the libpng structs on every return from EncodeRgbaPng, including the return after an error
// jumps back to setjmp.
struct PngWriteDeleter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteDeleter() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

// Canvas.h declares surface before context, so the surface exists before the context is built on
// it, and the context is destroyed first.
Canvas::Canvas(int pixelWidth, int pixelHeight)
    : width(pixelWidth),
      height(pixelHeight),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      context(cairo_create(surface.get())) {}

uint32_t* Canvas::Pixels() {
  // Flushing makes pending drawing land in memory before the caller touches pixels; after writing,
  // MarkDirty must be called before cairo draws again.
  cairo_surface_flush(surface.get());
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()));
}

// Cairo's stride is in bytes and may exceed width·4, so rows are addressed in 32-bit words.
int Canvas::StrideWords() const { return cairo_image_surface_get_stride(surface.get()) / 4; }

void Canvas::MarkDirty() { cairo_surface_mark_dirty(surface.get()); }

std::vector<uint8_t> Canvas::EncodePng() const {
  cairo_surface_flush(surface.get());
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()));
  const int stride = StrideWords();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each word holds alpha in bits 24 to 31, then red, green and blue; c = 0, 1, 2 shifts by
      // 16, 8 and 0.
      const uint32_t p = pixels[static_cast<size_t>(y) * stride + x];
      const uint32_t a = p >> 24;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const uint32_t premultiplied = (p >> (16 - 8 * c)) & 0xFF;
        // Rounded unpremultiply: for a = 128 and a stored value of 64, (64·255 + 64) / 128 = 128.
        // Fully transparent pixels become 0, 0, 0, 0.
        out[c] = a == 0 ? 0 : static_cast<uint8_t>((premultiplied * 255 + a / 2) / a);
      }
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return EncodeRgbaPng(width, height, rgba);
}

std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> encoded;
  PngWriteDeleter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer.png == nullptr) return encoded;
  writer.info = png_create_info_struct(writer.png);
  // After a libpng error, longjmp lands back at this setjmp and the function returns an empty
  // vector, which AddPicture treats as failure.
  if (writer.info == nullptr || setjmp(png_jmpbuf(writer.png))) return {};
  png_set_write_fn(writer.png, &encoded, AppendToVector, nullptr);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  for (int y = 0; y < height; ++y) {
    // rgba must hold width·height·4 bytes. The cast is needed only because png_write_row takes a
    // non-const pointer.
    png_write_row(writer.png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
  }
  png_write_end(writer.png, writer.info);
  return encoded;
}

void AddPicture(Kit& kit, const std::string& path, int width, int height, const Painter& paint) {
  Canvas canvas(width, height);
  paint(canvas.Cr());
  // The context records the first drawing error, so one check after painting covers every call the
  // painter made.
  if (cairo_status(canvas.Cr()) != CAIRO_STATUS_SUCCESS) {
    return kit.Fail(path, std::string("drawing failed: ") + cairo_status_to_string(cairo_status(canvas.Cr())));
  }
  std::vector<uint8_t> png = canvas.EncodePng();
  if (png.empty()) return kit.Fail(path, "PNG encoding failed");
  // The game names pictures without an extension, so .png is added here only.
  kit.Add(path + ".png", std::move(png), Storage::Packable);
}

std::string FormatFrame(const std::string& pattern, int frame) {
  char buffer[512];
  // pattern is the format string and must hold one integer conversion; snprintf truncates results
  // longer than 511 characters.
  std::snprintf(buffer, sizeof buffer, pattern.c_str(), frame);
  return buffer;
}

void AddSequence(Kit& kit, const std::string& pattern, int first, int last, int width, int height,
                 const FramePainter& paint) {
  // The kit may grant fewer frames than the sequence has.
  const int count = kit.Frames(last - first + 1);
  for (int i = 0; i < count; ++i) {
    // In a reduced kit the frames kept still span the whole motion.
    const int frame = count == last - first + 1 ? first + i : (i == 0 ? first : last);
    // Frame 7 of 1..12 gets phase 6 / 11 ≈ 0.545. A one-frame sequence gets phase 0 instead of
    // dividing by zero.
    const double phase = last == first ? 0.0 : static_cast<double>(frame - first) / (last - first);
    // The painter is captured by reference, which holds because AddPicture calls it before
    // returning.
    AddPicture(kit, FormatFrame(pattern, frame), width, height, [&](cairo_t* cr) { paint(cr, phase); });
  }
}

}  // namespace Datakit
