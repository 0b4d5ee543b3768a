/*
 * Keeps an image's pixels in one of three stores: ARGB words followed by a guard word, a palette
 * of at most 256 colours with one index byte per pixel, or a premultiplied copy in a display's
 * native channel layout. GetBits rebuilds the ARGB words from whichever store exists. BitsChanged
 * counts the change and drops the native copy and both run-length tables, which the getters
 * rebuild on request. CommitBits rescans once per change for the transparency flags unless
 * SetImageMode fixed them, and Recommit repeats earlier palettising and purging.
 */
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/detail/SourcePixels.h"

namespace Quor {

namespace {

size_t PixelCount(int32_t w, int32_t h) { return static_cast<size_t>(w) * static_cast<size_t>(h); }

// Alpha classes of the run-length tables.
uint8_t AlphaClass(uint32_t pixel) {
  // Class 0 is fully transparent, 1 fully opaque, 2 partly transparent.
  const uint32_t alpha = pixel >> 24;
  return alpha == 0 ? 0 : (alpha == 255 ? 1 : 2);
}

uint8_t AdditiveClass(uint32_t pixel, bool partialAlpha) {
  // A pixel adds nothing when its colour is black or, for images with partial alpha, when its
  // alpha is zero.
  const bool nothing = (pixel & 0xFFFFFF) == 0 || (partialAlpha && (pixel >> 24) == 0);
  return nothing ? 0 : 1;
}

// Fills table with, per pixel, the length of the run of equal classes from there to the row's end.
template <class Classify>
void BuildRunLengths(const detail::SourcePixels& pixels, int32_t w, int32_t h, Classify classify,
                     std::vector<uint8_t>& table) {
  // Entries start at 1, which each row's last pixel keeps, and rows are scanned right to left:
  // classes 0,0,0,1 give 3,2,1,1. Runs stop at 255 to fit a byte; w must be above 0 since row[w -
  // 1] is read.
  table.assign(PixelCount(w, h), 1);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = pixels.Row(0, y, w);
    uint8_t* lengths = table.data() + PixelCount(w, y);
    uint8_t nextClass = classify(row[w - 1]);
    for (int32_t x = w - 2; x >= 0; --x) {
      const uint8_t pixelClass = classify(row[x]);
      if (pixelClass == nextClass) lengths[x] = static_cast<uint8_t>(std::min(lengths[x + 1] + 1, 255));
      nextClass = pixelClass;
    }
  }
}

// One channel of a native format: its mask, the mask's lowest bit and its bit count. Place keeps
// the top bits of an 8-bit value and Extract shifts them back up: with mask 0xF800, Place(200)
// stores 25 at bit 11 and Extract returns 25 << 3 = 200.
struct ChannelField {
  explicit ChannelField(uint32_t channelMask)
      : mask(channelMask),
        shift(channelMask ? std::countr_zero(channelMask) : 0),
        bits(std::popcount(channelMask)) {}
  uint32_t Place(uint32_t value8) const { return bits == 0 ? 0 : ((value8 >> (8 - bits)) << shift) & mask; }
  uint32_t Extract(uint32_t word) const { return bits == 0 ? 0 : ((word & mask) >> shift) << (8 - bits); }
  uint32_t mask;
  int shift;
  int bits;
};

}  // namespace

// Made without a registry, so this image is never registered.
MemoryImage::MemoryImage(int32_t imageWidth, int32_t imageHeight) { Create(imageWidth, imageHeight); }

MemoryImage::MemoryImage(ImageRegistry* imageRegistry) : registry(imageRegistry) {
  if (registry != nullptr) registry->Add(this);
}

MemoryImage::MemoryImage(int32_t imageWidth, int32_t imageHeight, ImageRegistry* imageRegistry)
    : MemoryImage(imageRegistry) {
  Create(imageWidth, imageHeight);
}

MemoryImage::~MemoryImage() {
  if (registry != nullptr) registry->Remove(this);
}

// In order of preference the palette is expanded and released, the native copy unpacked, or zeroed
// pixels made; the extra final word holds the guard.
uint32_t* MemoryImage::GetBits() {
  if (!bits.empty()) return bits.data();
  const size_t count = PixelCount(width, height);
  if (!palette.empty()) {
    bits.resize(count + 1);
    for (size_t i = 0; i < count; ++i) bits[i] = palette[colourIndices[i]];
    palette = {};
    colourIndices = {};
  } else if (!nativeData.empty()) {
    BitsFromNativeData();
  } else {
    bits.assign(count + 1, 0);
  }
  bits.back() = kGuardWord;
  return bits.data();
}

