/*
 * Turns a table of particle systems into binary ".psi" descriptions plus one small picture for
 * each. Specs builds the table from three templates: Trail for endless effects, Burst for short
 * bursts and Rising for collect effects. It then adjusts a few entries field by field.
 * AddParticles walks the table once: Describe serialises each spec through ByteWriter into a
 * packable file, and DrawLook paints its look into a picture with the same id. The write order in
 * Describe is the file layout, so a new ParticleSpec field reaches the file only if Describe
 * writes it.
 */
#include "tools/datakit/render/ParticleKit.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/core/Encoding.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A lifetime of -1 is written for systems that run until their owner stops them; every Trail uses
// it.
constexpr float kEndless = -1.0f;

enum class Look { Glow, Spark, Smoke, Flake, Chip };

struct Rgba {
  float r, g, b, a;
};

// The fields of a particle description, in the file's units: speeds in pixels per 0.01-s step.
struct ParticleSpec {
  // Points at a string literal or into the static name tables in Specs, both of which outlive the
  // returned specs.
  const char* id;
  Look look;
  bool additive;
  int emission;
  float lifetime;
  float lifeMin, lifeMax;
  float direction, spread;
  float speedMin, speedMax;
  float gravity;
  float sizeStart, sizeEnd;
  Rgba colourStart, colourEnd;
};

constexpr Rgba Fade(const Rgb& c, float a) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), a};
}

constexpr float kAround = static_cast<float>(2 * kPi);

// Endless emitter at 40, with particles living 0.3 to 0.6, slow speeds of 0.05 to 0.25 and no
// gravity, shrinking from 0.7 to 0.1 while alpha fades from 0.9 to 0.
ParticleSpec Trail(const char* id, const Rgb& colour, Look look = Look::Glow) {
  return {id, look, true, 40, kEndless, 0.3f, 0.6f, 0, kAround, 0.05f, 0.25f, 0, 0.7f, 0.1f, Fade(colour, 0.9f), Fade(colour, 0)};
}

// A finite burst lasting 0.1 with gravity 4: ice_ball_explosion with count 40 and speed 3.0 gets
// emission 400 and speeds 1.2 to 3.0, starting from a 0.3 shade of its colour at full alpha and
// ending at the plain colour, transparent.
ParticleSpec Burst(const char* id, const Rgb& colour, int count, float speed, Look look = Look::Spark) {
  return {id, look, true, count * 10, 0.1f, 0.4f, 0.9f, 0, kAround, speed * 0.4f, speed, 4, 1.0f, 0.2f,
          Fade(colour.Shade(0.3), 1), Fade(colour, 0)};
}

// Emits 300 within a 0.9-radian spread around direction 0, with gravity -2 where a Burst has 4.
ParticleSpec Rising(const char* id, const Rgb& colour) {
  return {id, Look::Spark, true, 300, 0.15f, 0.5f, 1.0f, 0, 0.9f, 0.8f, 2.0f, -2, 0.9f, 0.2f, Fade(colour.Shade(0.4), 1),
          Fade(colour, 0)};
}

std::vector<ParticleSpec> Specs() {
  using namespace Palette;
  std::vector<ParticleSpec> specs;
  // Each colour's enum value indexes the four name tables, so the colours must run 0 to 3 in the
  // tables' order of red, green, blue and yellow.
  for (const BallColour colour : kBallColours) {
    static const std::string names[] = {"red", "green", "blue", "yellow"};
    static const std::string explosions[] = {"red_ball_explosion", "green_ball_explosion", "blue_ball_explosion",
                                             "yellow_ball_explosion"};
    static const std::string collects[] = {"collect_in_red_basket", "collect_in_green_basket",
                                           "collect_in_blue_basket", "collect_in_yellow_basket"};
    const size_t i = static_cast<size_t>(colour);
    specs.push_back(Trail(names[i].c_str(), HueOf(colour)));
    specs.push_back(Burst(explosions[i].c_str(), HueOf(colour), 20, 2.5f));
    specs.push_back(Rising(collects[i].c_str(), HueOf(colour)));
  }
  specs.push_back(Trail("bonus", kGold, Look::Spark));
  specs.push_back(Trail("ice", kIce, Look::Flake));
  specs.push_back(Trail("fog", kFog));
  specs.push_back(Trail("key", kBronze, Look::Spark));
  specs.push_back(Trail("boss_particles/bomb", kFire));
  specs.push_back(Burst("bonus_ball_explosion", kGold, 24, 2.5f));
  specs.push_back(Burst("ice_ball_pre_explosion", kIce, 16, 1.5f, Look::Flake));
  specs.push_back(Burst("color_ball_explosion", kWhite, 12, 2.0f, Look::Glow));
  specs.push_back(Burst("ice_ball_explosion", kIce, 40, 3.0f, Look::Flake));
  // Fog keeps Burst's other values but blends normally and has no gravity.
  ParticleSpec fogBurst = Burst("fog_ball_explosion", kFog, 30, 1.5f, Look::Smoke);
  fogBurst.additive = false;
  fogBurst.gravity = 0;
  specs.push_back(fogBurst);
  specs.push_back(Burst("hammer_spell_explosion", kIce.Shade(0.4), 50, 4.0f, Look::Flake));
  specs.push_back(Burst("ice_brick_explosion", kIce, 20, 2.0f, Look::Flake));
  ParticleSpec chips = Burst("brick_switch", kWoodLight, 6, 1.0f, Look::Chip);
  chips.additive = false;
  chips.gravity = 12;
  specs.push_back(chips);
  specs.push_back(Burst("unlock_lock", kGold, 24, 2.0f));
  specs.push_back(Rising("collect_in_wrong_basket", kStoneDark.Shade(0.3)));
  specs.push_back(Burst("enable_bonus_slot", kMagic.Shade(0.3), 14, 1.2f));
  specs.push_back(Burst("use_bonus", kSky, 18, 1.6f));
  // The special gift waits for this system to end, so it must be finite.
  specs.push_back(Burst("get_special_spell", kGold, 60, 4.0f));
  specs.push_back(Burst("get_special_spell_02", kMagic.Shade(0.4), 40, 2.5f, Look::Glow));
  specs.push_back(Burst("show_panel", kParchment, 16, 1.5f, Look::Glow));
  specs.push_back(Trail("fly_bee", kGold.Shade(0.5)));
  specs.push_back(Trail("fly_fog", kMagic.Shade(0.3), Look::Spark));
  specs.push_back(Trail("boss_particles/boss_00", kStone));
  specs.push_back(Trail("boss_particles/boss_frozen", kIce, Look::Flake));
  specs.push_back(Trail("boss_particles/bottle_green", kLeafLight, Look::Spark));
  specs.push_back(Trail("win_images", kGold, Look::Spark));
  ParticleSpec smoke = Burst("red_smoke", HueOf(BallColour::Red).Shade(0.2), 8, 0.5f, Look::Smoke);
  smoke.additive = false;
  smoke.gravity = -1;
  specs.push_back(smoke);
  ParticleSpec fire = Burst("fire", kFire, 10, 0.6f, Look::Glow);
  fire.gravity = -3;
  specs.push_back(fire);
  return specs;
}

