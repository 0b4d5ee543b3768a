/*
 * Small helpers the entities share: sizing a picture with a fallback, outlining a static body as a
 * rectangle, and drawing a picture centred on a point.
 */
#include "game/entities/detail/EntityParts.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/physics/PhysicsObject.h"

CPictureSize SizeOf(const Quor::Image* picture, float fallback) {
  if (picture == nullptr) return {fallback, fallback};
  return {static_cast<float>(picture->GetWidth()), static_cast<float>(picture->GetHeight())};
}

void AddRectangleEdges(CPhysicsObject& object, CPictureSize size) {
  const double w = size.width / 2.0;
  const double h = size.height / 2.0;
  const Quor::Vec2d corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  // Corner i joins corner i + 1, and the modulo closes the loop from the last corner back to the
  // first. A 45 × 45 size gives corners at ±22.5.
  for (int i = 0; i < 4; ++i) object.AddSegment(corners[i], corners[(i + 1) % 4], 0.0);
}

void DrawCentred(Quor::Graphics& g, Quor::Image* picture, float x, float y, const CPictureStyle& style) {
  const float opacity = std::clamp(style.opacity, 0.0f, 255.0f);
  // Clamping first makes a negative opacity draw nothing, and a NaN opacity fails the test as
  // well.
  if (picture == nullptr || !(opacity > 0.0f)) return;
  // Pushing the state keeps the tint, colour and draw mode set below from outlasting this picture.
  g.PushState();
  if (style.tinted) {
    g.SetColourizeImages(true);
    g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(opacity)});
  }
  if (style.additive) g.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
  const float halfWidth = static_cast<float>(picture->GetWidth()) / 2.0f;
  const float halfHeight = static_cast<float>(picture->GetHeight()) / 2.0f;
  if (style.angle == 0.0f) {
    g.DrawImageF(picture, x - halfWidth, y - halfHeight);
  } else {
    g.DrawImageRotatedF(picture, x - halfWidth, y - halfHeight, -style.angle, halfWidth, halfHeight);
  }
  g.PopState();
}
