/*
 * Registers the kit's effect animations and a few still effect pictures: explosions, freezes,
 * radial waves, fog clouds, rising health pluses and a text banner. AddEffectArt runs
 * AddExplosions and then AddGuardianEffects. Each entry hands AddSequence or AddPicture a name
 * pattern, a frame range, a pixel size and a lambda that draws one frame from its phase. AddBurst
 * and DrawShards are the shared helpers: the first centres a burst in a square picture, the second
 * flings eight fading shards.
 */
#include <cmath>
#include <string>

#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Effects are drawn centred on their point, so each picture is square around its centre.
void AddBurst(Kit& kit, const std::string& pattern, int first, int last, int size, const Rgb& colour, int sparks) {
  AddSequence(kit, pattern, first, last, size, size, [size, colour, sparks](cairo_t* cr, double phase) {
    // Taking 2 px off the radius keeps the burst's rim inside the picture; for a 96 px burst the
    // centre is (48, 48) and the radius 46.
    DrawBurst(cr, size / 2.0, size / 2.0, size / 2.0 - 2, colour, phase, sparks);
  });
}

// The eight rays are 45 degrees apart, starting at 0.3 rad. A shard's distance grows linearly with
// phase while a drop of 20 * phase squared pulls it down, so at phase 0.5 with reach 50 it is 25
// px out and 5 px lower.
void DrawShards(cairo_t* cr, double cx, double cy, double reach, double phase, const Rgb& colour) {
  for (int i = 0; i < 8; ++i) {
    const double angle = i * kPi / 4 + 0.3;
    const double d = reach * phase;
    // The transform is kept only while the triangle is built, so the path keeps its rotated shape
    // while the colour and fill act untransformed; alpha 1 - phase makes every shard vanish at
    // phase 1.
    cairo_save(cr);
    cairo_translate(cr, cx + d * std::cos(angle), cy + d * std::sin(angle) + 20 * phase * phase);
    cairo_rotate(cr, angle + phase * 3);
    cairo_move_to(cr, -5, -3);
    cairo_line_to(cr, 6, 0);
    cairo_line_to(cr, -4, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColour(cr, colour, 1 - phase);
    cairo_fill(cr);
  }
}

void AddExplosions(Kit& kit) {
  AddBurst(kit, "images/effects/explosion_small/exp_small_%.4d", 0, 15, 96, Palette::kFire, 10);
  for (const BallColour colour : kBallColours) {
    const std::string name = std::string("exp_") + NameOf(colour);
    // One 31-frame burst (frames 0 to 30) per ball colour, tinted with its hue; the folder and the
    // file stem are both "exp_" plus the colour's name.
    AddBurst(kit, "images/effects/" + name + "/" + name + "_%.4d", 0, 30, 160, HueOf(colour), 16);
  }
  AddBurst(kit, "images/effects/explosion_health/exp_health_%.4d", 0, 15, 96, Palette::kHealth, 8);
  AddSequence(kit, "images/effects/freeze_explosion/freeze_exp_%.4d", 0, 15, 120, 120, [](cairo_t* cr, double phase) {
    // The last frame stays on the guardian: a cracked ice crust.
    Glow(cr, 60, 60, 20 + 40 * phase, Palette::kIce, 0.8);
    DrawShards(cr, 60, 60, 50, phase, Palette::kIce.Shade(0.3));
  });
  for (const std::string side : {"left", "right"}) {
    const std::string name = "freeze_brick_" + side + "_explosion";
    AddSequence(kit, "images/effects/" + name + "/" + name + "_%.4d", 0, 20, 90, 90,
                [](cairo_t* cr, double phase) { DrawShards(cr, 45, 45, 40, phase, Palette::kIce); });
  }
  AddSequence(kit, "images/effects/ball_ice_explosion/ball_ice_explosion_%.4d", 0, 15, 80, 80,
              [](cairo_t* cr, double phase) { DrawShards(cr, 40, 40, 34, phase, Palette::kWhite); });
  AddSequence(kit, "images/effects/ball_fog_explosion/ball_fog_explosion_%.4d", 0, 15, 80, 80,
              [](cairo_t* cr, double phase) { DrawCloud(cr, 40, 40, 14 + 24 * phase, Palette::kFog, 0.8 * (1 - phase), phase); });
  // An ice wave freezes bricks within 75 px; the hammer wave reaches 200 px.
  AddSequence(kit, "images/effects/ball_ice_radial_wave/ball_ice_radial_wave_%.4d", 1, 30, 170, 170,
              [](cairo_t* cr, double phase) { DrawWave(cr, 85, 85, 82, Palette::kIce, phase); });
  AddSequence(kit, "images/effects/ball_fog_radial_wave/ball_fog_radial_wave_%.4d", 1, 30, 200, 200,
              [](cairo_t* cr, double phase) { DrawCloud(cr, 100, 100, 20 + 90 * phase, Palette::kFog, 0.55, phase); });
  AddSequence(kit, "images/effects/ball_fog/ball_fog_%.4d", 1, 30, 260, 260,
              [](cairo_t* cr, double phase) { DrawCloud(cr, 130, 130, 125, Palette::kFog.Shade(0.2), 0.6, phase); });
  AddSequence(kit, "images/effects/hammer_radial_wave/hammer_radial_wave_%.4d", 1, 50, 410, 410,
              [](cairo_t* cr, double phase) { DrawWave(cr, 205, 205, 202, Palette::kIce.Shade(0.3), phase); });
  // The arc always spans 1.2 pi and its start turns with phase, so the open ring spins one full
  // turn over the sequence.
  AddSequence(kit, "images/effects/slow_effect/slow_ball_effect_%.4i", 1, 20, 40, 40, [](cairo_t* cr, double phase) {
    cairo_arc(cr, 20, 20, 16, phase * 2 * kPi, phase * 2 * kPi + kPi * 1.2);
    Outline(cr, Palette::kSky, 2.5, 0.8);
  });
}

void AddGuardianEffects(Kit& kit) {
  // Ice overlay and cracks on a frozen guardian (generic class, 90 x 80 frames).
  AddSequence(kit, "images/effects/freeze/freeze_%.4i", 1, 15, 90, 80, [](cairo_t* cr, double phase) {
    // The ice fills from the bottom up: at phase 0.5 the rectangle starts at y 42 and is 38 tall,
    // and at phase 1 it covers y 4 to 80.
    RoundedRect(cr, 4, 80 - 76 * phase, 82, 76 * phase, 10);
    SetColour(cr, Palette::kIce, 0.6);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kWater, 1.5, 0.8);
  });
  for (int stage = 0; stage < 4; ++stage) {
    // Stage s draws s + 1 zigzag cracks 16 px apart, so pictures 00 to 03 show one to four cracks,
    // all stroked by one Outline.
    AddPicture(kit, FormatFrame("images/effects/freeze_damage/freeze_damage_%.2d", stage), 90, 80, [stage](cairo_t* cr) {
      for (int i = 0; i <= stage; ++i) {
        cairo_move_to(cr, 20 + i * 16, 8);
        cairo_line_to(cr, 28 + i * 16, 40);
        cairo_line_to(cr, 18 + i * 16, 72);
      }
      Outline(cr, Palette::kDeepWater, 1.5);
    });
  }
  AddSequence(kit, "images/effects/health_effect/health_effect_%.4i", 1, 30, 120, 60, [](cairo_t* cr, double phase) {
    for (int i = 0; i < 6; ++i) {
      // The six pluses are a sixth of a cycle apart and wrap with fmod; at phase 0.9 the second
      // has t = 0.0667 and sits near the bottom, at y 51.7.
      const double t = std::fmod(phase + i / 6.0, 1.0);
      const double x = 15 + i * 18;
      const double y = 55 - 50 * t;
      cairo_rectangle(cr, x - 5, y - 1.5, 10, 3);
      cairo_rectangle(cr, x - 1.5, y - 5, 3, 10);
      SetColour(cr, Palette::kHealth, 1 - t);
      cairo_fill(cr);
    }
  });
  AddPicture(kit, "images/effects/wow_text/get_special_spell_text", 360, 70, [](cairo_t* cr) {
    DrawLabel(cr, "Special spell!", 180, 50, 40, Typeface::SansBold, Palette::kGold, Palette::kInk, 3);
  });
}

}  // namespace

void AddEffectArt(Kit& kit) {
  AddExplosions(kit);
  AddGuardianEffects(kit);
}

}  // namespace Datakit
