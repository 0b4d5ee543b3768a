#pragma once

#include "framework/graphics/Matrix3.h"

namespace Quor {

// How DrawImageTransformed places an image about its centre. Rotation alone or scale alone stay in a
// simple form that draws through the cheap rotated or stretched paths; anything more general
// switches to a full matrix drawn as textured triangles.
class ImageTransform {
 public:
  ImageTransform() { Reset(); }

  void Reset();
  void Rotate(float angle);
  void RotateDegrees(float degrees);
  void Scale(float sx, float sy);
  void MakeFull();
  // Rebuilds the matrix from the simple fields when they changed.
  const Matrix3& GetMatrix();

  Matrix3 matrix;
  bool dirty = true;
  bool fullMatrix = false;
  bool hasRotation = false;
  bool hasScale = false;
  float preTranslateX = 0;
  float preTranslateY = 0;
  float postTranslateX = 0;
  float postTranslateY = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;

 private:
  void Rebuild();
};

}  // namespace Quor
