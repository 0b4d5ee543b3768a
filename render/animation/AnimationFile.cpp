/*
 * Turns ".anm" text into AnimationData in file order: a keyframe count and speed, one line per
 * keyframe, a triangle count, then every texture coordinate followed by each keyframe's corner
 * positions. Counts are checked against fixed limits before anything is reserved, so a damaged
 * file cannot ask for huge allocations. ReadAnimationFile only gathers the file's bytes and hands
 * them to ParseAnimation.
 */
#include "render/animation/AnimationFile.h"

#include <memory>

#include "framework/files/PakInterface.h"
#include "render/animation/detail/AnimationText.h"

namespace Quor {

namespace {

// Real animations have tens of keyframes and at most a few hundred triangles; counts past these
// only come from damaged files, which would otherwise ask for gigabytes.
constexpr int64_t kMaxKeyframes = 10000;
constexpr int64_t kMaxTriangles = 10000;
// Bounds the texture coordinates and all keyframes' corners together.
constexpr int64_t kMaxCorners = 3000000;

// A texture-coordinate or position line: exactly two numbers, anything else is (0, 0).
AnimationPoint ReadPoint(detail::AnimationLineReader& lines) {
  const std::vector<std::string> fields = detail::SplitFields(lines.NextLine());
  if (fields.size() != 2) return {};
  return {detail::ReadFloat(fields[0]), detail::ReadFloat(fields[1])};
}

AnimationKeyframe ReadKeyframeLine(detail::AnimationLineReader& lines) {
  const std::vector<std::string> fields = detail::SplitFields(lines.NextLine());
  AnimationKeyframe keyframe;
  // Fields past five fill nothing; a missing sixth field leaves alpha at 1.
  for (size_t i = 0; i < 5 && i < fields.size(); ++i) keyframe.unused[i] = detail::ReadFloat(fields[i]);
  if (fields.size() >= 6) keyframe.alpha = detail::ReadFloat(fields[5]);
  return keyframe;
}

std::string FirstField(detail::AnimationLineReader& lines) {
  // SplitFields always returns at least one field, so [0] exists; an empty line gives an empty
  // field, which reads as 0.
  return detail::SplitFields(lines.NextLine())[0];
}

}  // namespace

std::optional<AnimationData> ParseAnimation(std::string_view text, std::string* whyNot) {
  detail::AnimationLineReader lines(text);
  AnimationData data;
  // The stored number is one less than the count: "14" gives 15 keyframes, -5 gives 0. Sixty-four
  // bits keep the +1 from overflowing.
  const int64_t keyframeCount = std::max<int64_t>(int64_t{detail::ReadInt(FirstField(lines))} + 1, 0);
  data.fps = detail::ReadFloat(FirstField(lines));
  if (keyframeCount > kMaxKeyframes) {
    if (whyNot != nullptr) *whyNot = "too many keyframes (" + std::to_string(keyframeCount) + ")";
    return std::nullopt;
  }
  data.keyframes.reserve(static_cast<size_t>(keyframeCount));
  for (int64_t i = 0; i < keyframeCount; ++i) data.keyframes.push_back(ReadKeyframeLine(lines));

  const int64_t triangleCount = std::max<int64_t>(detail::ReadInt(FirstField(lines)), 0);
  const int64_t cornerCount = 3 * triangleCount;
  // Example: 100 triangles and 15 keyframes need 300 × 16 = 4800 points.
  if (triangleCount > kMaxTriangles || cornerCount * (keyframeCount + 1) > kMaxCorners) {
    if (whyNot != nullptr) *whyNot = "too many triangles (" + std::to_string(triangleCount) + ")";
    return std::nullopt;
  }
  // At most 10000 after the check, so it fits.
  data.triangleCount = static_cast<int32_t>(triangleCount);
  data.texCoords.reserve(static_cast<size_t>(cornerCount));
  // Past the end of the text, lines are empty and read as (0, 0), so the vectors always reach full
  // size.
  for (int64_t i = 0; i < cornerCount; ++i) data.texCoords.push_back(ReadPoint(lines));
  for (AnimationKeyframe& keyframe : data.keyframes) {
    keyframe.points.reserve(static_cast<size_t>(cornerCount));
    for (int64_t i = 0; i < cornerCount; ++i) keyframe.points.push_back(ReadPoint(lines));
  }
  return data;
}

std::optional<AnimationData> ReadAnimationFile(const std::string& path, std::string* whyNot) {
  std::unique_ptr<PakStream> stream = PakFOpenReal(path.c_str(), "rb");
  if (!stream) {
    if (whyNot != nullptr) *whyNot = "cannot open '" + path + "'";
    return std::nullopt;
  }
  std::string text;
  char chunk[4096];
  size_t count = 0;
  while ((count = PakFRead(chunk, 1, sizeof chunk, *stream)) > 0) text.append(chunk, count);
  PakFClose(std::move(stream));
  return ParseAnimation(text, whyNot);
}

}  // namespace Quor
