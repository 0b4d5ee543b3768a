// GIF87a/GIF89a reader: enough of the format for still pictures, i.e. the first image of a file.

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/files/ImageDecoders.h"
#include "framework/files/detail/ByteCursor.h"

namespace Quor {

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;

constexpr uint8_t kColourTableFlag = 0x80;
constexpr uint8_t kColourTableSizeMask = 0x07;
constexpr uint8_t kInterlaceFlag = 0x40;
constexpr uint8_t kTransparencyFlag = 0x01;

constexpr int kMaxCodeBits = 12;
constexpr int kCodeTableSize = 1 << kMaxCodeBits;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Colours by index. Indices the file's table does not cover stay opaque black.
using ColourTable = std::array<uint32_t, 256>;

ColourTable BlackColourTable() {
  ColourTable table;
  table.fill(kOpaqueBlack);
  return table;
}

bool ReadColourTable(detail::ByteCursor& cursor, uint8_t flags, ColourTable& table) {
  const size_t count = size_t{1} << ((flags & kColourTableSizeMask) + 1);
  std::span<const uint8_t> rgb;
  if (!cursor.Take(count * 3, rgb)) return false;
  for (size_t i = 0; i < count; ++i) {
    table[i] = kOpaqueBlack | uint32_t{rgb[i * 3]} << 16 | uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
  }
  return true;
}

// Reads a chain of data sub-blocks (length byte, bytes; a zero length ends it), appending their bytes.
bool ReadSubBlocks(detail::ByteCursor& cursor, std::vector<uint8_t>& data) {
  for (;;) {
    uint8_t length = 0;
    std::span<const uint8_t> block;
    if (!cursor.ReadByte(length)) return false;
    if (length == 0) return true;
    if (!cursor.Take(length, block)) return false;
    data.insert(data.end(), block.begin(), block.end());
  }
}

// Variable-width LZW as GIF uses it: codes packed from the low bit up, a clear and an end code above the
// literal codes, the code width growing by one bit whenever the table fills the current width, up to 12
// bits; a full table stays as it is until the next clear code.
class LzwDecoder {
 public:
  explicit LzwDecoder(int minimumCodeSize)
      : literalBits(minimumCodeSize), clearCode(1 << minimumCodeSize), endCode(clearCode + 1) {
    for (int code = 0; code < clearCode; ++code) {
      entries[code] = {0, static_cast<uint8_t>(code), static_cast<uint8_t>(code), 1};
    }
    Reset();
  }

  // Appends the decoded indices to `out` until it holds `wanted` of them or the end code comes.
  bool Decode(std::span<const uint8_t> data, size_t wanted, std::vector<uint8_t>& out, std::string& whyNot) {
    size_t bitPosition = 0;
    const size_t bitCount = data.size() * 8;
    while (out.size() < wanted) {
      if (bitCount - bitPosition < static_cast<size_t>(codeBits)) {
        whyNot = "the image data ends before the picture is complete";
        return false;
      }
      const int code = ReadCode(data, bitPosition);
      bitPosition += static_cast<size_t>(codeBits);
      if (code == clearCode) {
        Reset();
      } else if (code == endCode) {
        whyNot = "the image data ends before the picture is complete";
        return false;
      } else if (!Step(code, wanted, out)) {
        whyNot = "the image data holds an undefined code";
        return false;
      }
    }
    return true;
  }

 private:
  struct Entry {
    uint16_t prefix;
    uint8_t last;
    uint8_t first;
    uint16_t length;
  };

  void Reset() {
    codeBits = literalBits + 1;
    nextCode = endCode + 1;
    previous = -1;
  }

  int ReadCode(std::span<const uint8_t> data, size_t bitPosition) const {
    int code = 0;
    for (int bit = 0; bit < codeBits; ++bit) {
      const size_t at = bitPosition + static_cast<size_t>(bit);
      code |= ((data[at / 8] >> (at % 8)) & 1) << bit;
    }
    return code;
  }

  // Handles one data code; false when it names no string yet.
  bool Step(int code, size_t wanted, std::vector<uint8_t>& out) {
    if (previous < 0) {
      if (code >= clearCode) return false;
      Emit(code, wanted, out);
      previous = code;
      return true;
    }
    uint8_t first = 0;
    if (code < nextCode) {
      first = entries[code].first;
      Emit(code, wanted, out);
    } else if (code == nextCode && nextCode < kCodeTableSize) {
      // The code being defined right now: the previous string followed by its own first index.
      first = entries[previous].first;
      Emit(previous, wanted, out);
      if (out.size() < wanted) out.push_back(first);
    } else {
      return false;
    }
    if (nextCode < kCodeTableSize) {
      const Entry& before = entries[previous];
      entries[nextCode] = {static_cast<uint16_t>(previous), first, before.first,
                           static_cast<uint16_t>(before.length + 1)};
      ++nextCode;
      if (nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
    }
    previous = code;
    return true;
  }

  // Appends the string of `code`, or as much of its beginning as still fits.
  void Emit(int code, size_t wanted, std::vector<uint8_t>& out) const {
    const size_t start = out.size();
    const size_t length = entries[code].length;
    out.resize(std::min(wanted, start + length));
    // Strings are stored back to front: walk from the last index to the first.
    for (size_t position = length; position-- > 0;) {
      if (start + position < out.size()) out[start + position] = entries[code].last;
      code = entries[code].prefix;
    }
  }

  const int literalBits;
  const int clearCode;
  const int endCode;
  int codeBits = 0;
  int nextCode = 0;
  int previous = -1;
  std::array<Entry, kCodeTableSize> entries{};
};

// Stream row i of an interlaced picture lands on the row this returns: every 8th row from 0, every 8th
// from 4, every 4th from 2, then every 2nd from 1.
int32_t InterlacedRow(int32_t streamRow, int32_t height) {
  constexpr std::array<int32_t, 4> kStart = {0, 4, 2, 1};
  constexpr std::array<int32_t, 4> kStep = {8, 8, 4, 2};
  for (size_t pass = 0; pass < kStart.size(); ++pass) {
    const int32_t rowsInPass =
        height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (streamRow < rowsInPass) return kStart[pass] + streamRow * kStep[pass];
    streamRow -= rowsInPass;
  }
  return 0;
}

class GifReader {
 public:
  explicit GifReader(std::span<const uint8_t> file) : cursor(file) {}

