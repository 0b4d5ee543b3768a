#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageTransform.h"
#include "framework/graphics/Matrix3.h"

namespace Quor {

class Font;

// The drawing state a context carries; copies are cheap.
class GraphicsState {
 public:
  Image* destImage = nullptr;
  float transX = 0;
  float transY = 0;
  float scaleX = 1;
  float scaleY = 1;
  float scaleOriginX = 0;
  float scaleOriginY = 0;
  // Absolute destination pixels that may change.
  Rect clipRect;
  Color colour = Color::Black();
  Font* font = nullptr;
  int32_t drawMode = kDrawModeNormal;
  bool colourizeImages = false;
  bool fastStretch = false;
  bool colourCodes = true;
  bool linearBlend = false;
  bool is3D = false;
};

// Draws into one destination image with a translation, a clip rectangle and a colour. Coordinates
// are relative to the translation; everything drawn is clipped. The pixel work is the destination
// image's: the context only places and clips.
class Graphics : public GraphicsState {
 public:
  static constexpr int kDrawModeNormal = Quor::kDrawModeNormal;
  static constexpr int kDrawModeAdditive = Quor::kDrawModeAdditive;

  // Without a destination the context draws into a shared empty image, which takes nothing.
  explicit Graphics(Image* destination = nullptr);
  // A copy takes the state, not the saved-state stack.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics& other);
  virtual ~Graphics() = default;

  std::unique_ptr<Graphics> CreateCopy() const { return std::make_unique<Graphics>(*this); }

  // --- State ---
  void SetFont(Font* newFont) { font = newFont; }
  Font* GetFont() const { return font; }
  void SetColour(const Color& newColour) { colour = newColour; }
  const Color& GetColour() const { return colour; }
  void SetDrawMode(int mode) { drawMode = mode; }
  int GetDrawMode() const { return drawMode; }
  void SetColourizeImages(bool flag) { colourizeImages = flag; }
  bool GetColourizeImages() const { return colourizeImages; }
  void SetFastStretch(bool flag) { fastStretch = flag; }
  void SetLinearBlend(bool flag) { linearBlend = flag; }

  void Translate(int dx, int dy) { Translate(static_cast<float>(dx), static_cast<float>(dy)); }
  void Translate(float dx, float dy);
  void SetScale(float sx, float sy, float originX, float originY);
  // The clip becomes the translated rectangle, limited to the destination; the old clip is replaced.
  void SetClipRect(int x, int y, int w, int h);
  void SetClipRect(const Rect& rect) { SetClipRect(rect.x, rect.y, rect.width, rect.height); }
  // Narrows the current clip to the translated rectangle.
  void ClipRect(int x, int y, int w, int h);
  void ClipRect(const Rect& rect) { ClipRect(rect.x, rect.y, rect.width, rect.height); }

  void PushState();
  // Restores the last saved state; nothing when none is saved.
  void PopState();

  // --- Shapes ---
  void FillRect(int x, int y, int w, int h);
  void FillRect(const Rect& rect) { FillRect(rect.x, rect.y, rect.width, rect.height); }
  // An outline covering w + 1 by h + 1 pixels.
  void DrawRect(int x, int y, int w, int h);
  void DrawRect(const Rect& rect) { DrawRect(rect.x, rect.y, rect.width, rect.height); }
  // Both endpoints are drawn.
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawLineSmooth(float x1, float y1, float x2, float y2);
  // Fills the polygon by the even-odd rule; a pixel is inside when its centre is.
  void FillPolygon(std::span<const Point> points);

