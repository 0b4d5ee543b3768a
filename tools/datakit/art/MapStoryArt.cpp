/*
 * Registers the world map, story screens and tutorial artwork with a Kit by handing AddPicture or
 * AddSequence a path, a pixel size and a cairo drawing lambda; sequence paths carry a printf-style
 * frame number and their lambdas receive a phase. AddMapStoryArt is the entry point and runs the
 * map, story and tutorial groups in turn. Each story scene is composed from shared painters (sky,
 * hills, trees, balls, guardians) by one front function, which the scene table selects through a
 * function pointer. Scattered details come from Random objects seeded with fixed strings, so the
 * order of the random draws decides every position.
 */
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"
#include "tools/datakit/core/Random.h"
#include "tools/datakit/data/WorldMap.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Full-screen pictures (map top, map frame, water layers, story dialog, narrator) are drawn at
// this 800 x 600 size.
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

void AddWater(Kit& kit, const std::string& folder) {
  // Tiles repeat every 100 px, so every wave is periodic over the tile and over the 61 frames.
  AddSequence(kit, folder + "water_tile/water_tile_%.4i", 0, 60, 100, 100, [](cairo_t* cr, double phase) {
    // The background colour fills the whole 100 x 100 tile before the wave lines are stroked over
    // it.
    cairo_rectangle(cr, 0, 0, 100, 100);
    SetColour(cr, Palette::kWater);
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row) {
      // Rows sit at y 12, 37, 62 and 87, so four rows spaced 25 px tile seamlessly top to bottom.
      const double y = 12 + row * 25;
      // Each row is offset a quarter cycle from the one above, and x / 100 makes one full sine
      // cycle across the tile, so x 0 and x 100 give the same height and the tile joins its
      // neighbours.
      cairo_move_to(cr, 0, y + 3 * std::sin(2 * kPi * (phase + row * 0.25)));
      for (int x = 0; x <= 100; x += 5) {
        cairo_line_to(cr, x, y + 3 * std::sin(2 * kPi * (x / 100.0 + phase + row * 0.25)));
      }
      Outline(cr, Palette::kSky, 1.5, 0.35);
    }
  });
  AddPicture(kit, folder + "water_gradient", kScreenW, kScreenH, [](cairo_t* cr) {
    // The radial gradient is transparent inside radius 200 around the screen centre and reaches
    // 70% deep water at 520. A corner lies 500 px from the centre, (500 − 200) / 320 ≈ 0.94 of the
    // way, so corners get about 0.66 alpha.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(400, 300, 200, 400, 300, 520);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, Palette::kDeepWater.r, Palette::kDeepWater.g, Palette::kDeepWater.b, 0.7);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    // The pattern is released here because cairo_set_source holds its own reference.
    cairo_pattern_destroy(vignette);
  });
  AddPicture(kit, folder + "water_reflection", kScreenW, kScreenH, [](cairo_t* cr) {
    Glow(cr, 600, 80, 260, Palette::kWhite, 0.18);
  });
}