  // Fills `image`, or says in `whyNot` why it cannot.
  bool Read() {
    if (!ReadScreen()) return false;
    for (;;) {
      uint8_t introducer = 0;
      if (!cursor.ReadByte(introducer)) return Fail("the file ends before its first image");
      if (introducer == kImageSeparator) return ReadImage();
      if (introducer == kTrailer) return Fail("the file holds no image");
      if (introducer != kExtensionIntroducer) return Fail("unknown block " + std::to_string(introducer));
      if (!ReadExtension()) return Fail("an extension block is cut short");
    }
  }

  std::unique_ptr<DecodedImage> image;
  std::string whyNot;

 private:
  bool Fail(std::string reason) {
    whyNot = "GIF: " + std::move(reason);
    return false;
  }

  bool ReadScreen() {
    std::span<const uint8_t> signature;
    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    uint8_t flags = 0;
    if (!cursor.Take(6, signature)) return Fail("the file is shorter than its signature");
    const std::string_view text(reinterpret_cast<const char*>(signature.data()), 5);
    if (text != "GIF87" && text != "GIF89") return Fail("no GIF87 or GIF89 signature");
    // The screen size, background colour and aspect ratio do not matter for a still picture.
    if (!cursor.ReadUint16(screenWidth) || !cursor.ReadUint16(screenHeight) || !cursor.ReadByte(flags) ||
        !cursor.Skip(2)) {
      return Fail("the screen descriptor is cut short");
    }
    if ((flags & kColourTableFlag) != 0 && !ReadColourTable(cursor, flags, globalColours)) {
      return Fail("the global colour table is cut short");
    }
    return true;
  }

  bool ReadExtension() {
    uint8_t label = 0;
    std::vector<uint8_t> data;
    if (!cursor.ReadByte(label) || !ReadSubBlocks(cursor, data)) return false;
    // Graphic control: flags, delay (2 bytes), transparent index. Comments, application blocks and
    // anything else carry nothing a still picture needs.
    if (label == kGraphicControlLabel && data.size() >= 4 && (data[0] & kTransparencyFlag) != 0) {
      transparentIndex = data[3];
    }
    return true;
  }

  bool ReadImage() {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t flags = 0;
    uint8_t minimumCodeSize = 0;
    // The image's position on the screen is ignored: the picture is the image alone.
    if (!cursor.Skip(4) || !cursor.ReadUint16(width) || !cursor.ReadUint16(height) ||
        !cursor.ReadByte(flags)) {
      return Fail("the image descriptor is cut short");
    }
    if (!IsAcceptedImageSize(width, height)) {
      return Fail("unsupported image size " + std::to_string(width) + "x" + std::to_string(height));
    }
    ColourTable localColours = BlackColourTable();
    const bool hasLocalColours = (flags & kColourTableFlag) != 0;
    if (hasLocalColours && !ReadColourTable(cursor, flags, localColours)) {
      return Fail("the local colour table is cut short");
    }
    std::vector<uint8_t> data;
    if (!cursor.ReadByte(minimumCodeSize) || !ReadSubBlocks(cursor, data)) {
      return Fail("the image data is cut short");
    }
    // Literal codes are palette indices (at most 8 bits); the format asks for at least 2 bits even for
    // two-colour pictures.
    if (minimumCodeSize < 2 || minimumCodeSize > 8) {
      return Fail("unsupported LZW code size " + std::to_string(minimumCodeSize));
    }
    const size_t pixelCount = size_t{width} * height;
    std::vector<uint8_t> indices;
    LzwDecoder lzw(minimumCodeSize);
    std::string reason;
    if (!lzw.Decode(data, pixelCount, indices, reason)) return Fail(std::move(reason));
    Colour(indices, width, height, (flags & kInterlaceFlag) != 0,
           hasLocalColours ? localColours : globalColours);
    return true;
  }

  void Colour(const std::vector<uint8_t>& indices, int32_t width, int32_t height, bool interlaced,
              const ColourTable& colours) {
    image = std::make_unique<DecodedImage>();
    image->width = width;
    image->height = height;
    image->pixels.resize(indices.size());
    for (int32_t streamRow = 0; streamRow < height; ++streamRow) {
      const int32_t row = interlaced ? InterlacedRow(streamRow, height) : streamRow;
      const uint8_t* in = indices.data() + static_cast<size_t>(streamRow) * static_cast<size_t>(width);
      uint32_t* out = image->pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
      for (int32_t x = 0; x < width; ++x) out[x] = in[x] == transparentIndex ? 0 : colours[in[x]];
    }
  }

  detail::ByteCursor cursor;
  ColourTable globalColours = BlackColourTable();
  // -1 while no graphic control extension has named one.
  int transparentIndex = -1;
};

}  // namespace

std::unique_ptr<DecodedImage> DecodeGif(std::span<const uint8_t> file, std::string& whyNot) {
  GifReader reader(file);
  if (!reader.Read()) {
    whyNot = std::move(reader.whyNot);
    return nullptr;
  }
  return std::move(reader.image);
}

}  // namespace Quor
