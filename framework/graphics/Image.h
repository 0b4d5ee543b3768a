#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/Matrix3.h"

namespace Quor {

class MemoryImage;

// A corner of a textured triangle: position, texture position (0..1 across the whole image) and a
// colour the texels are multiplied by.
struct TriVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  Color colour = Color::White();
};
using Triangle = std::array<TriVertex, 3>;

// One horizontal run of pixels.
struct Span {
  int32_t y = 0;
  int32_t x = 0;
  int32_t width = 0;
};

// Frame timing of an image that holds an animation strip in its cels.
struct AnimInfo {
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kForward = 1;
  static constexpr int32_t kPingPong = 2;

  // Sets the number of frames; a ping-pong strip plays its cels forth and back (0..n-1..1).
  // Delays of 0 or less leave the first and last frame at frameDelay.
  void SetFrameCount(int32_t count, int32_t beginDelay = 0, int32_t endDelay = 0);
  // The cel shown for a frame number (0 <= frame < frameCount).
  int32_t CelForFrame(int32_t frame) const;

  int32_t animType = kNone;
  int32_t frameDelay = 1;
  int32_t frameCount = 1;
  std::vector<int32_t> perFrameDelay;
  std::vector<int32_t> frameMap;
  int32_t totalTime = 1;
};

// Draw modes shared by the context and the images.
inline constexpr int kDrawModeNormal = 0;
inline constexpr int kDrawModeAdditive = 1;

// The abstract drawable: size, name, cel grid and the pixel operations a Graphics context calls.
// Coordinates handed to these operations are absolute destination pixels; the context has already
// translated them and, for the operations without a clip argument, clipped them.
class Image {
 public:
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  int32_t GetWidth() const { return width; }
  int32_t GetHeight() const { return height; }
  Rect GetBounds() const { return Rect{0, 0, width, height}; }

  int32_t GetCelCount() const { return celRows * celColumns; }
  int32_t GetCelWidth() const { return celColumns > 0 ? width / celColumns : width; }
  int32_t GetCelHeight() const { return celRows > 0 ? height / celRows : height; }
  // Cels are numbered row by row.
  Rect GetCelRect(int32_t cel) const;
  Rect GetCelRect(int32_t column, int32_t row) const;

  // False when the destination cannot fill polygons.
  virtual bool FillPolygon(std::span<const Point> points, const Rect& clip, const Color& colour,
                           int drawMode);
  virtual void FillRect(const Rect& rect, const Color& colour, int drawMode) = 0;
  // Outline covering rect.width + 1 by rect.height + 1 pixels, each pixel drawn once.
  virtual void DrawRect(const Rect& rect, const Color& colour, int drawMode);
  virtual void ClearRect(const Rect& rect);
  virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& colour, int drawMode);
  // Anti-aliased; the line's soft edge may reach past the line, so it takes the clip.
  virtual void DrawLineSmooth(double x1, double y1, double x2, double y2, const Rect& clip,
                              const Color& colour, int drawMode);
  virtual void FillSpans(std::span<const Span> spans, const Color& colour, int drawMode);
  // coverage holds one byte (0..255) per pixel of the spans, in order.
  virtual void FillSpansWithCoverage(std::span<const Span> spans, std::span<const uint8_t> coverage,
                                     const Color& colour, int drawMode);
  virtual void Blit(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                    int drawMode);
  virtual void BlitF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                     const Color& tint, int drawMode);
  // Turns the source about (x + centreX, y + centreY); see Matrix3::Rotation for the direction.
  virtual void BlitRotated(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                           const Color& tint, int drawMode, double angle, float centreX, float centreY);
  virtual void StretchBlit(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                           const Color& tint, int drawMode, bool fastStretch);
  // Places the centre of srcRect at (x, y) after transforming it by the matrix.
  virtual void BlitMatrix(Image& source, float x, float y, const Matrix3& matrix, const Rect& clip,
                          const Color& tint, int drawMode, const Rect& srcRect, bool linearBlend);
  // Vertex positions are moved by (tx, ty); a pixel is covered when its integer position is inside.
  virtual void BlitTexturedTriangles(Image& source, std::span<const Triangle> triangles, const Rect& clip,
                                     const Color& tint, int drawMode, float tx, float ty, bool linearBlend);
  virtual void BlitMirrored(Image& source, int32_t x, int32_t y, const Rect& srcRect, const Color& tint,
                            int drawMode);
  virtual void StretchBlitMirrored(Image& source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                   const Color& tint, int drawMode, bool fastStretch);
  // BlitMirrored and StretchBlit at positions between pixels, for a device that can place images there.
  // Software pixels cannot: by default the image lands on the pixels the position falls in, as BlitF.
  virtual void BlitMirroredF(Image& source, float x, float y, const Rect& srcRect, const Rect& clip,
                             const Color& tint, int drawMode);
  virtual void StretchBlitF(Image& source, const RectF& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& tint, int drawMode, bool fastStretch);

  // The software pixels behind this image, when it has them.
  virtual MemoryImage* AsMemoryImage() { return nullptr; }
  // True when drawing goes to a 3D device instead of software pixels.
  virtual bool Is3D() const { return false; }

  bool wasDrawn = false;
  std::string filePath;
  int32_t width = 0;
  int32_t height = 0;
  int32_t celRows = 1;
  int32_t celColumns = 1;
  std::unique_ptr<AnimInfo> animInfo;
};

}  // namespace Quor