void AddWorldMap(Kit& kit) {
  const std::string folder = "images/mainmenu/worldmap_menuparts/";
  AddWater(kit, folder);
  AddPicture(kit, folder + "world_map_top", kScreenW, kScreenH, [](cairo_t* cr) {
    // markers.front() is read below, so the marker list must not be empty.
    const std::vector<MapPoint>& markers = MapMarkers();
    // Islands under every point, a sandy shore first, then the grass.
    for (const auto& [width, colour] : {std::pair{58.0, Palette::kParchmentDark}, std::pair{46.0, Palette::kLeaf}}) {
      // cairo_new_sub_path keeps each island circle from being joined to the previous one by a
      // straight line.
      for (const MapPoint& m : markers) {
        cairo_new_sub_path(cr);
        // Disc radius is half the stroke width plus 6: 35 for the 58 px shore, 29 for the 46 px
        // grass. The later 46 px layer therefore leaves a 6 px sandy rim around both the islands
        // and the connecting trail.
        cairo_arc(cr, m.x, m.y, width / 2 + 6, 0, 2 * kPi);
      }
      SetColour(cr, colour);
      cairo_fill(cr);
      cairo_move_to(cr, markers.front().x, markers.front().y);
      for (const MapPoint& m : markers) cairo_line_to(cr, m.x, m.y);
      // The trail between points is the same polyline stroked at the layer's full width, so
      // consecutive islands are linked by a strip of land.
      Outline(cr, colour, width);
    }
    // Woods along the trail: a tree beside the path halfway between each two points, on either bank.
    Random woods("world map woods");
    // Segments run from each point to the next, so n markers give at most n − 1 trees.
    for (size_t i = 1; i < markers.size(); ++i) {
      const double dx = markers[i].x - markers[i - 1].x;
      const double dy = markers[i].y - markers[i - 1].y;
      const double length = std::hypot(dx, dy);
      // Points closer than 1 px are skipped, because the perpendicular below divides by the
      // segment length.
      if (length < 1) continue;
      // The random calls are made in a fixed order (side, x jitter, radius), and reordering them
      // moves every tree.
      const double side = woods.Below(2) == 0 ? -1 : 1;
      // (−dy, dx) / length is the unit normal to the segment, so the tree stands 15 px off the
      // midpoint on the chosen side, with up to ±6 px extra in x only.
      const double cx = (markers[i].x + markers[i - 1].x) / 2 - dy / length * 15 * side + woods.Range(-6, 6);
      const double cy = (markers[i].y + markers[i - 1].y) / 2 + dx / length * 15 * side;
      const double radius = woods.Range(5, 7.5);
      // The shadow is the same circle shifted by (1.5, 2) and drawn first at 30% ink, so the crown
      // covers all but its lower-right edge.
      cairo_arc(cr, cx + 1.5, cy + 2, radius, 0, 2 * kPi);
      SetColour(cr, Palette::kInk, 0.3);
      cairo_fill(cr);
      cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
      FillVertical(cr, cy - radius, cy + radius, Palette::kLeafLight, Palette::kLeafDark);
      Outline(cr, Palette::kLeafDark.Shade(-0.4), 1);
    }
    cairo_move_to(cr, markers.front().x, markers.front().y);
    for (const MapPoint& m : markers) cairo_line_to(cr, m.x, m.y);
    const double dash[] = {6, 6};
    // The 6 on / 6 off dash turns the trail into a dotted route over the grass.
    cairo_set_dash(cr, dash, 2, 0);
    Outline(cr, Palette::kParchment, 2.5);
    // Clearing the dash here is needed, otherwise the compass outline that follows would also be
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A compass in the free water of the lower left corner.
    StarPath(cr, 62, 540, 26, 6, 4, 0);
    SetColour(cr, Palette::kParchment);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 1.5);
    StarPath(cr, 62, 540, 14, 4, 4, kPi / 4);
    SetColour(cr, Palette::kInk, 0.6);
    cairo_fill(cr);
  });
  AddPicture(kit, folder + "worldmap_menu", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    // With the even-odd rule the inner rectangle cuts a hole, so only a 14 px wooden border around
    // the screen is filled.
    cairo_rectangle(cr, 14, 14, kScreenW - 28, kScreenH - 28);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, kScreenH, Palette::kWoodLight, Palette::kWoodDark);
    cairo_new_path(cr);
    // The path is dropped and the rule returned to winding so that DrawPlate and later fills are
    // not affected by the frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The score's plate, centred on x 584 between the awards button (417..517) and the options
    // button (675..775).
    DrawPlate(cr, 526, 526, 116, 44, Material::Wood, 10);
  });
  AddSequence(kit, folder + "arrow/map_arrow_%.4i", 1, 20, 90, 90, [](cairo_t* cr, double phase) {
    // One full bob of ±6 px per cycle of the phase, so the arrow moves down and back up.
    const double bob = 6 * std::sin(phase * 2 * kPi);
    // The triangle points down with its tip at (45, 36), centred in the 90 px frame.
    cairo_move_to(cr, 45, 36 + bob);
    cairo_line_to(cr, 31, 14 + bob);
    cairo_line_to(cr, 59, 14 + bob);
    cairo_close_path(cr);
    SetColour(cr, HueOf(BallColour::Red));
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 2);
  });
  for (const auto& [name, metal] : {std::pair{"gold", Palette::kGold}, std::pair{"silver", Palette::kSilver},
                                    std::pair{"bronze", Palette::kBronze}}) {
    AddSequence(kit, folder + name + "_star_animation/" + name + "_star_%.4i", 1, 50, 60, 60,
                [m = metal](cairo_t* cr, double phase) {
                  // The star grows until phase 1/3 and then keeps full size. At phase 0.2, grow =
                  // 0.6, giving sizes 16.4 and 7.6.
                  const double grow = std::min(1.0, phase * 3);
                  // The halo fades linearly from 0.5 alpha to nothing by the last frame while the
                  // star turns once.
                  Glow(cr, 30, 30, 30, m, 0.5 * (1 - phase));
                  StarPath(cr, 30, 30, 8 + 14 * grow, 4 + 6 * grow, 5, phase * 2 * kPi);
                  SetColour(cr, m);
                  cairo_fill_preserve(cr);
                  Outline(cr, m.Shade(-0.6), 1.5);
                });
  }
  // Points are 30 px, centred on the markers (hover radius 15).
  const auto point = [&kit, &folder](const std::string& name, const Rgb& colour) {
    for (const auto& [suffix, shade] : {std::pair{"", 0.0}, std::pair{"_over", 0.35}, std::pair{"_down", -0.25}}) {
      AddPicture(kit, folder + name + suffix, 30, 30, [c = colour, s = shade](cairo_t* cr) {
        cairo_arc(cr, 15, 15, 12, 0, 2 * kPi);
        // The gradient spans y 3 to 27, exactly the circle's vertical extent (15 ± 12). For _over
        // it runs from shade 0.75 down to 0.15.
        FillVertical(cr, 3, 27, c.Shade(0.4 + s), c.Shade(-0.2 + s));
        Outline(cr, Palette::kInk, 2);
      });
    }
  };
  // The closed point has a single state and is smaller than the others (radius 10 rather than 12).
  AddPicture(kit, folder + "point_closed", 30, 30, [](cairo_t* cr) {
    cairo_arc(cr, 15, 15, 10, 0, 2 * kPi);
    SetColour(cr, Palette::kStoneDark);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 2);
  });
  point("point_active", Palette::kSky);
  point("point_red", HueOf(BallColour::Red));
  point("point_gold", Palette::kGold);
  point("point_silver", Palette::kSilver);
  point("point_bronze", Palette::kBronze);
  point("point_empty", Palette::kParchment);
  // Two button names times three states make six 100 x 40 pictures, each drawn with DrawButton.
  for (const auto& [name, label] : {std::pair{"button_map_options", "Options"}, std::pair{"button_map_awards", "Awards"}}) {
    for (const auto& [suffix, state] : {std::pair{"", ButtonState::Normal}, std::pair{"_over", ButtonState::Over},
                                        std::pair{"_down", ButtonState::Down}}) {
      AddPicture(kit, folder + name + suffix, 100, 40,
                 [l = label, s = state](cairo_t* cr) { DrawButton(cr, 100, 40, Palette::kWood, s, l, 16); });
    }
  }
}

