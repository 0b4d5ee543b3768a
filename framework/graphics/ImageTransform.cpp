/*
 * Builds the matrix for DrawImageTransformed: a lone rotation or lone scale is kept as plain
 * fields marked dirty, and GetMatrix rebuilds the matrix from them on demand. After MakeFull
 * builds it from the fields, further rotations and scales multiply onto the matrix directly.
 */
#include "framework/graphics/ImageTransform.h"

namespace Quor {

void ImageTransform::Reset() {
  matrix = Matrix3::Identity();
  preTranslateX = preTranslateY = 0;
  postTranslateX = postTranslateY = 0;
  scaleX = scaleY = 1;
  rotation = 0;
  dirty = true;
  fullMatrix = hasRotation = hasScale = false;
}

void ImageTransform::Rotate(float angle) {
  if (!fullMatrix && !hasScale) {
    rotation += angle;
    hasRotation = true;
    dirty = true;
    return;
  }
  MakeFull();
  matrix = Matrix3::Rotation(angle) * matrix;
}

void ImageTransform::RotateDegrees(float degrees) { Rotate(degrees * 3.1415927f / 180.0f); }

void ImageTransform::Scale(float sx, float sy) {
  // A negative x scale stays simple only as the exact mirror, which draws as a mirrored blit.
  const bool simple = !fullMatrix && !hasRotation && preTranslateX == 0 && preTranslateY == 0 &&
                      (sx >= 0 || sx * scaleX == -1) && sy >= 0;
  if (simple) {
    scaleX *= sx;
    scaleY *= sy;
    hasScale = true;
    dirty = true;
    return;
  }
  MakeFull();
  matrix = Matrix3::Scaling(sx, sy) * matrix;
}

void ImageTransform::MakeFull() {
  if (fullMatrix) return;
  fullMatrix = true;
  Rebuild();
}

const Matrix3& ImageTransform::GetMatrix() {
  if (dirty) Rebuild();
  return matrix;
}

void ImageTransform::Rebuild() {
  dirty = false;
  matrix = Matrix3::Translation(preTranslateX, preTranslateY);
  // Rotate and Scale each go full when the other is set, so the simple form holds at most one of
  // them; the scale overwrites the translation's diagonal, which Scale allows only with zero
  // pre-translation.
  if (hasScale) {
    matrix.m[0][0] = scaleX;
    matrix.m[1][1] = scaleY;
  } else if (hasRotation) {
    matrix = Matrix3::Rotation(rotation) * matrix;
  }
  if (postTranslateX != 0 || postTranslateY != 0) {
    matrix = Matrix3::Translation(postTranslateX, postTranslateY) * matrix;
  }
}

}  // namespace Quor
