#pragma once

#include <cairo.h>

#include "tools/datakit/art/Palette.h"

namespace Datakit {

// Drawings several screens share.

// A glossy ball of radius r centred on (cx, cy).
void DrawBall(cairo_t* cr, double cx, double cy, double r, const Rgb& colour);
// A coloured ball with its shape mark.
void DrawColourBall(cairo_t* cr, double cx, double cy, double r, BallColour colour);
// A round medal or award face with a symbol drawn by the caller afterwards.
void DrawMedal(cairo_t* cr, double cx, double cy, double r, const Rgb& metal);
// A burst: an expanding ring, a bright core and sparks, fading out as phase goes 0 -> 1.
void DrawBurst(cairo_t* cr, double cx, double cy, double maxRadius, const Rgb& colour, double phase, int sparks);
// A ring wave spreading from the centre.
void DrawWave(cairo_t* cr, double cx, double cy, double maxRadius, const Rgb& colour, double phase);
// A soft cloud of puffs.
void DrawCloud(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour, double alpha, double phase);
// A leafy jungle background for an 800 x 600 screen, tinted by `mood`.
void DrawJungle(cairo_t* cr, int width, int height, const Rgb& mood, const char* seed);

}  // namespace Datakit