// Story pictures fill the 682 x 345 window at (59, 65); the panned layer is 180 px wider.
constexpr int kStoryW = 682;
constexpr int kStoryH = 345;

void DrawSky(cairo_t* cr, int w, const Rgb& top, const Rgb& bottom) {
  // FillVertical leaves the path in place (other callers stroke it afterwards with Outline), so
  // callers drop the rectangle with cairo_new_path.
  cairo_rectangle(cr, 0, 0, w, kStoryH);
  FillVertical(cr, 0, kStoryH, top, bottom);
}

void DrawHills(cairo_t* cr, int w, double base, const Rgb& colour, const char* seed) {
  Random random(seed);
  // Twelve soft highlights are placed between the ridge base and the bottom. Every scene seeds
  // with "story", so the scatter repeats in every scene that uses the same width.
  for (int i = 0; i < 12; ++i)
    Glow(cr, random.Range(0, w), random.Range(base, kStoryH), 40, colour.Shade(0.4), 0.3);
  cairo_move_to(cr, 0, kStoryH);
  // The ridge is sampled every 20 px, as y = base + 25·sin(0.011x) + 12·sin(0.037x), so it stays
  // within base ± 37.
  for (int x = 0; x < w; x += 20)
    cairo_line_to(cr, x, base + 25 * std::sin(x * 0.011) + 12 * std::sin(x * 0.037));
  // The loop stops short of w (at 860 when w is 862), so the exact right edge is added separately
  // to close the ridge there.
  cairo_line_to(cr, w, base + 25 * std::sin(w * 0.011) + 12 * std::sin(w * 0.037));
  cairo_line_to(cr, w, kStoryH);
  cairo_close_path(cr);
  // The gradient starts at base − 40, just above the highest possible crest at base − 37.
  FillVertical(cr, base - 40, kStoryH, colour.Shade(0.2), colour.Shade(-0.4));
  cairo_new_path(cr);
}

// A broad-leaved jungle tree: a leaning trunk and a crown of drooping leaves.
void DrawTree(cairo_t* cr, double x, double ground, double height, const Rgb& leaf, const char* seed) {
  // The trunk is 14 px wide at the ground (x − 6 to x + 8) and narrows to 6 px at the top (x + 6
  // to x + 12), curving right as it rises.
  cairo_move_to(cr, x - 6, ground);
  cairo_curve_to(cr, x - 4, ground - height * 0.5, x + 8, ground - height * 0.8, x + 6, ground - height);
  cairo_line_to(cr, x + 12, ground - height);
  cairo_curve_to(cr, x + 14, ground - height * 0.8, x + 6, ground - height * 0.5, x + 8, ground);
  cairo_close_path(cr);
  FillVertical(cr, ground - height, ground, Palette::kWood.Shade(-0.2), Palette::kWoodDark.Shade(-0.3));
  cairo_new_path(cr);
  Random random(seed);
  // Leaves start from the middle of the trunk top, x + 9.
  const double topX = x + 9;
  const double topY = ground - height;
  for (int i = 0; i < 7; ++i) {
    // Seven leaves fan from 1.05π to 1.95π, ±0.1. Because y grows downwards, that is the upper
    // half, left to right.
    const double angle = kPi * (1.05 + 0.9 * i / 6.0) + random.Range(-0.1, 0.1);
    const double length = height * random.Range(0.35, 0.5);
    const double endX = topX + length * std::cos(angle);
    // Adding 0.55 of the length to y pulls each tip downwards, which makes the leaves droop. For a
    // 190 px tree the leaves are 66.5 to 95 px long.
    const double endY = topY + length * std::sin(angle) + length * 0.55;
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, topX + length * 0.5 * std::cos(angle) - 8, topY + length * 0.5 * std::sin(angle) - 14,
                   endX - 4, endY - 10, endX, endY);
    cairo_curve_to(cr, endX + 6, endY - 4, topX + length * 0.5 * std::cos(angle) + 8,
                   topY + length * 0.5 * std::sin(angle) + 6, topX, topY);
    FillVertical(cr, topY - 20, endY, leaf.Shade(0.15), leaf.Shade(-0.35));
    Outline(cr, leaf.Shade(-0.55), 1, 0.6);
  }
}

// Coloured balls lying about, with a shadow under each.
void DrawBallsAt(cairo_t* cr, const std::vector<std::tuple<double, double, BallColour>>& balls, double r) {
  for (const auto& [x, y, colour] : balls) {
    cairo_save(cr);
    // The shadow ellipse is r wide and 0.3r tall, centred 0.9r below the ball's centre.
    cairo_translate(cr, x, y + r * 0.9);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // Restoring before the fill keeps the squashed ellipse already in the path while the line and
    // fill settings return to normal.
    cairo_restore(cr);
    SetColour(cr, Palette::kBlack, 0.3);
    cairo_fill(cr);
    // The shadow is filled first so the ball is painted over its upper part.
    DrawColourBall(cr, x, y, r, colour);
  }
}

