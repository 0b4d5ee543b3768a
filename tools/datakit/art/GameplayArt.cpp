/*
 * Draws the in-game sprites (balls, bricks with their locks and ice, baskets, tubes, bees, life
 * hearts and cursors) and registers each through AddPicture or AddSequence. AddGameplayArt runs
 * the seven adders. The size constants at the top tie each picture to its physics shape. Animated
 * sets are sequences whose lambda draws a frame from its phase, and variants such as mirrored ice,
 * crack stages and basket layers come from calling one draw routine with different arguments.
 */
#include <cmath>
#include <string>

#include "game/data/DataKitNames.h"
#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The ball is a physics circle of radius 12; the picture adds a pixel of outline around it.
constexpr int kBallSize = 26;
constexpr double kBallCentre = kBallSize / 2.0;
constexpr double kBallRadius = 12.5;
// The brick picture's size is the brick's physics rectangle: a plank long enough for neighbours that
// lean the same way to form a ramp, thin enough to leave a gap a ball falls through.
constexpr int kBrickLength = 54;
constexpr int kBrickThickness = 12;
// The lock's size is its physics box; it covers a tilted brick (54 x 12 at 45 degrees spans 47).
constexpr int kLockSize = 44;
// The size of the first wings frame is a bee's hit box.
constexpr int kBeeWidth = 48;
constexpr int kBeeHeight = 40;

void AddBalls(Kit& kit) {
  for (const BallColour colour : kBallColours) {
    AddPicture(kit, std::string("images/balls/ball_") + NameOf(colour), kBallSize, kBallSize,
               [colour](cairo_t* cr) { DrawColourBall(cr, kBallCentre, kBallCentre, kBallRadius, colour); });
  }
  // A gold medal 1 px smaller than a ball, with a light five-pointed star (outer radius 6.5, inner
  // 2.8) on top.
  AddPicture(kit, "images/balls/ball_bonus", kBallSize, kBallSize, [](cairo_t* cr) {
    DrawMedal(cr, kBallCentre, kBallCentre, kBallRadius - 1, Palette::kGold);
    StarPath(cr, kBallCentre, kBallCentre, 6.5, 2.8, 5);
    SetColour(cr, Palette::kGold.Shade(0.7));
    cairo_fill(cr);
  });
  AddPicture(kit, "images/balls/ball_ice", kBallSize, kBallSize, [](cairo_t* cr) {
    DrawBall(cr, kBallCentre, kBallCentre, kBallRadius, Palette::kIce);
    // Three 16 px strokes 60 degrees apart form a six-armed frost mark, stroked once at 55%
    // opacity.
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, kBallCentre, kBallCentre);
      cairo_rotate(cr, i * kPi / 3);
      cairo_move_to(cr, -8, 0);
      cairo_line_to(cr, 8, 0);
      cairo_restore(cr);
    }
    Outline(cr, Palette::kDeepWater, 1.6, 0.55);
  });
  AddPicture(kit, "images/balls/ball_fog", kBallSize, kBallSize, [](cairo_t* cr) {
    DrawBall(cr, kBallCentre, kBallCentre, kBallRadius, Palette::kFog);
    cairo_arc(cr, kBallCentre, kBallCentre, 6, 0, 1.6 * kPi);
    Outline(cr, Palette::kMagic.Shade(-0.3), 2, 0.7);
  });
  AddPicture(kit, "images/balls/ball_key", kBallSize, kBallSize, [](cairo_t* cr) {
    DrawBall(cr, kBallCentre, kBallCentre, kBallRadius, Palette::kBronze);
    cairo_arc(cr, kBallCentre - 3.5, kBallCentre, 3.5, 0, 2 * kPi);
    cairo_move_to(cr, kBallCentre, kBallCentre);
    cairo_line_to(cr, kBallCentre + 8, kBallCentre);
    cairo_move_to(cr, kBallCentre + 6, kBallCentre);
    cairo_line_to(cr, kBallCentre + 6, kBallCentre + 4);
    Outline(cr, Palette::kParchment, 2);
  });
  // Highlights drawn additively over every ball and coin: light on black.
  for (const char* name : {"images/balls/balls_top", "images/balls/coin_top"}) {
    AddPicture(kit, name, kBallSize, kBallSize,
               [](cairo_t* cr) { Glow(cr, kBallCentre - 3.5, kBallCentre - 4.5, 6, Palette::kWhite, 0.55); });
  }
  // The picture is 6 px larger (32 px) to leave room for the fuse. The ball sits 2 px below the
  // centre, and the fuse curls up and right to the spark at (c + 10, c - 14).
  AddSequence(kit, "images/balls/ball_bomb/ball_bomb_%.4d", 1, 10, kBallSize + 6, kBallSize + 6,
              [](cairo_t* cr, double phase) {
                const double c = (kBallSize + 6) / 2.0;
                DrawBall(cr, c, c + 2, kBallRadius, Palette::kStoneDark.Shade(-0.5));
                cairo_move_to(cr, c + 4, c - 8);
                cairo_curve_to(cr, c + 6, c - 12, c + 9, c - 12, c + 10, c - 14);
                Outline(cr, Palette::kWood, 2);
                // The spark's radius swings between 1 and 5, three times per sequence.
                Glow(cr, c + 10, c - 14, 3 + 2 * std::sin(phase * 2 * kPi * 3), Palette::kFire, 1);
              });
  AddSequence(kit, "images/balls/ball_health/ball_health_%.4d", 1, 10, kBallSize, kBallSize,
              [](cairo_t* cr, double phase) {
                DrawBall(cr, kBallCentre, kBallCentre, kBallRadius, Palette::kHealth);
                // The arms pulse between 3.5 and 5.5 px once per sequence; both bars are filled
                // together.
                const double arm = 4.5 + std::sin(phase * 2 * kPi) * 1.0;
                cairo_rectangle(cr, kBallCentre - arm, kBallCentre - 1.8, 2 * arm, 3.6);
                cairo_rectangle(cr, kBallCentre - 1.8, kBallCentre - arm, 3.6, 2 * arm);
                SetColour(cr, Palette::kWhite);
                cairo_fill(cr);
              });
}

