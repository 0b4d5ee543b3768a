#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "render/animation/AnimationFile.h"

namespace Quor {

class AnimationCache;
class Graphics;

// A picture cut into textured triangles whose corners move from keyframe to keyframe, read from a
// ".anm" file. The owner supplies the picture, places the animation, advances it once per tick and
// draws its triangles. The animation always loops: after the last keyframe it blends back into
// the first.
class CSpriteAnimation {
 public:
  // Reads the file through the shared cache; a file that cannot be read gives an animation with
  // nothing to show.
  explicit CSpriteAnimation(const std::string& path);
  CSpriteAnimation(const std::string& path, AnimationCache& cache);

  // Takes effect at the next Advance.
  void SetPosition(float x, float y);
  // One 0.01 s tick.
  void Advance();
  // The opacity at the current frame, interpolated like the corners; 1 without keyframes.
  float GetAlpha() const;
  // Colours every vertex; owners pass white with their opacity before drawing.
  void SetColour(const Color& newColour);
  // DrawTexturedTriangles of the vertices with the owner's picture.
  void Draw(Graphics& g, Image* picture) const;

  int32_t GetTriangleCount() const { return data->triangleCount; }
  std::span<const Triangle> GetVertices() const { return vertices; }
  // Keyframe c is reached when the frame reaches c + 1.
  float GetFrame() const { return frame; }
  // True until the animation wraps for the first time.
  bool IsFirstPass() const { return firstPass; }
  int32_t GetKeyframeCount() const { return static_cast<int32_t>(data->keyframes.size()); }
  float GetFps() const { return data->fps; }
  const std::string& GetPath() const { return path; }

 private:
  // The keyframes to blend between at the current frame and the weight of the later one.
  struct Blend {
    const AnimationKeyframe* from;
    const AnimationKeyframe* to;
    float weight;
  };
  Blend CurrentBlend() const;
  void PlaceVertices();

  std::vector<Triangle> vertices;
  std::string path;
  float frame = 0;
  // Shared with every other animation of the same file.
  std::shared_ptr<const AnimationData> data;
  Color colour = Color::White();
  bool firstPass = true;
  float posX = 0;
  float posY = 0;
};

}  // namespace Quor