// A hunched guardian in silhouette with glowing eyes and two horns.
void DrawGuardian(cairo_t* cr, double x, double ground, double size) {
  cairo_move_to(cr, x - size * 0.6, ground);
  cairo_curve_to(cr, x - size * 0.7, ground - size * 0.9, x - size * 0.3, ground - size * 1.3, x,
                 ground - size * 1.3);
  cairo_curve_to(cr, x + size * 0.35, ground - size * 1.3, x + size * 0.7, ground - size * 0.9,
                 x + size * 0.6, ground);
  cairo_close_path(cr);
  // The horns are added to the same path as the body, and the single fill below paints the
  // overlaps once, so the 0.92 alpha does not double up where they meet.
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, x + side * size * 0.18, ground - size * 1.22);
    cairo_curve_to(cr, x + side * size * 0.3, ground - size * 1.5, x + side * size * 0.45,
                   ground - size * 1.55, x + side * size * 0.5, ground - size * 1.65);
    cairo_line_to(cr, x + side * size * 0.3, ground - size * 1.2);
    cairo_close_path(cr);
  }
  SetColour(cr, Palette::kInk.Shade(-0.3), 0.92);
  cairo_fill(cr);
  for (const double side : {-1.0, 1.0}) {
    // The eyes sit at x ± 0.16·size and one size above the ground. For size 60 that is ±9.6 px and
    // 60 px up, with a 9.6 px glow and a 3 px white centre.
    Glow(cr, x + side * size * 0.16, ground - size * 1.0, size * 0.16, Palette::kGold, 0.9);
    cairo_arc(cr, x + side * size * 0.16, ground - size * 1.0, size * 0.05, 0, 2 * kPi);
    SetColour(cr, Palette::kWhite);
    cairo_fill(cr);
  }
}

// The opening picture's front: a cliff at the left with the water's channel (the animated waterfall is
// drawn over it), the pool where the balls are born, and jungle trees along the panned width.
void DrawWaterfallFront(cairo_t* cr, int w) {
  // Scene 1 is wider (862 px), so the hills and trees reach x 820 inside the panned width.
  DrawHills(cr, w, 250, Palette::kLeaf, "story");
  for (const auto& [x, height] : {std::pair{330.0, 190.0}, {520.0, 150.0}, {700.0, 210.0}, {820.0, 170.0}}) {
    // The seed is a temporary std::string whose c_str() stays valid until DrawTree returns. Naming
    // each seed after the tree's x gives each tree its own leaves.
    DrawTree(cr, x, 290, height, Palette::kLeaf, ("tree" + std::to_string(static_cast<int>(x))).c_str());
  }
  // The cliff, from beyond the left edge to x 160, the water's lip at y 116.
  cairo_move_to(cr, -10, kStoryH);
  // The cliff starts 10 px left of the picture so no gap shows at the edge.
  cairo_line_to(cr, -10, 90);
  cairo_curve_to(cr, 30, 80, 110, 84, 150, 100);
  cairo_curve_to(cr, 175, 150, 160, 230, 185, 300);
  cairo_line_to(cr, 185, kStoryH);
  cairo_close_path(cr);
  FillVertical(cr, 80, kStoryH, Palette::kStone, Palette::kStoneDark.Shade(-0.3));
  Outline(cr, Palette::kStoneDark.Shade(-0.5), 2);
  Random cracks("cliff");
  for (int i = 0; i < 14; ++i) {
    // Cracks are kept within x 0 to 170 and y 100 to 300, the body of the cliff.
    const double x = cracks.Range(0, 170);
    const double y = cracks.Range(100, 300);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + cracks.Range(-8, 8), y + cracks.Range(10, 30));
    Outline(cr, Palette::kStoneDark.Shade(-0.4), 1.5, 0.6);
  }
  // The channel the water falls down, dark so that the added light of the falling water shows.
  cairo_move_to(cr, 16, 116);
  cairo_curve_to(cr, 40, 108, 80, 108, 104, 116);
  cairo_line_to(cr, 110, 282);
  cairo_line_to(cr, 10, 282);
  cairo_close_path(cr);
  FillVertical(cr, 110, 282, Palette::kDeepWater.Shade(-0.3), Palette::kDeepWater.Shade(-0.1));
  cairo_new_path(cr);
  // Moss along the cliff's top.
  for (int i = 0; i < 9; ++i) Glow(cr, 10 + i * 17, 92 + (i % 3) * 3, 14, Palette::kLeafLight, 0.6);
  // The pool at the foot of the fall.
  cairo_save(cr);
  cairo_translate(cr, 80, 300);
  // A 150 px circle squashed to 0.22 gives a half-height of 33, so the pool spans y 267 to 333,
  // which is the range its gradient uses.
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, 150, 0, 2 * kPi);
  cairo_restore(cr);
  FillVertical(cr, 267, 333, Palette::kWater.Shade(0.2), Palette::kDeepWater);
  Outline(cr, Palette::kSky.Shade(0.4), 2, 0.7);
  DrawBallsAt(cr,
              {{24, 300, BallColour::Red},
               {120, 306, BallColour::Blue},
               {175, 296, BallColour::Yellow},
               {75, 314, BallColour::Green}},
              11);
  // Ferns in front.
  Random ferns("ferns");
  for (int i = 0; i < 16; ++i) {
    // Ferns are placed only from x 180 to the right edge, which keeps them off the cliff and pool.
    const double x = ferns.Range(180, w);
    cairo_move_to(cr, x, kStoryH);
    cairo_curve_to(cr, x - 10, kStoryH - 20, x - 30, kStoryH - 30, x - 40, kStoryH - 28);
    cairo_curve_to(cr, x - 20, kStoryH - 18, x - 8, kStoryH - 8, x + 6, kStoryH);
    SetColour(cr, Palette::kLeafDark, 0.85);
    cairo_fill(cr);
  }
}

