#pragma once

// Writers for small picture files in every format the loader reads, so the tests make their own images.
// PNG and JPEG go through their libraries' encoders; TGA and GIF are written here byte by byte.

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace Quor::Testing {

using FileBytes = std::vector<uint8_t>;

// ---------------------------------------------------------------- PNG

struct PngLayout {
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  bool interlaced = false;
};

namespace detail {

inline void AppendToBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<FileBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

inline void PushSample(std::vector<png_byte>& row, uint8_t value, int bitDepth) {
  // Samples below 8 bits keep the value's top bits; the writer packs them.
  row.push_back(bitDepth < 8 ? static_cast<png_byte>(value >> (8 - bitDepth)) : value);
  // A 16-bit sample whose high byte is the 8-bit value, as decoders reduce it back.
  if (bitDepth == 16) row.push_back(value);
}

}  // namespace detail

// ARGB pixels as a PNG of the given layout. Grey layouts store the blue channel; the palette layout
// stores each distinct ARGB colour once, with a transparency chunk.
inline FileBytes EncodePng(const std::vector<uint32_t>& argb, int width, int height, PngLayout layout = {}) {
  FileBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, detail::AppendToBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.bitDepth,
               layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::map<uint32_t, uint8_t> paletteIndex;
  if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const uint32_t pixel : argb) {
      if (paletteIndex.emplace(pixel, static_cast<uint8_t>(paletteIndex.size())).second) {
        colours.push_back({static_cast<png_byte>(pixel >> 16), static_cast<png_byte>(pixel >> 8),
                           static_cast<png_byte>(pixel)});
        alphas.push_back(static_cast<png_byte>(pixel >> 24));
      }
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[static_cast<size_t>(y * width + x)];
      const auto a = static_cast<uint8_t>(pixel >> 24);
      const auto r = static_cast<uint8_t>(pixel >> 16);
      const auto g = static_cast<uint8_t>(pixel >> 8);
      const auto b = static_cast<uint8_t>(pixel);
      std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
      switch (layout.colourType) {
        case PNG_COLOR_TYPE_PALETTE:
          row.push_back(paletteIndex[pixel]);
          break;
        case PNG_COLOR_TYPE_GRAY:
          detail::PushSample(row, b, layout.bitDepth);
          break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          detail::PushSample(row, b, layout.bitDepth);
          detail::PushSample(row, a, layout.bitDepth);
          break;
        default:
          for (const uint8_t sample : {r, g, b}) detail::PushSample(row, sample, layout.bitDepth);
          if (layout.colourType == PNG_COLOR_TYPE_RGB_ALPHA) detail::PushSample(row, a, layout.bitDepth);
      }
    }
  }
  std::vector<png_bytep> rowPointers;
  for (std::vector<png_byte>& row : rows) rowPointers.push_back(row.data());
  png_set_rows(png, info, rowPointers.data());
  png_write_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// ---------------------------------------------------------------- JPEG

// ARGB pixels as a JPEG (alpha dropped); a greyscale one stores the blue channel. Colour is kept at full
// resolution unless `subsampledColour`, so that sharp colour edges survive and tests can compare closely.
inline FileBytes EncodeJpeg(const std::vector<uint32_t>& argb, int width, int height, bool greyscale = false,
                            int quality = 100, bool subsampledColour = false) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(width);
  jpeg.image_height = static_cast<JDIMENSION>(height);
  jpeg.input_components = greyscale ? 1 : 3;
  jpeg.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  if (!subsampledColour) {
    jpeg.comp_info[0].h_samp_factor = 1;
    jpeg.comp_info[0].v_samp_factor = 1;
  }
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row;
  for (int y = 0; y < height; ++y) {
    row.clear();
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[static_cast<size_t>(y * width + x)];
      if (greyscale) {
        row.push_back(static_cast<JSAMPLE>(pixel));
      } else {
        row.insert(row.end(), {static_cast<JSAMPLE>(pixel >> 16), static_cast<JSAMPLE>(pixel >> 8),
                               static_cast<JSAMPLE>(pixel)});
      }
    }
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&jpeg, &rowPointer, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  FileBytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// ---------------------------------------------------------------- TGA

struct TgaHeaderFields {
  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  uint8_t imageType = 2;
  uint8_t bitsPerPixel = 32;
  uint8_t descriptor = 0x28;
};