// Writes in a fixed order: a zero word, emission, the three lifetimes, direction and spread, four
// zero bytes, speeds, gravity twice, four zero accelerations, sizes, four constant floats, both
// colours as RGBA, two 0.1 floats, then the blend tag and value.
std::vector<uint8_t> Describe(const ParticleSpec& s) {
  ByteWriter out;
  out.U32(0);
  out.I32(s.emission);
  out.F32(s.lifetime);
  out.F32(s.lifeMin);
  out.F32(s.lifeMax);
  out.F32(s.direction);
  out.F32(s.spread);
  out.U8(0);  // relative: directions are absolute
  out.U8(0);
  out.U8(0);
  out.U8(0);
  out.F32(s.speedMin);
  out.F32(s.speedMax);
  out.F32(s.gravity);
  out.F32(s.gravity);
  for (int i = 0; i < 4; ++i) out.F32(0);  // no radial or tangential acceleration
  out.F32(s.sizeStart);
  out.F32(s.sizeEnd);
  out.F32(0.2f);
  out.F32(0);
  out.F32(s.look == Look::Chip || s.look == Look::Flake ? 3.0f : 0.0f);
  out.F32(0.5f);
  for (const float c : {s.colourStart.r, s.colourStart.g, s.colourStart.b, s.colourStart.a}) out.F32(c);
  for (const float c : {s.colourEnd.r, s.colourEnd.g, s.colourEnd.b, s.colourEnd.a}) out.F32(c);
  out.F32(0.1f);
  out.F32(0.1f);
  out.U8(0);  // tag: blend mode
  out.U8(s.additive ? 1 : 0);
  return std::move(out.Bytes());
}

// Pictures are white (or their own colour where the blend is normal) so the system's colours tint them;
// additive ones keep black under their transparent pixels, which the canvas guarantees.
void DrawLook(cairo_t* cr, Look look, int size) {
  // c is both the centre coordinate and the radius, so each look fills its square picture.
  const double c = size / 2.0;
  switch (look) {
    case Look::Glow: Glow(cr, c, c, c, Palette::kWhite, 1); break;
    case Look::Spark:
      Glow(cr, c, c, c * 0.6, Palette::kWhite, 0.8);
      StarPath(cr, c, c, c, c * 0.2, 4);
      SetColour(cr, Palette::kWhite);
      cairo_fill(cr);
      break;
    case Look::Smoke: Glow(cr, c, c, c, Palette::kWhite, 0.6); break;
    // Three spokes at 0°, 60° and 120° make six points. Save and restore reset only the transform,
    // so each spoke starts unrotated while all three stay in the current path for Outline.
    case Look::Flake:
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, -c + 1, 0);
        cairo_line_to(cr, c - 1, 0);
        cairo_restore(cr);
      }
      Outline(cr, Palette::kWhite, 1.5);
      break;
    case Look::Chip:
      cairo_rectangle(cr, c - 3, c - 1.5, 6, 3);
      SetColour(cr, Palette::kWhite);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

void AddParticles(Kit& kit) {
  for (const ParticleSpec& design : Specs()) {
    const std::string id = design.id;
    kit.Add("particles/" + id + ".psi", Describe(design), Storage::Packable);
    const int size = design.look == Look::Smoke ? 32 : 16;
    const Look look = design.look;
    // The lambda captures copies of look and size, not the loop's reference to the spec.
    AddPicture(kit, "images/particles/" + id, size, size, [look, size](cairo_t* cr) { DrawLook(cr, look, size); });
  }
}

}  // namespace Datakit