// The raid at night: guardians on the hills, the balls scattered far from their pool.
void DrawRaidFront(cairo_t* cr, int w) {
  DrawHills(cr, w, 250, Palette::kLeafDark, "story");
  for (const auto& [x, height] : {std::pair{90.0, 170.0}, {610.0, 200.0}}) {
    DrawTree(cr, x, 285, height, Palette::kLeafDark.Shade(-0.3),
             ("raid" + std::to_string(static_cast<int>(x))).c_str());
  }
  // Three guardians shrink from 60 to 36 while rising slightly on the page, which suggests
  // distance.
  DrawGuardian(cr, 250, 262, 60);
  DrawGuardian(cr, 420, 255, 46);
  DrawGuardian(cr, 540, 268, 36);
  DrawBallsAt(cr,
              {{60, 318, BallColour::Yellow},
               {160, 296, BallColour::Red},
               {330, 310, BallColour::Blue},
               {470, 322, BallColour::Green},
               {640, 300, BallColour::Red}},
              10);
  // Moonlight on the leaves.
  Random light("moon");
  for (int i = 0; i < 10; ++i)
    Glow(cr, light.Range(0, w), light.Range(240, kStoryH), 30, Palette::kMagic.Shade(0.5), 0.25);
}

// The paths closed: a rock face with a cave, veiled by a curtain of lianas (the animated curtain), and
// the balls waiting before it.
void DrawClosedPathFront(cairo_t* cr, int w) {
  DrawHills(cr, w, 255, Palette::kStoneDark, "story");
  // The rock face around the cave, to the right of the middle.
  cairo_move_to(cr, 250, kStoryH);
  // The rock face spans x 250 to 630 and peaks at y 15, near the top of the picture.
  cairo_curve_to(cr, 250, 120, 300, 20, 430, 15);
  cairo_curve_to(cr, 560, 20, 620, 110, 630, kStoryH);
  cairo_close_path(cr);
  FillVertical(cr, 15, kStoryH, Palette::kStone.Shade(-0.1), Palette::kStoneDark.Shade(-0.4));
  Outline(cr, Palette::kStoneDark.Shade(-0.6), 2);
  // The mossy ledge the curtain hangs from.
  cairo_move_to(cr, 290, 92);
  cairo_curve_to(cr, 380, 74, 500, 74, 580, 92);
  cairo_line_to(cr, 584, 100);
  cairo_curve_to(cr, 500, 86, 380, 86, 286, 100);
  cairo_close_path(cr);
  FillVertical(cr, 74, 100, Palette::kLeaf, Palette::kLeafDark.Shade(-0.3));
  cairo_new_path(cr);
  // The cave mouth behind the curtain.
  cairo_move_to(cr, 300, 262);
  // The cave arch spans x 300 to 560 with its floor at y 262, below the ledge at y 74 to 100.
  cairo_curve_to(cr, 300, 120, 560, 120, 560, 262);
  cairo_close_path(cr);
  FillVertical(cr, 120, 262, Palette::kBlack, Palette::kInk, 0.95);
  cairo_new_path(cr);
  // A winding path to the cave.
  cairo_move_to(cr, 40, kStoryH);
  cairo_curve_to(cr, 160, 300, 320, 300, 430, 262);
  // The path narrows from a wide base at the bottom edge to a point at the cave floor (430, 262).
  cairo_curve_to(cr, 360, 300, 220, 320, 160, kStoryH);
  cairo_close_path(cr);
  FillVertical(cr, 262, kStoryH, Palette::kParchmentDark.Shade(-0.3), Palette::kBronze.Shade(-0.3), 0.9);
  cairo_new_path(cr);
  // The balls climb from y 318 to 288 towards the cave, and the trees drawn afterwards stand in
  // front of them.
  DrawBallsAt(cr,
              {{120, 318, BallColour::Green},
               {190, 304, BallColour::Blue},
               {250, 296, BallColour::Yellow},
               {310, 288, BallColour::Red}},
              9);
  for (const auto& [x, height] : {std::pair{50.0, 150.0}, {680.0, 180.0}}) {
    DrawTree(cr, x, 290, height, Palette::kLeafDark, ("cave" + std::to_string(static_cast<int>(x))).c_str());
  }
}

// The balls rolling home along the paths in the morning light.
void DrawHomewardFront(cairo_t* cr, int w) {
  DrawHills(cr, w, 250, Palette::kLeaf, "story");
  cairo_move_to(cr, -10, 330);
  // The road is an open curve stroked 26 px wide with round caps. It starts off the left edge and
  // ends at (690, 255), just past the right edge.
  cairo_curve_to(cr, 200, 250, 420, 330, 690, 255);
  SetColour(cr, Palette::kParchment.Shade(-0.15), 0.95);
  cairo_set_line_width(cr, 26);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  for (const auto& [x, height] : {std::pair{110.0, 160.0}, {600.0, 190.0}}) {
    DrawTree(cr, x, 280, height, Palette::kLeaf, ("home" + std::to_string(static_cast<int>(x))).c_str());
  }
  DrawBallsAt(cr,
              {{140, 286, BallColour::Red},
               {250, 288, BallColour::Green},
               {360, 294, BallColour::Blue},
               {470, 290, BallColour::Yellow},
               {560, 276, BallColour::Red}},
              10);
  // A broad gold glow high on the right lights the scene as a low morning sun.
  Glow(cr, 560, 120, 160, Palette::kGold, 0.25);
}