  // --- Images ---
  void DrawImage(Image* image, int x, int y);
  // Draws nothing unless srcRect lies inside the image.
  void DrawImage(Image* image, int x, int y, const Rect& srcRect);
  void DrawImageF(Image* image, float x, float y);
  void DrawImageF(Image* image, float x, float y, const Rect& srcRect);
  void DrawImageMirrored(Image* image, int x, int y);
  void DrawImageMirrored(Image* image, int x, int y, const Rect& srcRect);
  void DrawImageStretched(Image* image, int x, int y, int w, int h);
  void DrawImageStretched(Image* image, const Rect& destRect, const Rect& srcRect);
  void DrawImageStretchedMirrored(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror);
  // Turns the image by angle radians about (x + centreX, y + centreY), (x, y) being where its
  // top-left would be unturned. A positive angle turns counter-clockwise on screen.
  void DrawImageRotated(Image* image, int x, int y, double angle, float centreX, float centreY);
  void DrawImageRotated(Image* image, int x, int y, double angle, float centreX, float centreY,
                        const Rect& srcRect);
  void DrawImageRotatedF(Image* image, float x, float y, double angle, float centreX, float centreY);
  void DrawImageRotatedF(Image* image, float x, float y, double angle, float centreX, float centreY,
                         const Rect& srcRect);
  // The matrix is applied to srcRect about its centre, which then lands on (x, y).
  void DrawImageMatrix(Image* image, const Matrix3& matrix, float x, float y);
  void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y);
  // The whole image placed about its centre by the transform; positions are truncated.
  void DrawImageTransformed(Image* image, const ImageTransform& transform, float x, float y);
  // The same with sub-pixel positions.
  void DrawImageTransformedF(Image* image, const ImageTransform& transform, float x, float y);
  void DrawTexturedTriangle(Image* image, const TriVertex& a, const TriVertex& b, const TriVertex& c);
  void DrawTexturedTriangles(Image* image, std::span<const Triangle> triangles);
  // Nine-patch: the corners of the image drawn as they are, edges and centre repeated to fill.
  void DrawImageBox(Image* image, const Rect& destRect);
  void DrawImageBox(const Rect& destRect, const Rect& srcRect, Image* image);

  // --- Text (in the context's font and colour; nothing without a font) ---
  // Justification: -1 left, 0 centred in the width, 1 right-aligned in the width.
  static constexpr int kJustifyLeft = -1;
  static constexpr int kJustifyCentre = 0;
  static constexpr int kJustifyRight = 1;

  // y is the baseline.
  void DrawString(std::u16string_view text, int x, int y);
  void DrawStringF(std::u16string_view text, float x, float y);
  // Draws text[offset, offset + length) (length -1: to the end) with colour codes, when colourCodes is
  // set: "^^" is one caret, "^RRGGBB^" switches to that colour (keeping the alpha) and "^oldclr^" back to
  // colourCodeColour (default: the context's colour); a code cut short by the end of the text ends it.
  // Returns the width written, which with draw false is only measured.
  int WriteString(std::u16string_view text, int x, int y, int width = -1, int justification = kJustifyLeft,
                  bool draw = true, int offset = 0, int length = -1,
                  std::optional<Color> colourCodeColour = std::nullopt);
  // Word-wraps the text into rect's width: lines break at the last blank that fits, inside a word too
  // long for a line, and at "\n". The first baseline lies the font's ascent less its ascent margin
  // below rect's top; lineSpacing -1 is the font's. Returns the height from rect's top to the last
  // line's descent; outMaxWidth, when given, receives the widest line.
  int WriteWrappedText(const Rect& rect, std::u16string_view text, int lineSpacing = -1,
                       int justification = kJustifyLeft, int* outMaxWidth = nullptr);
  // Word-wraps with y the first line's baseline.
  int DrawStringWrapped(std::u16string_view text, int x, int y, int width, int lineSpacing = -1,
                        int justification = kJustifyLeft, int* outMaxWidth = nullptr);
  // The height WriteWrappedText would return, without drawing.
  static int GetWrappedHeight(Font* font, int width, std::u16string_view text, int lineSpacing = -1);

 private:
  Rect DestinationBounds() const;
  // The rectangle moved by the translation, truncated to whole pixels.
  Rect Translated(int x, int y, int w, int h) const;
  // colour when images are colourised, otherwise opaque white (no tint).
  Color ImageTint() const;
  bool IsScaled() const { return scaleX != 1 || scaleY != 1; }
  // Checks an image and its source rectangle and marks the image drawn; false: draw nothing.
  bool AcceptSource(Image* image, const Rect& srcRect) const;
  // One-to-one copy to an absolute position, clipped.
  void BlitClipped(Image& image, int destX, int destY, const Rect& srcRect, bool mirror);
  void StretchAbsolute(Image& image, const Rect& destRect, const Rect& srcRect, bool mirror);
  void DrawTransformed(Image* image, const ImageTransform& transform, float x, float y, bool subPixel);
  // The whole image mirrored, or stretched, at a position relative to the translation kept as a float.
  void DrawImageMirroredF(Image& image, float x, float y);
  void DrawImageStretchedF(Image& image, const RectF& destRect);
  // One line of colour-coded text, justified in `width`; `running` is the colour in force, carried
  // from line to line, and `oldColour` the colour "^oldclr^" returns to.
  int WriteLine(std::u16string_view line, int x, int y, int width, int justification, bool draw,
                Color& running, const Color& oldColour);
  int WritePieces(std::u16string_view line, int x, int y, bool draw, Color& running, const Color& oldColour);

  std::vector<GraphicsState> savedStates;
};

}  // namespace Quor