void DrawPlank(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, h / 2.5);
  FillVertical(cr, y, y + h, Palette::kWoodLight.Shade(0.2), Palette::kWood);
  Outline(cr, Palette::kWoodDark, 1.2);
  cairo_move_to(cr, x + 5, y + h * 0.45);
  cairo_line_to(cr, x + w - 5, y + h * 0.45);
  Outline(cr, Palette::kWoodDark, 0.8, 0.4);
  for (const double nail : {x + 5.0, x + w - 5.0}) {
    cairo_arc(cr, nail, y + h / 2, 1.4, 0, 2 * kPi);
    SetColour(cr, Palette::kStoneDark);
    cairo_fill(cr);
  }
}

// Draws a padlock in the 44 px lock square: shackle, gradient body in `metal`, ink keyhole. A
// `glow` above zero first puts a gold halo behind everything; 0 skips it, as the plain lock does.
void DrawLock(cairo_t* cr, const Rgb& metal, double glow) {
  const double s = kLockSize;
  if (glow > 0) Glow(cr, s / 2, s / 2, s / 2, Palette::kGold, glow);
  // Angles pi to 2 pi run over the top of the circle because y grows downward; at 44 px the
  // shackle is centred at (22, 16.7) with radius 8.8 and stands on the body's top edge.
  cairo_arc(cr, s / 2, s * 0.38, s * 0.2, kPi, 2 * kPi);
  Outline(cr, Palette::kStoneDark, 4.5);
  RoundedRect(cr, s * 0.2, s * 0.38, s * 0.6, s * 0.48, 4);
  FillVertical(cr, s * 0.38, s * 0.86, metal.Shade(0.4), metal.Shade(-0.3));
  Outline(cr, metal.Shade(-0.65), 1.5);
  cairo_arc(cr, s / 2, s * 0.56, s * 0.06, 0, 2 * kPi);
  cairo_rectangle(cr, s / 2 - 1.5, s * 0.58, 3, s * 0.14);
  SetColour(cr, Palette::kInk);
  cairo_fill(cr);
}