// Reads without creating the ARGB words, so it works on a const image; positions outside the image
// read as 0.
uint32_t MemoryImage::GetPixel(int32_t px, int32_t py) const {
  if (px < 0 || py < 0 || px >= width || py >= height) return 0;
  const size_t offset = PixelCount(width, py) + static_cast<size_t>(px);
  if (!bits.empty()) return bits[offset];
  if (!palette.empty()) return palette[colourIndices[offset]];
  return 0;
}

void MemoryImage::Create(int32_t imageWidth, int32_t imageHeight) {
  // Negative sizes become 0; both flags stay true until CommitBits scans the pixels.
  width = std::max(imageWidth, 0);
  height = std::max(imageHeight, 0);
  // The pixels are zeroed right away rather than on the next GetBits, so that readers holding a
  // const image see them too.
  bits.assign(PixelCount(width, height) + 1, 0);
  bits.back() = kGuardWord;
  palette = {};
  colourIndices = {};
  purged = false;
  hasTransparency = true;
  hasPartialAlpha = true;
  BitsChanged();
}

void MemoryImage::SetBits(std::span<const uint32_t> pixels, int32_t pixelWidth, int32_t pixelHeight,
                          bool commit) {
  const int32_t newWidth = std::max(pixelWidth, 0);
  const int32_t newHeight = std::max(pixelHeight, 0);
  const size_t count = PixelCount(newWidth, newHeight);
  width = newWidth;
  height = newHeight;
  palette = {};
  colourIndices = {};
  purged = false;
  bits.resize(count + 1);
  // A short buffer is bad input: the missing pixels stay transparent.
  const size_t copied = std::min(count, pixels.size());
  std::copy_n(pixels.begin(), copied, bits.begin());
  std::fill(bits.begin() + static_cast<std::ptrdiff_t>(copied), bits.end(), 0);
  bits.back() = kGuardWord;
  BitsChanged();
  // With commit, the new pixels are scanned for the transparency flags at once.
  if (commit) CommitBits();
}

void MemoryImage::Clear() {
  uint32_t* pixels = GetBits();
  std::fill_n(pixels, PixelCount(width, height), 0);
  BitsChanged();
}

void MemoryImage::BitsChanged() {
  ++changeCount;
  bitsChanged = true;
  DropDerivedData();
}

void MemoryImage::DropDerivedData() {
  if (!nativeData.empty()) nativeData = {};
  if (!runLengths.empty()) runLengths = {};
  if (!additiveRunLengths.empty()) additiveRunLengths = {};
}

void MemoryImage::CommitBits() {
  if (!bitsChanged) return;
  bitsChanged = false;
  // With forced flags the change still counts as handled and nothing is scanned.
  if (forcedMode) return;
  std::span<const uint32_t> scanned;
  if (!bits.empty()) {
    scanned = std::span<const uint32_t>(bits.data(), PixelCount(width, height));
  } else if (!palette.empty()) {
    // Each palette entry came from some pixel, so scanning the palette gives the same flags as
    // scanning the pixels.
    scanned = palette;
  } else {
    hasTransparency = true;
    return;
  }
  bool transparent = false;
  bool partial = false;
  for (const uint32_t pixel : scanned) {
    const uint32_t alpha = pixel >> 24;
    transparent |= alpha == 0;
    // alpha - 1u is below 254 only for 1..254: alpha 0 wraps to 4294967295 and alpha 255 gives
    // 254.
    partial |= alpha - 1u < 254u;
  }
  hasTransparency = transparent;
  hasPartialAlpha = partial;
}

void MemoryImage::SetImageMode(bool transparency, bool partialAlpha) {
  hasTransparency = transparency;
  hasPartialAlpha = partialAlpha;
  forcedMode = true;
  // The additive classes depend on the partial-alpha flag.
  if (!additiveRunLengths.empty()) additiveRunLengths = {};
}

bool MemoryImage::Palettise() {
  CommitBits();
  // The flags are committed first from the ARGB words, which a successful palettising then
  // releases.
  if (!palette.empty()) return true;
  const size_t count = PixelCount(width, height);
  if (count == 0) return false;
  const uint32_t* pixels = GetBits();
  std::unordered_map<uint32_t, uint8_t> indexOf;
  std::vector<uint32_t> colours;
  std::vector<uint8_t> indices(count);
  for (size_t i = 0; i < count; ++i) {
    const auto [entry, added] = indexOf.try_emplace(pixels[i], static_cast<uint8_t>(colours.size()));
    if (added) {
      // A 257th colour abandons the attempt: keepPalettised is cleared and the ARGB words stay as
      // they were.
      if (colours.size() == 256) {
        keepPalettised = false;
        return false;
      }
      colours.push_back(pixels[i]);
    }
    indices[i] = entry->second;
  }
  palette = std::move(colours);
  colourIndices = std::move(indices);
  bits = {};
  keepPalettised = true;
  return true;
}

