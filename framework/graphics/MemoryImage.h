#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/graphics/Image.h"

namespace Quor {

class ImageRegistry;

// Written after the last pixel so overruns can be detected.
inline constexpr uint32_t kGuardWord = 0x4BEEFADE;

// Channel masks of a display's pixel layout, for the premultiplied copy a display draws from.
// Every mask is one contiguous run of at most eight bits; a zero alpha mask means no alpha.
struct NativePixelFormat {
  uint32_t redMask = 0x00FF0000;
  uint32_t greenMask = 0x0000FF00;
  uint32_t blueMask = 0x000000FF;
  uint32_t alphaMask = 0xFF000000;

  friend bool operator==(const NativePixelFormat&, const NativePixelFormat&) = default;
};

// A software image: 32-bit ARGB pixels with straight alpha, row by row, top row first, or the same
// held as a palette of at most 256 colours with one index byte per pixel. The caches derived from the
// pixels (alpha classification, run-length tables, native copy) are built on demand and dropped by
// BitsChanged.
class MemoryImage : public Image {
 public:
  MemoryImage() = default;
  MemoryImage(int32_t imageWidth, int32_t imageHeight);
  // Registers with the registry (when not null) until destroyed.
  explicit MemoryImage(ImageRegistry* registry);
  MemoryImage(int32_t imageWidth, int32_t imageHeight, ImageRegistry* registry);
  ~MemoryImage() override;

  MemoryImage* AsMemoryImage() override { return this; }

  // --- Pixel storage ---
  // The pixels, created when missing: expanded from the palette (which is then dropped), rebuilt
  // from the native copy, or zeroed.
  uint32_t* GetBits();
  // The pixels if the image currently holds them as 32-bit words, else null.
  const uint32_t* GetBits() const { return bits.empty() ? nullptr : bits.data(); }
  // Reads one pixel in whatever form the image holds; 0 outside the image.
  uint32_t GetPixel(int32_t px, int32_t py) const;
  // Replaces the pixels by width x height transparent black ones; until the next commit the image
  // reports both transparency and partial alpha.
  void Create(int32_t imageWidth, int32_t imageHeight);
  // Copies pixelWidth x pixelHeight words from pixels.
  void SetBits(std::span<const uint32_t> pixels, int32_t pixelWidth, int32_t pixelHeight, bool commit = true);
  void Clear();
  // Call after writing to the pixels directly: counts the change and drops derived data.
  void BitsChanged();
  // Classifies the alpha channel after a change (unless the mode was forced).
  void CommitBits();
  // Fixes the alpha classification instead of computing it from the pixels.
  void SetImageMode(bool transparency, bool partialAlpha);
  void SetVolatile(bool flag) { isVolatile = flag; }
  // Switches to palette form when the image has at most 256 distinct colours.
  bool Palettise();
  bool IsPalettised() const { return !palette.empty(); }
  std::span<const uint32_t> GetPalette() const { return palette; }
  std::span<const uint8_t> GetColourIndices() const { return colourIndices; }
  // Makes sure the image can be read as a drawing source: committed, with pixels or a palette.
  void PrepareAsSource();
  // True when the words after the last pixel still hold the guard value (or there are no words).
  bool GuardIntact() const;

  // --- Caches ---
  // Premultiplied pixels in the given layout, built once per layout.
  std::span<const uint32_t> GetNativeData(const NativePixelFormat& format);
  // Per pixel, the length (at most 255) of the run of pixels to the row's end sharing its alpha
  // class: alpha 0, alpha 255, or anything between.
  std::span<const uint8_t> GetRunLengths();
  // The same for additive drawing, whose classes are "adds nothing" and "adds something".
  std::span<const uint8_t> GetAdditiveRunLengths();
  void PurgeBits();
  void DropSoftwareCaches();
  // There is no 3D device in this port, so there is no device copy to release.
  void DropDeviceData() {}
  void DropAllCaches();
  void DropNativeData();
  void Recommit();

  // Detaches from a registry that is going away.
  void ForgetRegistry() { registry = nullptr; }

  // --- Drawing into this image ---
  bool FillPolygon(std::span<const Point> points, const Rect& clip, const Color& colour,
                   int drawMode) override;
  void FillRect(const Rect& rect, const Color& colour, int drawMode) override;
  void ClearRect(const Rect& rect) override;
  void DrawLine(double x1, double y1, double x2, double y2, const Color& colour, int drawMode) override;
  void DrawLineSmooth(double x1, double y1, double x2, double y2, const Rect& clip, const Color& colour,
                      int drawMode) override;
  void FillSpansWithCoverage(std::span<const Span> spans, std::span<const uint8_t> coverage,
                             const Color& colour, int drawMode) override;
  void Blit(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
            int drawMode) override;
  void BlitF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip, const Color& tint,
             int drawMode) override;
  void BlitRotated(Image& source, float x, float y, const Rect& srcRect, const Rect& clip, const Color& tint,
                   int drawMode, double angle, float centreX, float centreY) override;
  void StretchBlit(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                   const Color& tint, int drawMode, bool fastStretch) override;
  void BlitMatrix(Image& source, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& tint,
                  int drawMode, const Rect& srcRect, bool linearBlend) override;
  void BlitTexturedTriangles(Image& source, std::span<const Triangle> triangles, const Rect& clip,
                             const Color& tint, int drawMode, float tx, float ty, bool linearBlend) override;

  // Drawing onto an opaque destination (the display's back buffer) ignores the destination's alpha.
  bool IsOpaqueDestination() const { return opaqueDestination; }

  int32_t changeCount = 0;
  // Hints for a display device; the game's image cache sets 8.
  uint32_t deviceFlags = 0;
  bool forcedMode = false;
  bool hasTransparency = false;
  bool hasPartialAlpha = false;
  bool isVolatile = false;
  bool purged = false;
  bool keepPalettised = false;
  bool bitsChanged = false;

 protected:
  void SetOpaqueDestination(bool flag) { opaqueDestination = flag; }
  // The software halves of the mirrored operations; a display-backed image exposes them.
  void BlitMirroredSoftware(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                            int drawMode);
  void StretchBlitSoftware(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                           const Color& tint, int drawMode, bool fastStretch, bool mirror);

 private:
  bool HasPixelData() const { return !bits.empty() || !palette.empty(); }
  void BuildNativeData(const NativePixelFormat& format);
  void BitsFromNativeData();
  void DropDerivedData();

  ImageRegistry* registry = nullptr;
  // width x height pixels and the guard word, or empty.
  std::vector<uint32_t> bits;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> colourIndices;
  std::vector<uint32_t> nativeData;
  NativePixelFormat nativeFormat;
  std::vector<uint8_t> runLengths;
  std::vector<uint8_t> additiveRunLengths;
  bool opaqueDestination = false;
};

}  // namespace Quor