// Ice over a plank, drawn flat: the game turns it with the brick. `grow` 0..1 builds the ice up.
void DrawBrickIce(cairo_t* cr, int w, int h, double grow, bool mirrored) {
  // Mirroring shifts by w and flips x, so the ice grows from the right end. The transform is never
  // restored here, so DrawCracks draws its cracks in the same flipped space.
  if (mirrored) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // The ice width runs from 6 px at grow 0 to w - 6 at grow 1; for the 62 px ice picture that is 6
  // to 56, leaving 4 px at the far end.
  const double visible = 6 + (w - 12) * grow;
  RoundedRect(cr, 2, 2, visible, h - 4, 5);
  FillVertical(cr, 2, h - 2, Palette::kIce.Shade(0.5), Palette::kIce, 0.85);
  Outline(cr, Palette::kWater, 1.2, 0.8);
  cairo_move_to(cr, 6, 5);
  // The highlight ends at x 8 or later, so it keeps some length when the ice has barely started.
  cairo_line_to(cr, std::max(8.0, visible - 6), 5);
  Outline(cr, Palette::kWhite, 1.5, 0.8);
}

void DrawCracks(cairo_t* cr, int w, int h, int stage, bool mirrored) {
  DrawBrickIce(cr, w, h, 1.0, mirrored);
  // Stage s adds s + 1 cracks, 12 px apart from x 10: stage 3 draws them at 10, 22, 34 and 46, all
  // on fully grown ice.
  for (int i = 0; i <= stage; ++i) {
    const double x = 10 + i * 12;
    cairo_move_to(cr, x, 3);
    cairo_line_to(cr, x + 4, h / 2.0);
    cairo_line_to(cr, x - 2, h - 3);
  }
  Outline(cr, Palette::kDeepWater, 1.1, 0.9);
}

void AddBricks(Kit& kit) {
  AddPicture(kit, "images/brick", kBrickLength, kBrickThickness,
             [](cairo_t* cr) { DrawPlank(cr, 0, 0, kBrickLength, kBrickThickness); });
  AddPicture(kit, "images/hud/locks/lock", kLockSize, kLockSize, [](cairo_t* cr) { DrawLock(cr, Palette::kGold, 0); });
  AddPicture(kit, "images/hud/locks/lock_hit", kLockSize, kLockSize,
             [](cairo_t* cr) { DrawLock(cr, Palette::kWhite, 0.8); });
  AddPicture(kit, "images/hud/locks/lock_over", kLockSize, kLockSize,
             [](cairo_t* cr) { DrawLock(cr, Palette::kGold.Shade(0.4), 0.6); });
  // The ice pictures are 8 px larger than the brick both ways, 62 x 20.
  constexpr int kIceW = kBrickLength + 8;
  constexpr int kIceH = kBrickThickness + 8;
  // Each side gets a 16-frame growth sequence (frames 0 to 15) and four damage pictures, _00 to
  // _03.
  for (const bool right : {false, true}) {
    const std::string side = right ? "right" : "left";
    AddSequence(kit, "images/effects/freeze_brick_" + side + "/freeze_brick_" + side + "_%.4d", 0, 15, kIceW, kIceH,
                [right](cairo_t* cr, double phase) { DrawBrickIce(cr, kIceW, kIceH, phase, right); });
    for (int stage = 0; stage < 4; ++stage) {
      AddPicture(kit, FormatFrame("images/effects/freeze_brick_" + side + "_damage/freeze_brick_" + side + "_damage_%.2d", stage),
                 kIceW, kIceH, [stage, right](cairo_t* cr) { DrawCracks(cr, kIceW, kIceH, stage, right); });
    }
  }
}

// A basket fills one 80-px column above the floor; its three layers are the wicker body with the
// colour's mark, the level of collected balls, and a glass sheen on top.
constexpr int kBasketSize = 80;

