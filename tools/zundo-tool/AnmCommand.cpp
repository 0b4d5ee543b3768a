// zundo-tool anm: plays a sprite animation file for a number of ticks and shows where it stands.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "render/animation/AnimationCache.h"
#include "render/animation/AnimationFile.h"
#include "render/animation/SpriteAnimation.h"

namespace ZundoTool {

namespace {

// Exit codes: 0 on success, 1 when the file cannot be read, 2 for wrong usage.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

int PrintAnmUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool anm FILE --advance N\n"
               "  loads the sprite animation FILE (.anm), advances it N ticks of 10 ms and prints its\n"
               "  frame, opacity and the vertices it would draw (x y u v, in drawing order)\n");
  return kBadUsage;
}

std::optional<int> ParseCount(const std::string& text) {
  // Accepts only 1 to 9 decimal digits, so the largest value, 999999999, fits an int and atoi
  // cannot overflow. Signs and spaces are rejected, and "0" is allowed.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::atoi(text.c_str());
}

void PrintVertices(const Quor::CSpriteAnimation& animation) {
  // Counts vertices across all triangles, so the printed indices run on without restarting per
  // triangle.
  int index = 0;
  for (const Quor::Triangle& triangle : animation.GetVertices()) {
    for (const Quor::TriVertex& vertex : triangle) {
      std::printf("%4d  x %g  y %g  u %g  v %g\n", index++, static_cast<double>(vertex.x),
                  static_cast<double>(vertex.y), static_cast<double>(vertex.u),
                  static_cast<double>(vertex.v));
    }
  }
}

}  // namespace

int RunAnm(const std::vector<std::string>& args) {
  // args[0] is the file, and args[1] and args[2] give the tick count.
  if (args.size() != 3 || args[1] != "--advance") return PrintAnmUsage();
  const std::optional<int> advances = ParseCount(args[2]);
  if (!advances) return PrintAnmUsage();

  // Read once here for a clear message; the animation itself keeps quiet about unreadable files.
  std::string whyNot;
  if (!Quor::ReadAnimationFile(args[0], &whyNot)) {
    std::fprintf(stderr, "zundo-tool anm: %s\n", whyNot.c_str());
    return kFailure;
  }
  Quor::AnimationCache cache;
  // The animation loads the file again by itself, through the cache.
  Quor::CSpriteAnimation animation(args[0], cache);
  std::printf("%s: %d keyframes, %g fps, %d triangles\n", args[0].c_str(), animation.GetKeyframeCount(),
              static_cast<double>(animation.GetFps()), animation.GetTriangleCount());
  // Each Advance is one 10 ms tick, so 100 advances play one second.
  for (int i = 0; i < *advances; ++i) animation.Advance();
  std::printf("after %d advances: frame %g, %s, alpha %g\n", *advances,
              static_cast<double>(animation.GetFrame()), animation.IsFirstPass() ? "first pass" : "looped",
              static_cast<double>(animation.GetAlpha()));
  PrintVertices(animation);
  return kSuccess;
}

}  // namespace ZundoTool
