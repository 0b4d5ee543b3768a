#pragma once

#include <cairo.h>

#include <string>

#include "tools/datakit/art/Palette.h"
#include "tools/datakit/fonts/FreeType.h"

namespace Datakit {

// The shared vocabulary of the kit's vector style: soft gradients, a dark outline, rounded corners.

void SetColour(cairo_t* cr, const Rgb& colour, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path with a top-to-bottom gradient from `top` to `bottom`, keeping the path.
void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1.0);
void Outline(cairo_t* cr, const Rgb& colour, double width, double alpha = 1.0);
// A soft round glow fading to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour, double alpha);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// The colour-blind mark of each ball colour: circle (red), triangle (green), square (blue), diamond
// (yellow), so no colour is told apart by hue alone.
void ShapeMarkPath(cairo_t* cr, BallColour colour, double cx, double cy, double size);

// Centred lettering in a DejaVu face, filled with `fill` and edged with `edge`.
void DrawLabel(cairo_t* cr, const std::string& utf8, double cx, double baseline, double size, Typeface face,
               const Rgb& fill, const Rgb& edge, double edgeWidth = 2.0);

// A wooden, parchment or stone plate filling (x, y, w, h).
enum class Material { Wood, Parchment, Stone, Leaf, Water };
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, Material material, double radius = 12);

// A push button of the whole picture: the look of each state comes from one base colour.
enum class ButtonState { Normal, Over, Down, Disabled };
void DrawButton(cairo_t* cr, double w, double h, const Rgb& base, ButtonState state, const std::string& label,
                double labelSize);

}  // namespace Datakit