// Draws the wicker body: a trapezoid from y 22 to 78, weave lines, a rim band in the colour's hue,
// and a hue disc at (40, 52) holding the white shape mark, so each colour reads by shape as well.
// A `glow` above zero adds a hued halo behind.
void DrawBasketBody(cairo_t* cr, BallColour colour, double glow) {
  const Rgb hue = HueOf(colour);
  if (glow > 0) Glow(cr, 40, 45, 42, hue.Shade(0.4), glow);
  cairo_move_to(cr, 6, 22);
  cairo_line_to(cr, 74, 22);
  cairo_line_to(cr, 66, 78);
  cairo_line_to(cr, 14, 78);
  cairo_close_path(cr);
  FillVertical(cr, 22, 78, Palette::kWoodLight, Palette::kWoodDark);
  Outline(cr, Palette::kInk, 2);
  // Weave lines run every 9 px from y 32 to 68, each inset 4 px plus 0.12 px per pixel of depth so
  // they stay inside the sloping sides.
  for (double y = 32; y < 76; y += 9) {
    cairo_move_to(cr, 10 + (y - 22) * 0.12, y);
    cairo_line_to(cr, 70 - (y - 22) * 0.12, y);
  }
  Outline(cr, Palette::kWoodDark, 1.2, 0.6);
  RoundedRect(cr, 3, 16, 74, 10, 4);
  FillVertical(cr, 16, 26, hue.Shade(0.3), hue.Shade(-0.2));
  Outline(cr, hue.Shade(-0.6), 1.5);
  cairo_arc(cr, 40, 52, 14, 0, 2 * kPi);
  SetColour(cr, hue);
  cairo_fill_preserve(cr);
  Outline(cr, Palette::kInk, 1.5);
  ShapeMarkPath(cr, colour, 40, 52, 16);
  SetColour(cr, Palette::kWhite);
  cairo_fill(cr);
}

// Five balls across x 20 to 60, raised 6 px at full level, every other one 3 px lower; at level
// 0.5 their centres sit at y 17 and 20.
void DrawBasketLevel(cairo_t* cr, BallColour colour, double level) {
  const Rgb hue = HueOf(colour);
  for (int i = 0; i < 5; ++i) {
    const double x = 20 + i * 10;
    const double y = 20 - 6 * level + (i % 2) * 3;
    DrawBall(cr, x, y, 6, hue);
  }
}

// A narrow slanted strip down the left side whose opacity runs from 0.25 at shine 0 to 0.75 at
// shine 1.
void DrawBasketGlass(cairo_t* cr, double shine) {
  cairo_move_to(cr, 12, 28);
  cairo_line_to(cr, 20, 28);
  cairo_line_to(cr, 16, 72);
  cairo_line_to(cr, 10, 72);
  cairo_close_path(cr);
  SetColour(cr, Palette::kWhite, 0.25 + 0.5 * shine);
  cairo_fill(cr);
}

// Per colour: three still layers (_over, _level_over, _glass_over) and three 20-frame collect
// sequences for the same layers. Body and glass pulse with sin(phase * pi), 0 at phase 0 and 1 and
// 1 at 0.5, while the level rises with phase.
void AddBaskets(Kit& kit) {
  for (const BallColour colour : kBallColours) {
    const std::string base = std::string("images/baskets/basket_") + NameOf(colour);
    AddPicture(kit, base + "_over", kBasketSize, kBasketSize, [colour](cairo_t* cr) { DrawBasketBody(cr, colour, 0); });
    AddPicture(kit, base + "_level_over", kBasketSize, kBasketSize,
               [colour](cairo_t* cr) { DrawBasketLevel(cr, colour, 0.5); });
    AddPicture(kit, base + "_glass_over", kBasketSize, kBasketSize, [](cairo_t* cr) { DrawBasketGlass(cr, 0); });
    const std::string name = std::string("basket_") + NameOf(colour);
    AddSequence(kit, "images/baskets/" + name + "_collect/" + name + "_collect_%.4i", 1, 20, kBasketSize, kBasketSize,
                [colour](cairo_t* cr, double phase) { DrawBasketBody(cr, colour, 0.7 * std::sin(phase * kPi)); });
    AddSequence(kit, "images/baskets/" + name + "_glass_collect/" + name + "_glass_collect_%.4i", 1, 20, kBasketSize,
                kBasketSize, [](cairo_t* cr, double phase) { DrawBasketGlass(cr, std::sin(phase * kPi)); });
    AddSequence(kit, "images/baskets/" + name + "_level_collect/" + name + "_level_collect_%.4i", 1, 20, kBasketSize,
                kBasketSize, [colour](cairo_t* cr, double phase) { DrawBasketLevel(cr, colour, phase); });
  }
  // Six bubbles a sixth of a cycle apart rise 60 px, growing from radius 2 to 5 as they fade, and
  // wrap with fmod.
  AddSequence(kit, "images/baskets/basket_bubbles/basket_bubbles_%.4i", 1, 30, kBasketSize, kBasketSize,
              [](cairo_t* cr, double phase) {
                for (int i = 0; i < 6; ++i) {
                  const double t = std::fmod(phase + i / 6.0, 1.0);
                  cairo_arc(cr, 15 + i * 10, 75 - 60 * t, 2 + 3 * t, 0, 2 * kPi);
                  Outline(cr, Palette::kWhite, 1.2, 1 - t);
                }
              });
  AddSequence(kit, "images/baskets/basket_complete/basket_complete_%.4i", 1, 50, kBasketSize, kBasketSize,
              [](cairo_t* cr, double phase) {
                // The star grows from outer radius 10 to 36, turns half a circle and fades to 20%
                // opacity at phase 1.
                StarPath(cr, 40, 40, 10 + 26 * phase, 5 + 10 * phase, 5, phase * kPi);
                SetColour(cr, Palette::kGold, 1 - phase * 0.8);
                cairo_fill(cr);
              });
}