inline void PutUint16(FileBytes& out, int value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// ARGB pixels as an uncompressed 32-bit TGA, top row first; the header fields can be changed to make
// the variants the reader refuses.
inline FileBytes EncodeTga(const std::vector<uint32_t>& argb, int width, int height,
                           TgaHeaderFields fields = {}) {
  FileBytes out = {fields.idLength, fields.colourMapType, fields.imageType};
  for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map origin, length and depth
  PutUint16(out, 0);
  PutUint16(out, 0);
  PutUint16(out, width);
  PutUint16(out, height);
  out.push_back(fields.bitsPerPixel);
  out.push_back(fields.descriptor);
  for (const uint32_t pixel : argb) {
    for (const int shift : {0, 8, 16, 24}) out.push_back(static_cast<uint8_t>(pixel >> shift));
  }
  return out;
}

// ---------------------------------------------------------------- GIF

// Packs codes from the low bit up, as GIF stores them.
class GifBitWriter {
 public:
  void Write(int code, int bits) {
    for (int bit = 0; bit < bits; ++bit) {
      if (used % 8 == 0) bytes.push_back(0);
      bytes.back() = static_cast<uint8_t>(bytes.back() | ((code >> bit) & 1) << (used % 8));
      ++used;
    }
  }
  FileBytes bytes;

 private:
  size_t used = 0;
};

// A real LZW compressor (growing code width, clear code when the table is full), so the reader meets
// the same code streams that other GIF writers make.
inline FileBytes LzwCompress(const std::vector<uint8_t>& indices, int minimumCodeSize) {
  const int clearCode = 1 << minimumCodeSize;
  const int endCode = clearCode + 1;
  int codeBits = minimumCodeSize + 1;
  int nextCode = endCode + 1;
  std::map<std::pair<int, uint8_t>, int> table;
  GifBitWriter out;
  // The reader learns each code one step later than we define it, so the width grows on the code after.
  const auto emit = [&](int code) {
    out.Write(code, codeBits);
    if (nextCode >= (1 << codeBits) && codeBits < 12) ++codeBits;
  };
  emit(clearCode);
  int prefix = -1;
  for (const uint8_t index : indices) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    if (const auto found = table.find({prefix, index}); found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    if (nextCode >= 4095) {
      emit(clearCode);
      table.clear();
      codeBits = minimumCodeSize + 1;
      nextCode = endCode + 1;
    } else {
      table[{prefix, index}] = nextCode++;
    }
    prefix = index;
  }
  if (prefix >= 0) emit(prefix);
  emit(endCode);
  return out.bytes;
}

struct GifPicture {
  int width = 0;
  int height = 0;
  // One colour-table index per pixel, top row first.
  std::vector<uint8_t> indices;
  // RGB colours; sizes that are not a power of two are padded with black.
  std::vector<uint32_t> globalColours;
  std::vector<uint32_t> localColours;
  int transparentIndex = -1;
  bool interlaced = false;
  // A comment and a looping application extension before the image, which the reader must step over.
  bool withExtensions = false;
};

inline int ColourTableBits(size_t count) {
  int bits = 1;
  while ((size_t{1} << bits) < count) ++bits;
  return bits;
}

inline void PutColourTable(FileBytes& out, const std::vector<uint32_t>& colours) {
  const size_t count = size_t{1} << ColourTableBits(colours.size());
  for (size_t i = 0; i < count; ++i) {
    const uint32_t rgb = i < colours.size() ? colours[i] : 0;
    out.insert(out.end(),
               {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
  }
}

inline void PutSubBlocks(FileBytes& out, const FileBytes& data) {
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t length = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at),
               data.begin() + static_cast<ptrdiff_t>(at + length));
  }
  out.push_back(0);
}

// Rows in the order an interlaced file stores them: every 8th from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1.
inline std::vector<uint8_t> InterlaceRows(const GifPicture& picture) {
  std::vector<uint8_t> stored;
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int y = start; y < picture.height; y += step) {
      const auto row = picture.indices.begin() + static_cast<ptrdiff_t>(y * picture.width);
      stored.insert(stored.end(), row, row + picture.width);
    }
  }
  return stored;
}

inline FileBytes EncodeGif(const GifPicture& picture) {
  FileBytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutUint16(out, picture.width);
  PutUint16(out, picture.height);
  const bool global = !picture.globalColours.empty();
  out.push_back(global ? static_cast<uint8_t>(0x80 | (ColourTableBits(picture.globalColours.size()) - 1))
                       : 0);
  out.push_back(0);  // background colour
  out.push_back(0);  // aspect ratio
  if (global) PutColourTable(out, picture.globalColours);
  if (picture.withExtensions) {
    out.insert(out.end(), {0x21, 0xFE});
    PutSubBlocks(out, {'m', 'a', 'd', 'e', ' ', 'b', 'y', ' ', 'a', ' ', 't', 'e', 's', 't'});
    out.insert(out.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
    PutSubBlocks(out, {1, 0, 0});
  }
  if (picture.transparentIndex >= 0) {
    out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, static_cast<uint8_t>(picture.transparentIndex), 0});
  }
  out.push_back(0x2C);
  for (int i = 0; i < 4; ++i) out.push_back(0);  // position
  PutUint16(out, picture.width);
  PutUint16(out, picture.height);
  const bool local = !picture.localColours.empty();
  out.push_back(static_cast<uint8_t>((local ? 0x80 | (ColourTableBits(picture.localColours.size()) - 1) : 0) |
                                     (picture.interlaced ? 0x40 : 0)));
  if (local) PutColourTable(out, picture.localColours);
  const int minimumCodeSize =
      std::max(2, ColourTableBits(local ? picture.localColours.size()
                                        : std::max<size_t>(picture.globalColours.size(), 2)));
  out.push_back(static_cast<uint8_t>(minimumCodeSize));
  PutSubBlocks(out,
               LzwCompress(picture.interlaced ? InterlaceRows(picture) : picture.indices, minimumCodeSize));
  out.push_back(0x3B);
  return out;
}

}  // namespace Quor::Testing
