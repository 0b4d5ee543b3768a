/*
 * Draws onto one destination Image through a context whose state (translation, scale, clip
 * rectangle, colour, draw mode and image flags) comes from GraphicsState. Each call moves its
 * coordinates by the translation, drops invisible or invalid work early, and forwards the rest to
 * the destination's own fill, line, blit, stretch, rotate and triangle routines together with the
 * clip rectangle. PushState and PopState save and restore that state around temporary changes, as
 * DrawImageBox does with its clips. Every image draw first passes AcceptSource, which also marks
 * the source as drawn.
 */
#include "framework/graphics/Graphics.h"

#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/detail/BlitClip.h"

namespace Quor {

namespace {

// Where a context without a destination draws: an image of no pixels takes nothing.
Image* SharedEmptyImage() {
  // One function-local static serves every context made without a destination.
  static MemoryImage empty;
  return &empty;
}

// Liang-Barsky clipping of a line to the inclusive pixel range of a rectangle, so that an endpoint
// beyond the far edge lands on the last pixel inside. False when no part is inside.
bool ClipLine(const Rect& clip, double& x1, double& y1, double& x2, double& y2) {
  if (clip.IsEmpty()) return false;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double directions[4] = {-dx, dx, -dy, dy};
  // The far edges use width - 1 and height - 1 so an end beyond them lands on the last pixel: clip
  // {0,0,10,10} and a line from (5,5) to (20,5) give leave = 4/15 and an end at x = 9.
  const double distances[4] = {x1 - clip.x, (clip.x + clip.width - 1) - x1, y1 - clip.y,
                               (clip.y + clip.height - 1) - y1};
  double enter = 0;
  double leave = 1;
  for (int edge = 0; edge < 4; ++edge) {
    // A line parallel to this edge is wholly outside it or never crosses it.
    if (directions[edge] == 0) {
      if (distances[edge] < 0) return false;
      continue;
    }
    const double t = distances[edge] / directions[edge];
    // Negative directions enter through the edge and raise the start parameter; positive ones
    // leave and lower the end.
    if (directions[edge] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  // Entering after leaving means the line misses the rectangle.
  if (enter > leave) return false;
  // The end is moved before the start because both use the unclipped x1 and y1.
  x2 = x1 + leave * dx;
  y2 = y1 + leave * dy;
  x1 += enter * dx;
  y1 += enter * dy;
  return true;
}

}  // namespace

Graphics::Graphics(Image* destination) {
  // A null destination draws into the shared empty image, so destImage is never null.
  destImage = destination != nullptr ? destination : SharedEmptyImage();
  clipRect = DestinationBounds();
  is3D = destImage->Is3D();
}

// A copy takes the drawing state but starts with no saved states.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics& Graphics::operator=(const Graphics& other) {
  if (this != &other) {
    static_cast<GraphicsState&>(*this) = other;
    // The saved-state stack stays this context's own and is emptied, not copied.
    savedStates.clear();
  }
  return *this;
}

Rect Graphics::DestinationBounds() const { return destImage->GetBounds(); }

Rect Graphics::Translated(int x, int y, int w, int h) const {
  // Translation is added in float and truncated toward zero, so x = 3 with transX = -4.5 lands at
  // -1; width and height pass unchanged.
  return Rect{static_cast<int32_t>(static_cast<float>(x) + transX),
              static_cast<int32_t>(static_cast<float>(y) + transY), w, h};
}

// Images take the current colour only when colourizeImages is set; otherwise the tint is white.
Color Graphics::ImageTint() const { return colourizeImages ? colour : Color::White(); }

void Graphics::Translate(float dx, float dy) {
  transX += dx;
  transY += dy;
}

// Of the calls in this file, only the integer-position DrawImage reads the scale and its origin.
void Graphics::SetScale(float sx, float sy, float originX, float originY) {
  scaleX = sx;
  scaleY = sy;
  scaleOriginX = originX;
  scaleOriginY = originY;
}

void Graphics::SetClipRect(int x, int y, int w, int h) {
  // Replacing the clip can widen it again, but never beyond the destination.
  clipRect = Translated(x, y, w, h).Intersection(DestinationBounds());
}

void Graphics::ClipRect(int x, int y, int w, int h) {
  // Narrows the current clip; an empty result makes later draws do nothing.
  clipRect = Translated(x, y, w, h).Intersection(clipRect);
}

void Graphics::PushState() { savedStates.push_back(*this); }

void Graphics::PopState() {
  // Popping more than was pushed is ignored.
  if (savedStates.empty()) return;
  static_cast<GraphicsState&>(*this) = savedStates.back();
  savedStates.pop_back();
}

// --- Shapes ---

void Graphics::FillRect(int x, int y, int w, int h) {
  if (colour.alpha == 0) return;
  const Rect area = Translated(x, y, w, h).Intersection(clipRect);
  // Zero or negative sizes and rectangles wholly outside the clip stop here.
  if (area.IsEmpty()) return;
  destImage->FillRect(area, colour, drawMode);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
  // The outline covers columns x to x + w and rows y to y + h, one pixel wider and taller than w
  // by h.
  if (colour.alpha == 0 || w < 0 || h < 0) return;
  const Rect outline = Translated(x, y, w + 1, h + 1);
  // When the whole outline lies inside the clip the destination draws it in one call; otherwise it
  // is built from clipped strips.
  if (outline.Intersection(clipRect) == outline) {
    destImage->DrawRect(Translated(x, y, w, h), colour, drawMode);
    return;
  }
  // Strips that never overlap, so translucent outlines blend each pixel once.
  FillRect(x, y, w + 1, 1);
  // With h = 0 the bottom row would repeat the top one, and with w = 0 the right column would
  // repeat the left.
  if (h > 0) FillRect(x, y + h, w + 1, 1);
  // Side columns span only the rows between top and bottom: for h = 2 they are one pixel tall at y
  // + 1, and for h = 0 their height of -1 draws nothing.
  FillRect(x, y + 1, 1, h - 1);
  if (w > 0) FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // Endpoints go through the truncating translation, then are clipped in double precision.
  const Rect start = Translated(x1, y1, 0, 0);
  const Rect end = Translated(x2, y2, 0, 0);
  double fromX = start.x, fromY = start.y, toX = end.x, toY = end.y;
  if (colour.alpha == 0 || !ClipLine(clipRect, fromX, fromY, toX, toY)) return;
  destImage->DrawLine(fromX, fromY, toX, toY, colour, drawMode);
}

void Graphics::DrawLineSmooth(float x1, float y1, float x2, float y2) {
  // Unlike DrawLine, the smooth line keeps the fractional part of the translation.
  double fromX = x1 + transX, fromY = y1 + transY, toX = x2 + transX, toY = y2 + transY;
  if (colour.alpha == 0 || !ClipLine(clipRect, fromX, fromY, toX, toY)) return;
  destImage->DrawLineSmooth(fromX, fromY, toX, toY, clipRect, colour, drawMode);
}

void Graphics::FillPolygon(std::span<const Point> points) {
  if (colour.alpha == 0 || points.size() < 3) return;
  // The polygon moves by the truncated translation, like the other integer draws.
  const Rect offset = Translated(0, 0, 0, 0);
  // A per-thread buffer keeps its capacity between calls, and contexts on different threads do not
  // share it.
  thread_local std::vector<Point> translated;
  translated.clear();
  for (const Point& point : points) translated.push_back(Point{point.x + offset.x, point.y + offset.y});
  // Clipping the polygon is left to the destination, which receives clipRect.
  destImage->FillPolygon(translated, clipRect, colour, drawMode);
}

// --- Images ---

bool Graphics::AcceptSource(Image* image, const Rect& srcRect) const {
  // Rejects a null image, an empty source rectangle, or one reaching outside the image.
  if (image == nullptr || srcRect.IsEmpty() || srcRect.Intersection(image->GetBounds()) != srcRect)
    return false;
  // Marked even when the clip later hides every pixel.
  image->wasDrawn = true;
  return true;
}

void Graphics::BlitClipped(Image& image, int destX, int destY, const Rect& srcRect, bool mirror) {
  Rect visible = srcRect;
  // ClipCopy gets the image bounds, the clip, the mirror flag, the position and a copy of the
  // source rectangle; false means nothing is visible.
  if (!detail::ClipCopy(image.GetBounds(), clipRect, mirror, destX, destY, visible)) return;
  if (mirror) {
    destImage->BlitMirrored(image, destX, destY, visible, ImageTint(), drawMode);
  } else {
    destImage->Blit(image, destX, destY, visible, ImageTint(), drawMode);
  }
}

void Graphics::StretchAbsolute(Image& image, const Rect& destRect, const Rect& srcRect, bool mirror) {
  // destRect is already in destination coordinates; the destination clips it against clipRect.
  if (destRect.IsEmpty()) return;
  if (mirror) {
    destImage->StretchBlitMirrored(image, destRect, srcRect, clipRect, ImageTint(), drawMode, fastStretch);
  } else {
    destImage->StretchBlit(image, destRect, srcRect, clipRect, ImageTint(), drawMode, fastStretch);
  }
}

void Graphics::DrawImage(Image* image, int x, int y) {
  // Null is checked here because GetBounds needs the image.
  if (image != nullptr) DrawImage(image, x, y, image->GetBounds());
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect) {
  if (!AcceptSource(image, srcRect)) return;
  const Rect at = Translated(x, y, 0, 0);
  // Without scaling the image is copied pixel for pixel at the translated position.
  if (!IsScaled()) {
    BlitClipped(*image, at.x, at.y, srcRect, false);
    return;
  }
  // Scaling keeps scaleOrigin fixed and stretches the image about it.
  const Rect scaled{static_cast<int32_t>(std::floor((at.x - scaleOriginX) * scaleX) + scaleOriginX),
                    static_cast<int32_t>(std::floor((at.y - scaleOriginY) * scaleY) + scaleOriginY),
                    static_cast<int32_t>(std::ceil(srcRect.width * scaleX)),
                    static_cast<int32_t>(std::ceil(srcRect.height * scaleY))};
  // For at.x = 110, scaleOriginX = 100 and scaleX = 2 the left edge is floor(20) + 100 = 120 and a
  // 30-pixel width becomes 60; ceil rounds fractional sizes up.
  StretchAbsolute(*image, scaled, srcRect, false);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
  if (image != nullptr) DrawImageF(image, x, y, image->GetBounds());
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& srcRect) {
  if (!AcceptSource(image, srcRect)) return;
  // The position keeps its fractions and the scale is not applied.
  destImage->BlitF(*image, x + transX, y + transY, srcRect, clipRect, ImageTint(), drawMode);
}

void Graphics::DrawImageMirrored(Image* image, int x, int y) {
  if (image != nullptr) DrawImageMirrored(image, x, y, image->GetBounds());
}

void Graphics::DrawImageMirrored(Image* image, int x, int y, const Rect& srcRect) {
  if (!AcceptSource(image, srcRect)) return;
  const Rect at = Translated(x, y, 0, 0);
  // Mirrored drawing does not apply the scale.
  BlitClipped(*image, at.x, at.y, srcRect, true);
}

void Graphics::DrawImageStretched(Image* image, int x, int y, int w, int h) {
  if (image != nullptr) DrawImageStretched(image, Rect{x, y, w, h}, image->GetBounds());
}

void Graphics::DrawImageStretched(Image* image, const Rect& destRect, const Rect& srcRect) {
  DrawImageStretchedMirrored(image, destRect, srcRect, false);
}

void Graphics::DrawImageStretchedMirrored(Image* image, const Rect& destRect, const Rect& srcRect,
                                          bool mirror) {
  if (!AcceptSource(image, srcRect)) return;
  // Only the position is translated; the size stays as given.
  StretchAbsolute(*image, Translated(destRect.x, destRect.y, destRect.width, destRect.height), srcRect,
                  mirror);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, float centreX, float centreY) {
  if (image != nullptr) DrawImageRotated(image, x, y, angle, centreX, centreY, image->GetBounds());
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, float centreX, float centreY,
                                const Rect& srcRect) {
  if (!AcceptSource(image, srcRect)) return;
  const Rect at = Translated(x, y, 0, 0);
  // The integer position is translated with truncation; centreX and centreY pass through
  // untranslated.
  destImage->BlitRotated(*image, static_cast<float>(at.x), static_cast<float>(at.y), srcRect, clipRect,
                         ImageTint(), drawMode, angle, centreX, centreY);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double angle, float centreX, float centreY) {
  if (image != nullptr) DrawImageRotatedF(image, x, y, angle, centreX, centreY, image->GetBounds());
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double angle, float centreX, float centreY,
                                 const Rect& srcRect) {
  if (!AcceptSource(image, srcRect)) return;
  // The translation is added without truncating.
  destImage->BlitRotated(*image, x + transX, y + transY, srcRect, clipRect, ImageTint(), drawMode, angle,
                         centreX, centreY);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix3& matrix, float x, float y) {
  if (image != nullptr) DrawImageMatrix(image, matrix, image->GetBounds(), x, y);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y) {
  if (!AcceptSource(image, srcRect)) return;
  destImage->BlitMatrix(*image, x + transX, y + transY, matrix, clipRect, ImageTint(), drawMode, srcRect,
                        linearBlend);
}

void Graphics::DrawTexturedTriangle(Image* image, const TriVertex& a, const TriVertex& b,
                                    const TriVertex& c) {
  const Triangle triangle{a, b, c};
  // A single triangle is sent as a span of one.
  DrawTexturedTriangles(image, std::span<const Triangle>(&triangle, 1));
}

void Graphics::DrawTexturedTriangles(Image* image, std::span<const Triangle> triangles) {
  // The whole image must be a valid source; the translation goes to the destination rather than
  // moving the vertices.
  if (image == nullptr || !AcceptSource(image, image->GetBounds())) return;
  destImage->BlitTexturedTriangles(*image, triangles, clipRect, ImageTint(), drawMode, transX, transY,
                                   linearBlend);
}

void Graphics::DrawImageTransformed(Image* image, const ImageTransform& transform, float x, float y) {
  DrawTransformed(image, transform, x, y, false);
}

void Graphics::DrawImageTransformedF(Image* image, const ImageTransform& transform, float x, float y) {
  DrawTransformed(image, transform, x, y, true);
}

void Graphics::DrawTransformed(Image* image, const ImageTransform& transform, float x, float y,
                               bool subPixel) {
  if (image == nullptr) return;
  // Half sizes put the image's centre at x, y before any transform.
  const float halfWidth = image->width / 2.0f;
  const float halfHeight = image->height / 2.0f;
  // A full matrix, or sub-pixel drawing on a 3D destination, goes through two textured triangles;
  // other transforms fall to rotated, mirrored, stretched or plain blits.
  if (transform.fullMatrix || (subPixel && is3D)) {
    // GetMatrix is called on a copy, so the caller's transform is left as it was.
    ImageTransform rebuilt = transform;
    const Matrix3& matrix = rebuilt.GetMatrix();
    // The corners about the centre, half a pixel up and left so that texel centres meet pixel
    // positions.
    const float originX = x + transX - 0.5f;
    const float originY = y + transY - 0.5f;
    const auto corner = [&](float cornerX, float cornerY, float u, float v) {
      const Vec2 placed = matrix.Apply(cornerX, cornerY);
      return TriVertex{placed.x + originX, placed.y + originY, u, v, Color::White()};
    };
    // Corners are taken about the centre so the matrix turns and scales the image about it; u and
    // v run 0 to 1 across it.
    const TriVertex topLeft = corner(-halfWidth, -halfHeight, 0, 0);
    const TriVertex topRight = corner(halfWidth, -halfHeight, 1, 0);
    const TriVertex bottomRight = corner(halfWidth, halfHeight, 1, 1);
    const TriVertex bottomLeft = corner(-halfWidth, halfHeight, 0, 1);
    const Triangle quad[2] = {Triangle{topLeft, topRight, bottomRight},
                              Triangle{topLeft, bottomRight, bottomLeft}};
    if (!AcceptSource(image, image->GetBounds())) return;
    // The translation is already in the vertex positions, so 0, 0 is passed.
    destImage->BlitTexturedTriangles(*image, quad, clipRect, ImageTint(), drawMode, 0, 0, linearBlend);
    return;
  }
  if (transform.hasRotation) {
    // The pivot is the centre moved back by the pre-translation, measured from the image's top
    // left.
    const float pivotX = halfWidth - transform.preTranslateX;
    const float pivotY = halfHeight - transform.preTranslateY;
    // x and y stay untranslated because the rotate calls add the translation; a 40-pixel-wide
    // image at x = 100 with no translations gets pivotX 20 and left 80.5, which the integer path
    // truncates to 80.
    const float left = x + transform.postTranslateX - pivotX + 0.5f;
    const float top = y + transform.postTranslateY - pivotY + 0.5f;
    if (subPixel) {
      DrawImageRotatedF(image, left, top, transform.rotation, pivotX, pivotY);
    } else {
      DrawImageRotated(image, static_cast<int>(left), static_cast<int>(top), transform.rotation, pivotX,
                       pivotY);
    }
    return;
  }
  // Plain and mirrored draws put the top left half the image before the centre, adding both
  // translations and half a pixel; the stretched rectangle is centred on x plus the
  // post-translation, its size multiplied by the scale.
  const float left = x + transform.preTranslateX + transform.postTranslateX - halfWidth + 0.5f;
  const float top = y + transform.preTranslateY + transform.postTranslateY - halfHeight + 0.5f;
  const RectF stretched{x + transform.postTranslateX - halfWidth * transform.scaleX,
                        y + transform.postTranslateY - halfHeight * transform.scaleY,
                        2 * halfWidth * transform.scaleX, 2 * halfHeight * transform.scaleY};
  if (!transform.hasScale) {
    if (subPixel) {
      DrawImageF(image, left, top);
    } else {
      DrawImage(image, static_cast<int>(left), static_cast<int>(top));
    }
  } else if (transform.scaleX == -1 && transform.scaleY == 1) {
    // A scale of exactly -1 by 1 is a plain mirror, drawn unstretched.
    if (subPixel) {
      DrawImageMirroredF(*image, left, top);
    } else {
      DrawImageMirrored(image, static_cast<int>(left), static_cast<int>(top));
    }
  } else if (subPixel) {
    DrawImageStretchedF(*image, stretched);
  } else {
    // Integer stretching truncates each float field.
    DrawImageStretched(image, static_cast<int>(stretched.x), static_cast<int>(stretched.y),
                       static_cast<int>(stretched.width), static_cast<int>(stretched.height));
  }
}

void Graphics::DrawImageMirroredF(Image& image, float x, float y) {
  if (!AcceptSource(&image, image.GetBounds())) return;
  // Always the whole image, at a position that keeps its fractions.
  destImage->BlitMirroredF(image, x + transX, y + transY, image.GetBounds(), clipRect, ImageTint(), drawMode);
}

void Graphics::DrawImageStretchedF(Image& image, const RectF& destRect) {
  if (!AcceptSource(&image, image.GetBounds())) return;
  const RectF placed{destRect.x + transX, destRect.y + transY, destRect.width, destRect.height};
  destImage->StretchBlitF(image, placed, image.GetBounds(), clipRect, ImageTint(), drawMode, fastStretch);
}

void Graphics::DrawImageBox(Image* image, const Rect& destRect) {
  if (image != nullptr) DrawImageBox(destRect, image->GetBounds(), image);
}

void Graphics::DrawImageBox(const Rect& destRect, const Rect& srcRect, Image* image) {
  if (!AcceptSource(image, srcRect) || destRect.IsEmpty()) return;
  // A 3 x 3 grid: corners a third of the source each way, the middle takes the rest.
  const int cornerWidth = srcRect.width / 3;
  const int cornerHeight = srcRect.height / 3;
  // The middle is at least 1 because a non-empty source has at least one pixel and corners are a
  // third rounded down; 31 pixels give corners of 10 and a middle of 11, so every tiling loop
  // below advances.
  const int middleWidth = srcRect.width - 2 * cornerWidth;
  const int middleHeight = srcRect.height - 2 * cornerHeight;
  const int srcMiddleX = srcRect.x + cornerWidth;
  const int srcRightX = srcMiddleX + middleWidth;
  const int srcMiddleY = srcRect.y + cornerHeight;
  const int srcBottomY = srcMiddleY + middleHeight;
  const int left = destRect.x;
  const int top = destRect.y;
  // right and bottom are where the far corners start: a 100 by 50 destination with 10-pixel
  // corners gives 90 and 40, leaving 80 by 30 inside.
  const int right = destRect.x + destRect.width - cornerWidth;
  const int bottom = destRect.y + destRect.height - cornerHeight;
  const int innerWidth = destRect.width - 2 * cornerWidth;
  const int innerHeight = destRect.height - 2 * cornerHeight;

  // Corners are drawn under the caller's clip.
  DrawImage(image, left, top, Rect{srcRect.x, srcRect.y, cornerWidth, cornerHeight});
  DrawImage(image, right, top, Rect{srcRightX, srcRect.y, cornerWidth, cornerHeight});
  DrawImage(image, left, bottom, Rect{srcRect.x, srcBottomY, cornerWidth, cornerHeight});
  DrawImage(image, right, bottom, Rect{srcRightX, srcBottomY, cornerWidth, cornerHeight});

  // Edges and centre are repeated, not stretched, and clipped to the space between the corners.
  PushState();
  // Each band's PushState and PopState restore the caller's clip; the last tile may run past right
  // and is cut by this clip, and a destination narrower than two corners gives a negative inner
  // width, so nothing is drawn there.
  ClipRect(left + cornerWidth, top, innerWidth, destRect.height);
  for (int x = left + cornerWidth; x < right; x += middleWidth) {
    DrawImage(image, x, top, Rect{srcMiddleX, srcRect.y, middleWidth, cornerHeight});
    DrawImage(image, x, bottom, Rect{srcMiddleX, srcBottomY, middleWidth, cornerHeight});
  }
  PopState();
  PushState();
  // The side columns repeat down the rows between the corners.
  ClipRect(left, top + cornerHeight, destRect.width, innerHeight);
  for (int y = top + cornerHeight; y < bottom; y += middleHeight) {
    DrawImage(image, left, y, Rect{srcRect.x, srcMiddleY, cornerWidth, middleHeight});
    DrawImage(image, right, y, Rect{srcRightX, srcMiddleY, cornerWidth, middleHeight});
  }
  PopState();
  PushState();
  // The centre tiles in both directions inside the inner rectangle.
  ClipRect(left + cornerWidth, top + cornerHeight, innerWidth, innerHeight);
  for (int y = top + cornerHeight; y < bottom; y += middleHeight) {
    for (int x = left + cornerWidth; x < right; x += middleWidth) {
      DrawImage(image, x, y, Rect{srcMiddleX, srcMiddleY, middleWidth, middleHeight});
    }
  }
  PopState();
}

}  // namespace Quor
