/*
 * Draws shared sprites and effects onto a cairo context: shaded balls, medals, bursts, waves,
 * cloud puffs and a leafy backdrop. Each function builds a path and fills it with a cairo gradient
 * or a Drawing.h helper. Where Outline follows, the fill keeps the path so Outline can reuse the
 * same shape. Effects take a phase from 0 to 1 that enlarges them as their fade factor drops.
 * Scattered details come from Random seeded by a fixed name, so the same call gives the same
 * picture in every generation.
 */
#include "tools/datakit/art/Sprites.h"

#include <cmath>
#include <string>

#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/core/Random.h"

namespace Datakit {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void DrawBall(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
  // The gradient's bright inner circle sits up and left of centre to give a highlight, and its
  // outer circle matches the ball's radius, so the rim reaches the dark stop.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Rgb light = colour.Shade(0.55);
  const Rgb dark = colour.Shade(-0.45);
  cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 0.55, colour.r, colour.g, colour.b);
  cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  // cairo_set_source keeps its own reference to the pattern, so releasing it here does not disturb
  // the fill that already used it.
  cairo_pattern_destroy(body);
  Outline(cr, colour.Shade(-0.65), 1.0);
}

void DrawColourBall(cairo_t* cr, double cx, double cy, double r, BallColour colour) {
  DrawBall(cr, cx, cy, r, HueOf(colour));
  // The shape mark sits half a pixel below centre at nearly the ball's size, filled in near-opaque
  // white and then outlined in a darker shade of the ball's hue.
  ShapeMarkPath(cr, colour, cx, cy + 0.5, r * 0.95);
  SetColour(cr, Palette::kWhite, 0.92);
  cairo_fill_preserve(cr);
  Outline(cr, HueOf(colour).Shade(-0.6), 1.0, 0.8);
}

void DrawMedal(cairo_t* cr, double cx, double cy, double r, const Rgb& metal) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // The diagonal gradient runs from a light top-left to a dark bottom-right; a thick rim outline
  // and a lighter inner ring at 0.8 r then frame the face.
  cairo_pattern_t* face = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  const Rgb light = metal.Shade(0.5);
  const Rgb dark = metal.Shade(-0.35);
  cairo_pattern_add_color_stop_rgb(face, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(face, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  Outline(cr, metal.Shade(-0.6), 2.5);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  Outline(cr, metal.Shade(0.6), 1.5, 0.8);
}

void DrawBurst(cairo_t* cr, double cx, double cy, double maxRadius, const Rgb& colour, double phase, int sparks) {
  const double fade = 1 - phase;
  // The radius starts at a fifth of maxRadius and grows with the square root of phase, fast at
  // first: phase 0.25 gives 0.2 + 0.8 × 0.5 = 0.6 of maxRadius.
  const double radius = maxRadius * (0.2 + 0.8 * std::sqrt(phase));
  Glow(cr, cx, cy, radius, colour.Shade(0.5), 0.9 * fade);
  Glow(cr, cx, cy, radius * 0.45, Palette::kWhite, fade);
  cairo_arc(cr, cx, cy, radius * 0.9, 0, 2 * kPi);
  Outline(cr, colour, 3 * fade + 0.5, fade);
  // The seed depends only on the spark count, so every burst with the same count uses the same
  // jitter at every phase; sparks move only because the radius grows.
  Random random("burst" + std::to_string(sparks));
  for (int i = 0; i < sparks; ++i) {
    // Sparks are spread evenly round the circle, each turned by up to 0.2 radians and set at 70 to
    // 100 percent of the radius.
    const double angle = 2 * kPi * i / sparks + random.Range(-0.2, 0.2);
    const double reach = radius * random.Range(0.7, 1.0);
    const double x = cx + reach * std::cos(angle);
    const double y = cy + reach * std::sin(angle);
    // Spark glows shrink as the burst fades: 0.18 of maxRadius at phase 0 and 0.06 at phase 1.
    Glow(cr, x, y, maxRadius * 0.12 * (0.5 + fade), colour.Shade(0.3), fade);
  }
}

void DrawWave(cairo_t* cr, double cx, double cy, double maxRadius, const Rgb& colour, double phase) {
  const double fade = 1 - phase;
  // The radius runs from 4 at phase 0 to maxRadius - 2 at phase 1.
  const double radius = 4 + (maxRadius - 6) * phase;
  for (int ring = 0; ring < 3; ++ring) {
    // Each inner ring is 18 percent smaller, 1.5 thinner and has 30 percent less of the fade; a
    // ring whose radius is not positive is skipped.
    const double r = radius * (1 - ring * 0.18);
    if (r <= 0) continue;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Outline(cr, colour.Shade(0.2 * ring), 5 - ring * 1.5, fade * (1 - ring * 0.3));
  }
  Glow(cr, cx, cy, radius, colour, 0.25 * fade);
}

void DrawCloud(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour, double alpha, double phase) {
  // The seed is the same on every call, so puff sizes and distances never change. Phase only turns
  // the ring of nine puffs, by 0.15 of a turn at phase 1, and the 0.7 factor flattens it into an
  // ellipse.
  Random random("cloud");
  for (int i = 0; i < 9; ++i) {
    const double angle = 2 * kPi * i / 9 + phase * 2 * kPi * 0.15;
    const double reach = radius * random.Range(0.25, 0.55);
    const double x = cx + reach * std::cos(angle);
    const double y = cy + reach * std::sin(angle) * 0.7;
    Glow(cr, x, y, radius * random.Range(0.4, 0.6), colour, alpha);
  }
}

void DrawJungle(cairo_t* cr, int width, int height, const Rgb& mood, const char* seed) {
  cairo_rectangle(cr, 0, 0, width, height);
  FillVertical(cr, 0, height, mood.Shade(0.35), mood.Shade(-0.45));
  // Clears whatever path remains after the background fill before the leaves add their own.
  cairo_new_path(cr);
  Random random(seed);
  // Layers of leaves, darker towards the front.
  for (int layer = 0; layer < 3; ++layer) {
    const Rgb leaf = Palette::kLeaf.Shade(-0.2 - 0.2 * layer);
    // Leaves may start up to 40 pixels beyond either side, so they cross the edges. The random
    // draws come in a fixed order, so adding or reordering a draw changes every leaf after it.
    for (int i = 0; i < 26; ++i) {
      const double x = random.Range(-40, width + 40);
      const double y = random.Range(0, height);
      const double size = random.Range(30, 80) * (1 + 0.3 * layer);
      const double angle = random.Range(0, 2 * kPi);
      // save and restore confine the translate and rotate to this leaf. The two curves close a
      // leaf shape from the origin to `size` along the rotated x axis.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, angle);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, size * 0.3, -size * 0.35, size * 0.8, -size * 0.2, size, 0);
      cairo_curve_to(cr, size * 0.8, size * 0.2, size * 0.3, size * 0.35, 0, 0);
      SetColour(cr, leaf, 0.35 + 0.1 * layer);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

}  // namespace Datakit