// A write past the last pixel would overwrite the guard word; with no ARGB words there is nothing
// to check.
bool MemoryImage::GuardIntact() const { return bits.empty() || bits.back() == kGuardWord; }

void MemoryImage::PrepareAsSource() {
  CommitBits();
  if (!HasPixelData()) GetBits();
}

std::span<const uint32_t> MemoryImage::GetNativeData(const NativePixelFormat& format) {
  PrepareAsSource();
  // Only one native format is cached; asking for another rebuilds the copy.
  if (nativeData.empty() || !(nativeFormat == format)) BuildNativeData(format);
  return nativeData;
}

void MemoryImage::BuildNativeData(const NativePixelFormat& format) {
  nativeFormat = format;
  const ChannelField red(format.redMask), green(format.greenMask), blue(format.blueMask),
      alpha(format.alphaMask);
  const detail::SourcePixels pixels(*this);
  nativeData.resize(PixelCount(width, height));
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* row = pixels.Row(0, y, width);
    uint32_t* out = nativeData.data() + PixelCount(width, y);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = row[x];
      const uint32_t a = pixel >> 24;
      // Colour channels are premultiplied by alpha: red 200 at alpha 128 stores 200 * 128 / 255 =
      // 100.
      out[x] = red.Place(((pixel >> 16) & 0xFF) * a / 255) | green.Place(((pixel >> 8) & 0xFF) * a / 255) |
               blue.Place((pixel & 0xFF) * a / 255) | alpha.Place(a);
    }
  }
}

void MemoryImage::BitsFromNativeData() {
  const ChannelField red(nativeFormat.redMask), green(nativeFormat.greenMask), blue(nativeFormat.blueMask),
      alpha(nativeFormat.alphaMask);
  const size_t count = PixelCount(width, height);
  bits.resize(count + 1);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t word = nativeData[i];
    // A format without alpha reads as opaque; dividing by a + 1 and capping at 255 undoes the
    // premultiplying, so stored red 100 at alpha 128 gives 25600 / 129 = 198.
    const uint32_t a = alpha.bits == 0 ? 255 : alpha.Extract(word);
    auto unpremultiply = [a](uint32_t channel) { return std::min<uint32_t>(channel * 256 / (a + 1), 255); };
    bits[i] = (a << 24) | (unpremultiply(red.Extract(word)) << 16) |
              (unpremultiply(green.Extract(word)) << 8) | unpremultiply(blue.Extract(word));
  }
}

std::span<const uint8_t> MemoryImage::GetRunLengths() {
  PrepareAsSource();
  // Tables are built on first request and dropped by BitsChanged; an empty image gets an empty
  // table.
  if (runLengths.empty() && width > 0 && height > 0) {
    BuildRunLengths(detail::SourcePixels(*this), width, height, AlphaClass, runLengths);
  }
  return runLengths;
}

std::span<const uint8_t> MemoryImage::GetAdditiveRunLengths() {
  PrepareAsSource();
  if (additiveRunLengths.empty() && width > 0 && height > 0) {
    // The partial-alpha flag is baked into the classes, which is why SetImageMode drops this
    // table.
    const bool partial = hasPartialAlpha;
    BuildRunLengths(
        detail::SourcePixels(*this), width, height,
        [partial](uint32_t pixel) { return AdditiveClass(pixel, partial); }, additiveRunLengths);
  }
  return additiveRunLengths;
}

void MemoryImage::PurgeBits() {
  purged = true;
  // Without a device copy the native copy is what the display draws from, so it must exist first.
  GetNativeData(nativeFormat);
  bits = {};
  palette = {};
  colourIndices = {};
}

void MemoryImage::DropSoftwareCaches() {
  // The ARGB words are made first, so an image held only as its native copy keeps its pixels when
  // that copy is dropped.
  GetBits();
  DropDerivedData();
}

void MemoryImage::DropNativeData() { DropSoftwareCaches(); }

void MemoryImage::DropAllCaches() {
  DropSoftwareCaches();
  DropDeviceData();
}

void MemoryImage::Recommit() {
  // Palettising and purging are redone only where they were asked for earlier.
  if (keepPalettised) Palettise();
  if (purged) PurgeBits();
}

}  // namespace Quor
