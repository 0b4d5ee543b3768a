#include "render/animation/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "render/animation/AnimationCache.h"

namespace Quor {

namespace {

// Positions in the files are fractions of the 1024 x 768 screen the animations were made on.
constexpr float kUnitsX = 1024.0f;
constexpr float kUnitsY = 768.0f;
// One tick of the game, in seconds.
constexpr float kTickSeconds = 0.01f;

// Data files name paths with backslashes.
std::string WithPlatformSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::shared_ptr<const AnimationData> NothingToShow() {
  static const auto empty = std::make_shared<const AnimationData>();
  return empty;
}

// Corner k of triangle j sits in vertex 2 - k of the triangle: the files list the corners in the
// opposite order from the drawing.
TriVertex& VertexFor(std::vector<Triangle>& vertices, size_t corner) {
  return vertices[corner / 3][2 - corner % 3];
}

}  // namespace

CSpriteAnimation::CSpriteAnimation(const std::string& animationPath)
    : CSpriteAnimation(animationPath, AnimationCache::Shared()) {}

CSpriteAnimation::CSpriteAnimation(const std::string& animationPath, AnimationCache& cache)
    : path(WithPlatformSeparators(animationPath)) {
  data = cache.Get(path);
  if (!data) data = NothingToShow();
  vertices.resize(static_cast<size_t>(data->triangleCount));
  for (size_t corner = 0; corner < data->texCoords.size(); ++corner) {
    TriVertex& vertex = VertexFor(vertices, corner);
    vertex.u = data->texCoords[corner].x;
    vertex.v = data->texCoords[corner].y;
  }
  PlaceVertices();
}

void CSpriteAnimation::SetPosition(float x, float y) {
  posX = x;
  posY = y;
}

void CSpriteAnimation::Advance() {
  if (data->keyframes.empty()) return;
  const auto count = static_cast<float>(data->keyframes.size());
  frame += data->fps * kTickSeconds;
  if (frame >= count) {
    firstPass = false;
    // One subtraction is the usual case; the remainder keeps absurd speeds from looping for long.
    frame = frame >= 2 * count ? std::fmod(frame, count) : frame - count;
  } else if (frame < 0) {
    // A negative speed in a damaged file plays backwards, wrapping the same way.
    firstPass = false;
    frame = std::fmod(frame, count) + count;
    if (frame >= count) frame = 0;
  }
  PlaceVertices();
}

CSpriteAnimation::Blend CSpriteAnimation::CurrentBlend() const {
  const auto last = static_cast<int32_t>(data->keyframes.size()) - 1;
  const int32_t current = std::clamp(static_cast<int32_t>(frame), 0, last);
  const float weight = frame - static_cast<float>(current);
  const AnimationKeyframe& to = data->keyframes[static_cast<size_t>(current)];
  if (current > 0) return {&data->keyframes[static_cast<size_t>(current - 1)], &to, weight};
  // Before keyframe 0 lies the last one, except in the first pass, which starts at keyframe 0 as it
  // stands.
  if (firstPass) return {&to, &to, 0};
  return {&data->keyframes[static_cast<size_t>(last)], &to, weight};
}

float CSpriteAnimation::GetAlpha() const {
  if (data->keyframes.empty()) return 1;
  const Blend blend = CurrentBlend();
  return blend.from->alpha + (blend.to->alpha - blend.from->alpha) * blend.weight;
}

void CSpriteAnimation::PlaceVertices() {
  if (data->keyframes.empty()) return;
  const Blend blend = CurrentBlend();
  for (size_t corner = 0; corner < blend.to->points.size(); ++corner) {
    const AnimationPoint& from = blend.from->points[corner];
    const AnimationPoint& to = blend.to->points[corner];
    TriVertex& vertex = VertexFor(vertices, corner);
    vertex.x = (from.x + (to.x - from.x) * blend.weight) * kUnitsX + posX;
    vertex.y = (from.y + (to.y - from.y) * blend.weight) * kUnitsY + posY;
  }
}

void CSpriteAnimation::SetColour(const Color& newColour) {
  if (newColour == colour) return;
  colour = newColour;
  for (Triangle& triangle : vertices) {
    for (TriVertex& vertex : triangle) vertex.colour = colour;
  }
}

void CSpriteAnimation::Draw(Graphics& g, Image* picture) const { g.DrawTexturedTriangles(picture, vertices); }

}  // namespace Quor