// The jungle celebrating: a rainbow, sparkles and every ball back in the pools.
void DrawFeastFront(cairo_t* cr, int w) {
  const std::array<Rgb, 4> bands = {HueOf(BallColour::Red), HueOf(BallColour::Yellow),
                                    HueOf(BallColour::Green), HueOf(BallColour::Blue)};
  for (size_t i = 0; i < bands.size(); ++i) {
    // The arcs run from π to 2π, the upper half, around (341, 330), the middle of the picture.
    // Radii 260, 248, 236 and 224 with 12 px strokes make the bands touch without gaps.
    cairo_arc(cr, 341, 330, 260 - 12.0 * static_cast<double>(i), kPi, 2 * kPi);
    Outline(cr, bands[i], 12, 0.45);
  }
  // The hills are drawn after the rainbow, so they cover its lower ends.
  DrawHills(cr, w, 255, Palette::kLeafLight, "story");
  for (const auto& [x, height] : {std::pair{60.0, 180.0}, {630.0, 170.0}}) {
    DrawTree(cr, x, 290, height, Palette::kLeaf, ("feast" + std::to_string(static_cast<int>(x))).c_str());
  }
  for (const double x : {220.0, 460.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 305);
    // Each pool is a 90 px circle squashed to 0.25, a half-height of 22.5, so y 282.5 to 327.5,
    // which is the gradient range.
    cairo_scale(cr, 1.0, 0.25);
    cairo_arc(cr, 0, 0, 90, 0, 2 * kPi);
    cairo_restore(cr);
    FillVertical(cr, 282, 328, Palette::kWater.Shade(0.2), Palette::kDeepWater);
    Outline(cr, Palette::kSky.Shade(0.4), 2, 0.7);
  }
  DrawBallsAt(cr,
              {{180, 300, BallColour::Red},
               {225, 308, BallColour::Green},
               {265, 298, BallColour::Blue},
               {420, 300, BallColour::Yellow},
               {465, 309, BallColour::Red},
               {505, 298, BallColour::Green}},
              10);
  Random sparkles("feast");
  for (int i = 0; i < 14; ++i) {
    // Sparkles stay 20 px inside each side and in the upper band, y 20 to 200.
    const double x = sparkles.Range(20, w - 20);
    const double y = sparkles.Range(20, 200);
    Glow(cr, x, y, 10, Palette::kGold, 0.8);
    StarPath(cr, x, y, 7, 2.5, 4);
    SetColour(cr, Palette::kWhite, 0.9);
    cairo_fill(cr);
  }
}