// A stone shaft with a wooden collar at its mouth; `squeeze` widens the collar by that many pixels
// per side, and at 2 it spans x 0 to 48, the full picture width.
void DrawTube(cairo_t* cr, double squeeze) {
  RoundedRect(cr, 6, 0, 36, 40, 6);
  FillVertical(cr, 0, 40, Palette::kStone, Palette::kStoneDark);
  Outline(cr, Palette::kInk, 2);
  RoundedRect(cr, 2 - squeeze, 34, 44 + 2 * squeeze, 14, 5);
  FillVertical(cr, 34, 48, Palette::kWoodLight, Palette::kWoodDark);
  Outline(cr, Palette::kInk, 2);
}

void AddTubes(Kit& kit) {
  AddPicture(kit, "images/tube", 48, 50, [](cairo_t* cr) { DrawTube(cr, 0); });
  // The collar swells by 2 * sin(phase * pi), reaching the full 2 px mid-sequence.
  AddSequence(kit, KitNames::kTubeDropFrames, 1, KitNames::kTubeDropFrameCount, 48, 50,
              [](cairo_t* cr, double phase) { DrawTube(cr, 2 * std::sin(phase * kPi)); });
}

// Draws either the wings layer or the body layer of a bee: with `wings` set it paints two
// translucent wings and returns. Otherwise it draws a body ellipse 1.25 times wider than tall,
// with stripes and an eye; `hurt` wobbles the body and reddens the eye, and `carrying` adds two
// legs.
void DrawBee(cairo_t* cr, double phase, bool wings, bool hurt, bool carrying) {
  const double cx = kBeeWidth / 2.0;
  const double cy = kBeeHeight / 2.0 + 2;
  if (wings) {
    // Six flaps per sequence, the wings' height scale swinging between 0.2 and 0.9.
    const double flap = std::sin(phase * 2 * kPi * 6);
    for (const double side : {-1.0, 1.0}) {
      cairo_save(cr);
      cairo_translate(cr, cx + side * 4, cy - 9);
      cairo_scale(cr, 1, 0.55 + 0.35 * flap);
      cairo_arc(cr, side * 6, -6, 9, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, Palette::kSky.Shade(0.6), 0.75);
      cairo_fill(cr);
    }
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The wobble tilts only the body ellipse, by up to 0.3 rad, three times per sequence; the eye
  // stays put.
  if (hurt) cairo_rotate(cr, 0.3 * std::sin(phase * 2 * kPi * 3));
  cairo_scale(cr, 1.25, 1);
  cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
  cairo_restore(cr);
  FillVertical(cr, cy - 11, cy + 11, Palette::kGold.Shade(0.3), Palette::kGold.Shade(-0.2));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int stripe = -1; stripe <= 1; ++stripe) cairo_rectangle(cr, cx + stripe * 8 - 2, cy - 12, 4.5, 24);
  SetColour(cr, Palette::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
  Outline(cr, Palette::kInk, 1.5);
  cairo_arc(cr, cx + 11, cy - 3, 2.2, 0, 2 * kPi);
  SetColour(cr, hurt ? Palette::kHealth : Palette::kInk);
  cairo_fill(cr);
  if (carrying) {
    cairo_move_to(cr, cx - 4, cy + 10);
    cairo_line_to(cr, cx - 6, cy + 17);
    cairo_move_to(cr, cx + 4, cy + 10);
    cairo_line_to(cr, cx + 6, cy + 17);
    Outline(cr, Palette::kInk, 1.5);
  }
}

void AddBees(Kit& kit) {
  const std::string folder = "images/effects/flying_bee/";
  // Flying and being hit each come as a wings sequence and a body sequence; eating has a body
  // sequence only, with legs.
  const struct {
    const char* name;
    bool wings, hurt, carrying;
  } sequences[] = {{"fat_bee_fly_right_wings", true, false, false},
                   {"fat_bee_fly_right", false, false, false},
                   {"fat_bee_hit_right_wings", true, true, false},
                   {"fat_bee_hit_right", false, true, false},
                   {"fat_bee_eat_right", false, false, true}};
  for (const auto& s : sequences) {
    AddSequence(kit, folder + s.name + "/" + s.name + "_%.4i", 1, 30, kBeeWidth, kBeeHeight,
                [s](cairo_t* cr, double phase) { DrawBee(cr, phase, s.wings, s.hurt, s.carrying); });
  }
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  cairo_move_to(cr, cx, cy + size * 0.45);
  cairo_curve_to(cr, cx - size * 0.9, cy - size * 0.1, cx - size * 0.4, cy - size * 0.75, cx, cy - size * 0.25);
  cairo_curve_to(cr, cx + size * 0.4, cy - size * 0.75, cx + size * 0.9, cy - size * 0.1, cx, cy + size * 0.45);
  cairo_close_path(cr);
}

void AddLives(Kit& kit) {
  AddSequence(kit, KitNames::kLifeGainFrames, 1, KitNames::kLifeFrameCount, 48, 48, [](cairo_t* cr, double phase) {
    // The heart eases from size 10 to 36 along a quarter sine, reaching full size at phase 1 / 1.3
    // (about 0.77) and holding; at phase 0.5 the size is about 32.2. The halo fades as it grows.
    const double size = 10 + 26 * std::sin(std::min(1.0, phase * 1.3) * kPi / 2);
    Glow(cr, 24, 24, 24, Palette::kHealth, 0.6 * (1 - phase));
    HeartPath(cr, 24, 26, size);
    FillVertical(cr, 10, 40, Palette::kHealth.Shade(0.3), HueOf(BallColour::Red));
    Outline(cr, Palette::kInk, 1.5);
  });
  AddSequence(kit, KitNames::kLifeLossFrames, 1, KitNames::kLifeFrameCount, 48, 48, [](cairo_t* cr, double phase) {
    // The lost heart slides 14 px down, shrinks to half its 36 px size and fades out by phase 1.
    HeartPath(cr, 24, 26 + 14 * phase, 36 * (1 - 0.5 * phase));
    FillVertical(cr, 10, 48, Palette::kHealth.Shade(-0.3 * phase), HueOf(BallColour::Red), 1 - phase);
    Outline(cr, Palette::kInk, 1.5, 1 - phase);
  });
}

// Cursors are drawn centred on the mouse, so every picture keeps its hot spot at the centre.
constexpr int kCursorSize = 40;

void DrawArrowCursor(cairo_t* cr) {
  const double c = kCursorSize / 2.0;
  cairo_move_to(cr, c, c);
  cairo_line_to(cr, c, c + 17);
  cairo_line_to(cr, c + 4.5, c + 13);
  cairo_line_to(cr, c + 8, c + 19);
  cairo_line_to(cr, c + 11, c + 17.5);
  cairo_line_to(cr, c + 7.5, c + 11.5);
  cairo_line_to(cr, c + 12.5, c + 11.5);
  cairo_close_path(cr);
  SetColour(cr, Palette::kParchment);
  cairo_fill_preserve(cr);
  Outline(cr, Palette::kInk, 1.5);
}

// Draws a hammer turned by `angle` about the cursor centre: the wooden handle extends mostly below
// the centre and the head, shaded from `head`, sits above it.
void DrawHammer(cairo_t* cr, double angle, const Rgb& head) {
  const double c = kCursorSize / 2.0;
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -2, -4, 4, 20);
  SetColour(cr, Palette::kWood);
  cairo_fill_preserve(cr);
  Outline(cr, Palette::kInk, 1.2);
  RoundedRect(cr, -10, -12, 20, 10, 3);
  FillVertical(cr, -12, -2, head.Shade(0.4), head.Shade(-0.3));
  Outline(cr, Palette::kInk, 1.5);
  cairo_restore(cr);
}

