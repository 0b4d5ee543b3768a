#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quor {

// A corner position or a texture coordinate.
struct AnimationPoint {
  float x = 0;
  float y = 0;

  friend bool operator==(const AnimationPoint&, const AnimationPoint&) = default;
};

// One pose of the animation: where every triangle corner stands and how opaque the picture is.
struct AnimationKeyframe {
  // Five numbers of the keyframe line that the game has never used.
  std::array<float, 5> unused{};
  float alpha = 1;
  // Three corners per triangle, in units of 1/1024 of the width and 1/768 of the height.
  std::vector<AnimationPoint> points;
};

// What a ".anm" file holds.
struct AnimationData {
  // Keyframes per second.
  float fps = 15;
  std::vector<AnimationKeyframe> keyframes;
  // Three per triangle, handed to the triangle drawing unchanged.
  std::vector<AnimationPoint> texCoords;
  int32_t triangleCount = 0;
};

// Reads the text of a ".anm" file. Short or malformed text gives what could be read, missing
// numbers reading as 0. Null only for counts too large for any real animation (a damaged file),
// with the reason in `whyNot`.
std::optional<AnimationData> ParseAnimation(std::string_view text, std::string* whyNot = nullptr);

// Reads a ".anm" file from the disk, found through the file layer but never taken from an archive:
// animations are always loose files. Null when it cannot be opened or ParseAnimation rejects it.
std::optional<AnimationData> ReadAnimationFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace Quor