void AddStoryScreens(Kit& kit) {
  const std::string folder = "images/mainmenu/story_menuparts/";
  AddPicture(kit, folder + "story_dialog", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    // The inner rectangle, cut out by the even-odd rule, is the 682 x 345 window at (59, 65) where
    // the story layers show.
    cairo_rectangle(cr, 59, 65, kStoryW, kStoryH);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, kScreenH, Palette::kWoodLight, Palette::kWoodDark);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The parchment plate spans y 396 to 566, below the window.
    DrawPlate(cr, 45, 396, 710, 170, Material::Parchment, 14);
  });
  // Each scene has a number, sky gradient colours, a sun colour and a front painter that receives
  // the picture width.
  struct Scene {
    int number;
    Rgb skyTop;
    Rgb skyBottom;
    Rgb sun;
    void (*front)(cairo_t*, int);
  };
  const std::vector<Scene> scenes = {
      {1, Palette::kSky.Shade(0.3), Palette::kSky.Shade(-0.1), Palette::kWhite, DrawWaterfallFront},
      {2, Palette::kMagic.Shade(-0.6), Palette::kMagic.Shade(-0.1), Palette::kIce, DrawRaidFront},
      {3, Palette::kMagic.Shade(-0.3), Palette::kFog.Shade(-0.2), Palette::kFog, DrawClosedPathFront},
      {4, Palette::kGold.Shade(0.4), Palette::kFire.Shade(0.3), Palette::kGold, DrawHomewardFront},
      {5, Palette::kSky.Shade(0.4), Palette::kSky, Palette::kWhite, DrawFeastFront}};
  for (const Scene& scene : scenes) {
    // Names are built as "0" plus the number, so scene 1 layer 3 becomes "..._01_layer_03". The
    // scheme only gives two digits for numbers below 10.
    const std::string base = folder + "stoty_pic_0" + std::to_string(scene.number) + "_layer_0";
    // Each lambda captures scene by value, so the pictures do not depend on the local scenes
    // vector.
    AddPicture(kit, base + "1", kStoryW, kStoryH, [scene](cairo_t* cr) {
      DrawSky(cr, kStoryW, scene.skyTop, scene.skyBottom);
      cairo_new_path(cr);
      Glow(cr, 520, 80, 60, scene.sun, 0.7);
      // Only the night scene (2) gets stars: forty small glows in the top 200 px.
      if (scene.number == 2) {
        Random stars("night");
        for (int i = 0; i < 40; ++i)
          Glow(cr, stars.Range(0, kStoryW), stars.Range(0, 200), 2.5, Palette::kWhite, 0.9);
      }
    });
    // Layer 2 scrolls and wraps, so its clouds are drawn twice, one picture width apart.
    AddPicture(kit, base + "2", kStoryW, kStoryH, [scene](cairo_t* cr) {
      // Clouds are faint in the night scene (0.18) and stronger in the others (0.45).
      const double alpha = scene.number == 2 ? 0.18 : 0.45;
      for (int k = 0; k < 4; ++k) {
        for (const double shift : {0.0, -static_cast<double>(kStoryW)}) {
          // Cloud x values are 80, 250, 420 and 590, each repeated 682 px to the left (590 becomes
          // −92), with y alternating between 60 and 100.
          DrawCloud(cr, 80 + k * 170 + shift, 60.0 + (k % 2) * 40, 45, Palette::kWhite, alpha, 0);
        }
      }
    });
    // The opening picture's front pans 180 pixels along the waterfall, so it is that much wider.
    const int w = scene.number == 1 ? kStoryW + 180 : kStoryW;
    // The width is captured with the scene so the front painter receives 862 for scene 1 and 682
    // otherwise.
    AddPicture(kit, base + "3", w, kStoryH, [scene, w](cairo_t* cr) { scene.front(cr, w); });
  }
  // Added over the dark channel of the cliff: streaks and foam falling, looping over the 21 frames.
  AddSequence(kit, folder + "waterfall/waterfall_%.4i", 0, 20, 120, 164, [](cairo_t* cr, double phase) {
    // Scaling by 20/21 means a phase of 1 maps to 20/21 of a cycle, so a last frame at phase 1
    // stops one step before the first frame's position returns.
    const double loop = phase * 20.0 / 21.0;
    cairo_rectangle(cr, 14, 0, 92, 164);
    FillVertical(cr, 0, 164, Palette::kSky.Shade(-0.3), Palette::kSky.Shade(-0.1), 0.35);
    cairo_new_path(cr);
    // A new Random with the same seed is made each frame, so every frame draws the same 16 streaks
    // and only loop moves them down.
    Random streaks("waterfall");
    for (int i = 0; i < 16; ++i) {
      // The streaks sit 5.5 px apart from x 18, ±1.5. The last, at about 100.5, stays inside the
      // 14 to 106 band.
      const double x = 18 + i * 5.5 + streaks.Range(-1.5, 1.5);
      const double length = streaks.Range(18, 40);
      const double offset = streaks.Range(0, 1);
      for (int copy = -1; copy <= 1; ++copy) {
        // Each streak is drawn three times, a picture height apart. With offset fraction 0.9 the
        // main copy is at y 147.6 and runs past the bottom, while the copy at −16.4 shows its end
        // at the top.
        const double y = (std::fmod(loop + offset, 1.0) + copy) * 164;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + length);
      }
      Outline(cr, Palette::kIce.Shade(0.3), 2.2, 0.7);
    }
    for (int i = 0; i < 6; ++i) {
      // Six foam glows along the bottom bob ±3 px, each a sixth of a cycle after its neighbour.
      const double bob = 3 * std::sin(2 * kPi * (loop + i / 6.0));
      Glow(cr, 20 + i * 16, 156 + bob, 14, Palette::kWhite, 0.55);
    }
  });
  AddPicture(kit, folder + "stoty_pic_03_curtain", 256, 256, [](cairo_t* cr) {
    // Lianas hanging across the cave, each with leaves, thinning out towards their ends.
    Random vines("curtain");
    for (int i = 0; i < 11; ++i) {
      // Eleven vines 23.5 px apart run from x 10 to 245, ±4, inside the 256 px picture, and are
      // 170 to 250 px long.
      const double x = 10 + i * 23.5 + vines.Range(-4, 4);
      const double length = vines.Range(170, 250);
      cairo_move_to(cr, x, 0);
      cairo_curve_to(cr, x + vines.Range(-10, 10), length * 0.4, x + vines.Range(-10, 10), length * 0.7, x,
                     length);
      // The gradient runs along each vine's own length, from opaque dark leaf at the top to
      // 0.6-alpha leaf at its end.
      cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, length);
      cairo_pattern_add_color_stop_rgba(fade, 0, Palette::kLeafDark.r, Palette::kLeafDark.g,
                                        Palette::kLeafDark.b, 1);
      cairo_pattern_add_color_stop_rgba(fade, 1, Palette::kLeaf.r, Palette::kLeaf.g, Palette::kLeaf.b, 0.6);
      cairo_set_source(cr, fade);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_pattern_destroy(fade);
      // Leaves start 8 to 20 px down and step 14 to 22 px until 8 px before the end. The number of
      // leaves varies, which changes the random draws left for the following vines.
      for (double y = vines.Range(8, 20); y < length - 8; y += vines.Range(14, 22)) {
        // Each leaf goes left or right with equal chance and has its own shade between −0.3 and
        // 0.2.
        const double side = vines.Range(0, 1) < 0.5 ? -1 : 1;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * 6, y - 6, x + side * 14, y - 2, x + side * 16, y + 4);
        cairo_curve_to(cr, x + side * 10, y + 6, x + side * 4, y + 5, x, y);
        SetColour(cr, Palette::kLeaf.Shade(vines.Range(-0.3, 0.2)), 0.95);
        cairo_fill(cr);
      }
    }
  });
  AddPicture(kit, folder + "enchantress_01", kScreenW, kScreenH, [](cairo_t* cr) {
    // Mira, the narrator: a figure at the lower left of the screen.
    cairo_move_to(cr, 20, 600);
    cairo_curve_to(cr, 30, 470, 80, 420, 120, 420);
    cairo_curve_to(cr, 160, 420, 210, 470, 220, 600);
    cairo_close_path(cr);
    FillVertical(cr, 420, 600, Palette::kLeaf, Palette::kLeafDark);
    Outline(cr, Palette::kInk, 3);
    cairo_arc(cr, 120, 380, 44, 0, 2 * kPi);
    FillVertical(cr, 336, 424, Palette::kParchment, Palette::kBronze.Shade(0.3));
    Outline(cr, Palette::kInk, 3);
    // The hair is the upper half-disc of radius 50 centred 20 px above the head's centre.
    cairo_arc(cr, 120, 360, 50, kPi, 2 * kPi);
    SetColour(cr, Palette::kWoodDark);
    cairo_fill(cr);
  });
  // Four frames on the full screen. The eyes at (104, 382) and (136, 382) lie within the head
  // drawn in enchantress_01.
  AddSequence(kit, folder + "enchantress_eyes/enchantress_eyes_%.2i", 1, 4, kScreenW, kScreenH, [](cairo_t* cr, double phase) {
    // open is 1 at phase 0 and 1 and falls to 0 at phase 0.5, so the sequence is one blink.
    const double open = 1 - std::sin(phase * kPi);
    for (const double x : {104.0, 136.0}) {
      cairo_save(cr);
      cairo_translate(cr, x, 382);
      // Clamping at 0.1 keeps the scale non-zero, since a zero scale would make cairo's matrix
      // non-invertible and leave the context in an error state.
      cairo_scale(cr, 1, std::max(0.1, open));
      cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, Palette::kInk);
      cairo_fill(cr);
    }
  });
  for (const auto& [name, hue] : {std::pair{"level_defeat_01", Palette::kStone}, std::pair{"level_defeat_02", Palette::kMagic}}) {
    // Each defeat picture is a 244 x 150 stone plate with a 34 px ball of its own hue in the
    // middle.
    AddPicture(kit, folder + name, 244, 150, [h = hue](cairo_t* cr) {
      DrawPlate(cr, 0, 0, 244, 150, Material::Stone, 10);
      DrawBall(cr, 122, 80, 34, h);
    });
  }
}