void DrawSwatter(cairo_t* cr, bool open) {
  const double c = kCursorSize / 2.0;
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, open ? -0.5 : 0.1);
  cairo_rectangle(cr, -1.5, 2, 3, 16);
  SetColour(cr, Palette::kWood);
  cairo_fill(cr);
  RoundedRect(cr, -8, -12, 16, 15, 3);
  SetColour(cr, Palette::kLeaf, 0.9);
  cairo_fill_preserve(cr);
  Outline(cr, Palette::kInk, 1.5);
  cairo_restore(cr);
}

void AddCursors(Kit& kit) {
  const std::string folder = "images/hud/cursors/";
  const double c = kCursorSize / 2.0;
  AddPicture(kit, folder + "pointer_cursor", kCursorSize, kCursorSize, DrawArrowCursor);
  AddPicture(kit, folder + "pickup_cursor", kCursorSize, kCursorSize, [c](cairo_t* cr) {
    // The ring is built twice, stroked 4 px in ink and then 2 px in gold on top, so an ink edge
    // frames the gold; the key cursor does the same.
    cairo_arc(cr, c, c, 9, 0, 2 * kPi);
    Outline(cr, Palette::kInk, 4);
    cairo_arc(cr, c, c, 9, 0, 2 * kPi);
    Outline(cr, Palette::kGold, 2);
    cairo_move_to(cr, c - 5, c);
    cairo_line_to(cr, c + 5, c);
    cairo_move_to(cr, c, c - 5);
    cairo_line_to(cr, c, c + 5);
    Outline(cr, Palette::kGold, 2);
  });
  AddPicture(kit, folder + "question_cursor", kCursorSize, kCursorSize, [c](cairo_t* cr) {
    cairo_arc(cr, c, c, 10, 0, 2 * kPi);
    SetColour(cr, Palette::kParchment);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 1.5);
    DrawLabel(cr, "?", c, c + 6, 16, Typeface::SansBold, Palette::kInk, Palette::kInk, 0);
  });
  AddPicture(kit, folder + "key_cursor", kCursorSize, kCursorSize, [c](cairo_t* cr) {
    cairo_arc(cr, c - 6, c - 6, 5, 0, 2 * kPi);
    cairo_move_to(cr, c - 2, c - 2);
    cairo_line_to(cr, c + 12, c + 12);
    cairo_move_to(cr, c + 8, c + 8);
    cairo_line_to(cr, c + 12, c + 4);
    Outline(cr, Palette::kInk, 4);
    cairo_arc(cr, c - 6, c - 6, 5, 0, 2 * kPi);
    cairo_move_to(cr, c - 2, c - 2);
    cairo_line_to(cr, c + 12, c + 12);
    cairo_move_to(cr, c + 8, c + 8);
    cairo_line_to(cr, c + 12, c + 4);
    Outline(cr, Palette::kGold, 2);
  });
  AddPicture(kit, folder + "hammer_cursor", kCursorSize, kCursorSize, [](cairo_t* cr) { DrawHammer(cr, -0.5, Palette::kStone); });
  AddPicture(kit, folder + "hammer_down_cursor", kCursorSize, kCursorSize, [](cairo_t* cr) { DrawHammer(cr, 0.4, Palette::kStone); });
  AddSequence(kit, folder + "hammer_spell_cursor/hammer_spell_cursor_%.4d", 1, 30, kCursorSize, kCursorSize,
              [](cairo_t* cr, double phase) {
                // Raised, then a quick blow that lands around frame 15.
                const double angle = phase < 0.45 ? -0.2 - phase * 1.6 : -0.92 + std::min(1.0, (phase - 0.45) * 5) * 1.4;
                // Until phase 0.45 the hammer lifts from -0.2 to -0.92 rad; the blow then swings
                // 1.4 rad over the next 0.2 of phase, to 0.48, and holds.
                DrawHammer(cr, angle, Palette::kIce);
              });
  AddPicture(kit, folder + "hit_close_cursor", kCursorSize, kCursorSize, [](cairo_t* cr) { DrawSwatter(cr, false); });
  AddPicture(kit, folder + "hit_open_cursor", kCursorSize, kCursorSize, [](cairo_t* cr) { DrawSwatter(cr, true); });
}

}  // namespace

void AddGameplayArt(Kit& kit) {
  AddBalls(kit);
  AddBricks(kit);
  AddBaskets(kit);
  AddTubes(kit);
  AddBees(kit);
  AddLives(kit);
  AddCursors(kit);
}

}  // namespace Datakit
