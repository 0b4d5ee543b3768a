#include "tools/datakit/render/AnimationKit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Corner {
  double x, y;
};

// The quad's corners in pixels from the animation's position: top-left, top-right, bottom-right,
// bottom-left.
using Quad = std::array<Corner, 4>;

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return buffer;
}

// Positions are stored in 1/1024 of the width and 1/768 of the height.
std::string Position(const Corner& c) { return Number(c.x / 1024.0) + " " + Number(c.y / 768.0); }

// `shape(phase)` gives the quad at each of `keyframes` evenly spaced phases of one loop; the file
// blends from the last keyframe back into the first.
std::string Describe(int keyframes, double fps, const std::function<Quad(double)>& shape) {
  std::string text = std::to_string(keyframes - 1) + "\n" + Number(fps) + "\n";
  for (int k = 0; k < keyframes; ++k) text += "0 0 0 0 0 1\n";
  // Two triangles: (TL, TR, BR) and (TL, BR, BL).
  constexpr std::array<int, 6> kCorners = {0, 1, 2, 0, 2, 3};
  constexpr std::array<Corner, 4> kTexture = {Corner{0, 0}, Corner{1, 0}, Corner{1, 1}, Corner{0, 1}};
  text += "2\n";
  for (const int corner : kCorners) text += Number(kTexture[corner].x) + " " + Number(kTexture[corner].y) + "\n";
  for (int k = 0; k < keyframes; ++k) {
    const Quad quad = shape(static_cast<double>(k) / keyframes);
    for (const int corner : kCorners) text += Position(quad[corner]) + "\n";
  }
  return text;
}

Quad Rectangle(double x, double y, double w, double h) { return {Corner{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// A hanging plant: fixed at the top, its lower end swinging sideways. Its top-left corner stands
// (left, top) from the animation's position.
std::function<Quad(double)> Hanging(double w, double h, double swing, double left = 0, double top = 0) {
  return [w, h, swing, left, top](double phase) {
    Quad quad = Rectangle(left, top, w, h);
    const double dx = swing * std::sin(2 * kPi * phase);
    quad[2].x += dx;
    quad[3].x += dx;
    return quad;
  };
}

// A standing plant: rooted at the bottom, its top swaying.
std::function<Quad(double)> Standing(double w, double h, double sway) {
  return [w, h, sway](double phase) {
    Quad quad = Rectangle(0, 0, w, h);
    const double dx = sway * std::sin(2 * kPi * phase);
    quad[0].x += dx;
    quad[1].x += dx;
    return quad;
  };
}

}  // namespace

void AddAnimations(Kit& kit) {
  struct Entry {
    const char* path;
    const char* sheet;
    int keyframes;
    double fps;
    std::function<Quad(double)> shape;
  };
  const std::string menu = "images/mainmenu/main_menuparts/animated_elements/";
  const Entry entries[] = {
      // The title is centred on its position and breathes slowly.
      {"images/mainmenu/loading_screen/game_name.anm", "images/mainmenu/loading_screen/game_name", 4, 1.0,
       [](double phase) {
         const double s = 1 + 0.04 * std::sin(2 * kPi * phase);
         return Rectangle(-256 * s, -64 * s, 512 * s, 128 * s);
       }},
      {"images/mainmenu/main_menuparts/animated_elements/liana.anm", "liana", 6, 1.5, Hanging(64, 256, 10)},
      {"images/mainmenu/main_menuparts/animated_elements/small_liana.anm", "liana_small", 6, 2.0, Hanging(32, 128, 6)},
      {"images/mainmenu/main_menuparts/animated_elements/grass.anm", "grass", 6, 2.0, Standing(256, 64, 5)},
      {"images/mainmenu/main_menuparts/animated_elements/leaves.anm", "leaves", 6, 1.0, Hanging(256, 128, 4)},
      // The story places the curtain at (381, 287); it hangs from higher up, across the cave's mouth.
      {"images/mainmenu/story_menuparts/stoty_pic_03_curtain.anm", "images/mainmenu/story_menuparts/stoty_pic_03_curtain",
       6, 0.8, Hanging(256, 256, 8, -19, -137)},
  };
  for (const Entry& entry : entries) {
    const std::string sheet = std::string(entry.sheet).find('/') == std::string::npos ? menu + entry.sheet : entry.sheet;
    kit.Require(sheet + ".png", entry.path);
    kit.AddText(entry.path, Describe(entry.keyframes, entry.fps, entry.shape));
  }
}

}  // namespace Datakit