void AddTutorialArt(Kit& kit) {
  AddPicture(kit, "images/hud/dialogs/dialog_frame", 640, 170,
             [](cairo_t* cr) { DrawPlate(cr, 0, 0, 640, 170, Material::Parchment, 18); });
  AddPicture(kit, "images/hud/dialogs/dialog_frame_02", 720, 200,
             [](cairo_t* cr) { DrawPlate(cr, 0, 0, 720, 200, Material::Parchment, 18); });
  AddPicture(kit, "images/hud/dialogs/bonus_frame", 160, 160, [](cairo_t* cr) {
    // The gold glow fills the 160 px frame, and a 60 px ring is stroked over it.
    Glow(cr, 80, 80, 80, Palette::kGold, 0.5);
    cairo_arc(cr, 80, 80, 60, 0, 2 * kPi);
    Outline(cr, Palette::kGold, 4);
  });
  for (const auto& [name, liquid] : {std::pair{"hud_bottle_green", Palette::kLeafLight}, std::pair{"hud_bottle_health", Palette::kHealth}}) {
    // std::string is needed because name is a const char*, and adding two string literals does not
    // compile.
    AddPicture(kit, std::string("images/hud/bottles/") + name, 60, 100, [l = liquid](cairo_t* cr) {
      // The neck is 16 x 20 at the top centre, and the body below is 44 x 72 with 14 px corners.
      // The liquid gradient covers the body's y range, 24 to 96.
      RoundedRect(cr, 22, 4, 16, 20, 3);
      SetColour(cr, Palette::kWood);
      cairo_fill(cr);
      RoundedRect(cr, 8, 24, 44, 72, 14);
      FillVertical(cr, 24, 96, l.Shade(0.3), l.Shade(-0.3));
      Outline(cr, Palette::kInk, 2);
    });
  }
  // Arrows point like the keys of a number pad: 1 down-left, 3 down-right, 7 up-left, 9 up-right, with
  // the tip in that corner of the 60 x 60 picture.
  for (const auto& [number, dx, dy] : {std::tuple{1, -1.0, 1.0}, std::tuple{3, 1.0, 1.0}, std::tuple{7, -1.0, -1.0},
                                       std::tuple{9, 1.0, -1.0}}) {
    const std::string name = "arrow_" + std::to_string(number);
    AddSequence(kit, "images/mainmenu/arrows/" + name + "/" + name + "_%.4i", 1, 20, 60, 60,
                [ax = dx, ay = dy](cairo_t* cr, double phase) {
                  // The arrow swings ±5 px along its own direction. Translating by 30 − a·pull
                  // pulls it back for positive pull and pushes it towards its corner for negative
                  // pull.
                  const double pull = 5 * std::sin(phase * 2 * kPi);
                  cairo_save(cr);
                  cairo_translate(cr, 30 - ax * pull, 30 - ay * pull);
                  // atan2 of the diagonal gives the heading in y-down coordinates: arrow 3 (1, 1)
                  // turns π/4 to point down-right.
                  cairo_rotate(cr, std::atan2(ay, ax));
                  // The tip is at 26 along the local axis and the tail at −22. At rest the tip of
                  // arrow 9 lies about 18.4 px right and up from the centre, at (48.4, 11.6).
                  cairo_move_to(cr, 26, 0);
                  cairo_line_to(cr, 8, -13);
                  cairo_line_to(cr, 8, -5);
                  cairo_line_to(cr, -22, -5);
                  cairo_line_to(cr, -22, 5);
                  cairo_line_to(cr, 8, 5);
                  cairo_line_to(cr, 8, 13);
                  cairo_close_path(cr);
                  cairo_restore(cr);
                  // The path was built under the rotation but is filled after the restore, so the
                  // gold-to-fire gradient runs straight down the picture whatever the arrow's
                  // direction.
                  FillVertical(cr, 0, 60, Palette::kGold.Shade(0.3), Palette::kFire);
                  Outline(cr, Palette::kInk, 2);
                });
  }
}

}  // namespace

// Adds the world map, story and tutorial pictures to the kit, in that order.
void AddMapStoryArt(Kit& kit) {
  AddWorldMap(kit);
  AddStoryScreens(kit);
  AddTutorialArt(kit);
}

}  // namespace Datakit
