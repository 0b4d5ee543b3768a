#pragma once

#include <string>

namespace Quor {
class Graphics;
class Image;
}  // namespace Quor

class CPhysicsObject;

// A picture's size, or the stand-in size while it is missing.
struct CPictureSize {
  float width = 0.0f;
  float height = 0.0f;
};
CPictureSize SizeOf(const Quor::Image* picture, float fallback);

// Four segments along the edges of a width × height rectangle centred on the object's body.
void AddRectangleEdges(CPhysicsObject& object, CPictureSize size);

// How a picture is drawn over the play field: turned by the body angle `angle` (on screen the
// opposite way round, since the field's y axis points down), optionally tinted white at `opacity`
// (0..255) and added to what is below.
struct CPictureStyle {
  float angle = 0.0f;
  float opacity = 255.0f;
  bool tinted = false;
  bool additive = false;
};
// Draws `picture` centred on (x, y); nothing without a picture or at no opacity.
void DrawCentred(Quor::Graphics& g, Quor::Image* picture, float x, float y, const CPictureStyle& style);
