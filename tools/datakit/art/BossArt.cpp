/*
 * Draws the seven guardians with cairo and registers every frame and picture in the kit.
 * DrawGuardian paints one frame from a Guardian, a Pose, a phase from 0 to 1 and a facing.
 * AddPoseSequences names left- and right-facing sequences and passes a lambda to AddSequence,
 * which supplies the phase. AddGuardian adds walk, turn, hit and end for each guardian, plus extra
 * sequences and pictures chosen by number, and a defeat picture for the story menu.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How each guardian looks. Frames are drawn with their top-left at the guardian's position, so the
// figure stands on the picture's bottom edge.
struct Guardian {
  // Selects the special drawing branches in DrawGuardian and the boss_0N folder names; the
  // one-digit form holds only for 1 to 9.
  int number;
  // Frame size in pixels; only the height sets the body height, while the body width is capped at
  // that of a 90-pixel frame.
  int width, height;
  Rgb body;
  Rgb accent;
};

// Built once on first call; AddBossArt adds the guardians in this order.
const std::vector<Guardian>& Guardians() {
  static const std::vector<Guardian> guardians = {
      {1, 160, 90, Palette::kGold, Palette::kWood},                      // bee keeper with hive and cart
      {2, 90, 80, Palette::kStone, HueOf(BallColour::Red)},              // stone golem
      {3, 90, 80, Palette::kWater, Palette::kSky},                       // great fish
      {4, 90, 80, Palette::kMagic, Palette::kGold},                      // sorcerer
      {5, 90, 80, Palette::kParchment, Palette::kStoneDark},             // skeleton knight
      {6, 90, 80, Palette::kIce.Shade(0.5), Palette::kFire},             // snowman
      {7, 175, 120, Palette::kHealth.Shade(-0.3), Palette::kMagic},      // winged beast
  };
  return guardians;
}

// Each pose changes the drawing only inside DrawGuardian. Fly is added only for guardian 7.
enum class Pose { Walk, Turn, Hit, End, Stand, Spell, ShieldUp, ShieldDown, ShieldWalk, ShieldTurn, Fly };

// facing runs from -1 to 1: it shifts both eyes by up to 4 px and the pupils a further 1.5 px, so
// mid-turn, at facing 0, the eyes look straight ahead. Hurt eyes become crosses.
void DrawEyes(cairo_t* cr, double cx, double cy, double facing, bool hurt) {
  for (const double side : {-1.0, 1.0}) {
    const double x = cx + side * 7 + facing * 4;
    if (hurt) {
      cairo_move_to(cr, x - 3, cy - 3);
      cairo_line_to(cr, x + 3, cy + 3);
      cairo_move_to(cr, x + 3, cy - 3);
      cairo_line_to(cr, x - 3, cy + 3);
      Outline(cr, Palette::kInk, 2);
    } else {
      cairo_arc(cr, x, cy, 4, 0, 2 * kPi);
      SetColour(cr, Palette::kWhite);
      cairo_fill(cr);
      cairo_arc(cr, x + facing * 1.5, cy, 2, 0, 2 * kPi);
      SetColour(cr, Palette::kInk);
      cairo_fill(cr);
    }
  }
}

// raise from 0 to 1 lifts the shield up to 10 px; the shield sits 22 px to the facing side. Save
// and restore keep the translation from leaking to later drawing.
void DrawShield(cairo_t* cr, double x, double y, double facing, double raise) {
  cairo_save(cr);
  cairo_translate(cr, x + facing * 22, y - 10 * raise);
  RoundedRect(cr, -12, -18, 24, 36, 8);
  FillVertical(cr, -18, 18, Palette::kSilver, Palette::kStoneDark);
  Outline(cr, Palette::kInk, 2);
  cairo_restore(cr);
}

void DrawGuardian(cairo_t* cr, const Guardian& g, Pose pose, double phase, double facing) {
  const double w = g.width, h = g.height;
  // Capping at 90 keeps the wide guardians' bodies at normal size. For guardian 7 (175x120): bodyW
  // = 37.8, bodyH = 45.6 and cy = 120 - 45.6 - 8 = 66.4.
  double cx = w / 2, bodyW = std::min(w, 90.0) * 0.42, bodyH = h * 0.38;
  const double cy = h - bodyH - 8;
  const bool hurt = pose == Pose::Hit || pose == Pose::End;
  double alpha = 1;
  double squash = 1;
  switch (pose) {
    // cos(phase·π) swings facing to its opposite: phase 0 keeps it, 0.5 gives 0 and 1 reverses it,
    // so a left turn ends facing right.
    case Pose::Turn: case Pose::ShieldTurn: facing *= std::cos(phase * kPi); break;
    // Over the end sequence the figure fades to 0.2 alpha and is squashed to half height.
    case Pose::End: alpha = 1 - 0.8 * phase; squash = 1 - 0.5 * phase; break;
    // sin(phase·6π) gives three full 3 px shakes over the hit sequence.
    case Pose::Hit: cx += 3 * std::sin(phase * 6 * kPi); break;
    default: break;
  }
  // Drawing into a group lets the End fade apply once to the finished figure instead of to each
  // overlapping shape.
  cairo_push_group(cr);
  if (g.number == 1) {
    // The hive rides on the cart (drawn apart), near the picture's middle.
    cairo_save(cr);
    // The hive is centred at x 90, and the keeper is moved to x 40 on its left.
    cairo_translate(cr, 90, h - 45);
    for (int ring = 0; ring < 4; ++ring) {
      cairo_save(cr);
      // The scale is restored before filling, so the ring keeps its elliptic path but its gradient
      // and outline are unstretched. Widths shrink from 1.6 to 0.85 as the rings stack 10 px
      // higher.
      cairo_scale(cr, 1.6 - ring * 0.25, 1);
      cairo_arc(cr, 0, -ring * 10, 18, 0, 2 * kPi);
      cairo_restore(cr);
      FillVertical(cr, -ring * 10 - 18, -ring * 10 + 18, g.body.Shade(0.2), g.body.Shade(-0.3));
      Outline(cr, Palette::kWoodDark, 1.5);
    }
    cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
    SetColour(cr, Palette::kInk);
    cairo_fill(cr);
    cairo_restore(cr);
    cx = 40;
  }
  // Legs, stepping while walking.
  if (g.number != 3 && g.number != 6 && pose != Pose::Fly) {
    // One full stride per sequence; side·step moves the two feet in opposite directions.
    const double step = (pose == Pose::Walk || pose == Pose::ShieldWalk) ? 6 * std::sin(phase * 2 * kPi) : 0;
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, cx + side * bodyW * 0.45, cy + bodyH * 0.6);
      cairo_line_to(cr, cx + side * bodyW * 0.45 + side * step, h - 2);
      Outline(cr, g.body.Shade(-0.5), 6);
    }
  }
  cairo_save(cr);
  // Shifting down by bodyH·(1 - squash) keeps the body's bottom at cy + bodyH. At squash 0.5 the
  // centre drops by bodyH/2 and the body halves in height.
  cairo_translate(cr, cx, cy + bodyH * (1 - squash));
  cairo_scale(cr, 1, squash);
  if (g.number == 7) {
    // Three flaps per sequence when flying and one otherwise. The wings are drawn before the body,
    // so the body covers their roots.
    const double flap = std::sin(phase * 2 * kPi * (pose == Pose::Fly ? 3 : 1));
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 20, -10);
      cairo_curve_to(cr, side * 60, -50 - 20 * flap, side * 85, -30 - 20 * flap, side * 80, 0);
      cairo_curve_to(cr, side * 60, -5, side * 40, 5, side * 20, 5);
      cairo_close_path(cr);
      SetColour(cr, g.accent.Shade(0.2), 0.85);
      cairo_fill_preserve(cr);
      Outline(cr, Palette::kInk, 2);
    }
  }
  if (g.number == 3) {
    cairo_move_to(cr, -bodyW * 1.1, 0);
    cairo_curve_to(cr, -bodyW * 0.5, -bodyH * 1.2, bodyW * 0.7, -bodyH * 1.2, bodyW * 1.1, 0);
    cairo_curve_to(cr, bodyW * 0.7, bodyH * 1.1, -bodyW * 0.5, bodyH * 1.1, -bodyW * 1.1, 0);
  } else if (g.number == 6) {
    cairo_arc(cr, 0, bodyH * 0.35, bodyW, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -bodyH * 0.65, bodyW * 0.65, 0, 2 * kPi);
  } else {
    RoundedRect(cr, -bodyW, -bodyH, 2 * bodyW, 2 * bodyH, bodyW * 0.6);
  }
  // FillVertical keeps the body path, so Outline can stroke the same shape.
  FillVertical(cr, -bodyH, bodyH, g.body.Shade(0.3), g.body.Shade(-0.35));
  Outline(cr, Palette::kInk, 2.5);
  if (g.number == 4) {
    cairo_move_to(cr, -bodyW, -bodyH + 4);
    // The hat's tip leans 6 px towards the facing side.
    cairo_line_to(cr, facing * 6, -bodyH - 30);
    cairo_line_to(cr, bodyW, -bodyH + 4);
    cairo_close_path(cr);
    FillVertical(cr, -bodyH - 30, -bodyH, g.accent, g.body.Shade(-0.4));
    Outline(cr, Palette::kInk, 2);
  }
  if (g.number == 5) {
    for (int rib = 0; rib < 3; ++rib) {
      cairo_move_to(cr, -bodyW * 0.6, rib * 8 - 2);
      cairo_line_to(cr, bodyW * 0.6, rib * 8 - 2);
    }
    Outline(cr, Palette::kStoneDark, 2);
  }
  if (g.number == 2) {
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * bodyW * 0.6, -bodyH);
      cairo_line_to(cr, side * bodyW * 0.9, -bodyH - 14);
      cairo_line_to(cr, side * bodyW * 0.2, -bodyH);
      SetColour(cr, g.accent);
      cairo_fill(cr);
    }
  }
  // The snowman's eyes sit on its head circle; other eyes sit in the upper body.
  DrawEyes(cr, 0, g.number == 6 ? -bodyH * 0.7 : -bodyH * 0.35, facing, hurt);
  // The radius 26·sin(phase·π) grows from 0 to 26 at mid-spell and back to 0.
  if (pose == Pose::Spell) Glow(cr, facing * bodyW, -bodyH, 26 * std::sin(phase * kPi), g.accent, 0.9);
  // Restoring here draws the shield and the hit flash in picture coordinates, unsquashed.
  cairo_restore(cr);
  // ShieldUp raises the shield from 0 to 1 and ShieldDown lowers it back; the walking and turning
  // shield poses hold it fully raised.
  if (pose == Pose::ShieldUp) DrawShield(cr, cx, cy, facing, phase);
  if (pose == Pose::ShieldDown) DrawShield(cr, cx, cy, facing, 1 - phase);
  if (pose == Pose::ShieldWalk || pose == Pose::ShieldTurn) DrawShield(cr, cx, cy, facing, 1);
  // The white flash fades from 0.5 alpha to nothing over the hit.
  if (pose == Pose::Hit) Glow(cr, cx, cy, bodyW * 1.5, Palette::kWhite, 0.5 * (1 - phase));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// For guardian 2 walking left the pattern is images/boses/boss_02/walk_left/boss_02_walkleft_%.4i;
// frameName and side join without a separator. Left frames face -1 and right frames face 1.
void AddPoseSequences(Kit& kit, const Guardian& g, const std::string& sequence, const std::string& frameName, Pose pose,
                      int frames) {
  const std::string number = "0" + std::to_string(g.number);
  for (const bool right : {false, true}) {
    const std::string side = right ? "right" : "left";
    const std::string pattern = "images/boses/boss_" + number + "/" + sequence + "_" + side + "/boss_" + number + "_" +
                                frameName + side + "_%.4i";
    AddSequence(kit, pattern, 1, frames, g.width, g.height,
                [g, pose, right](cairo_t* cr, double phase) { DrawGuardian(cr, g, pose, phase, right ? 1 : -1); });
  }
}

// Every guardian gets 12 walk, 8 turn, 8 hit and 12 end frames for each facing.
void AddGuardian(Kit& kit, const Guardian& g) {
  AddPoseSequences(kit, g, "walk", "walk", Pose::Walk, 12);
  AddPoseSequences(kit, g, "turn", "turn", Pose::Turn, 8);
  AddPoseSequences(kit, g, "hit", "hit", Pose::Hit, 8);
  AddPoseSequences(kit, g, "end", "end", Pose::End, 12);
  const std::string folder = "images/boses/boss_0" + std::to_string(g.number) + "/";
  switch (g.number) {
    case 1:
      AddPoseSequences(kit, g, "stand", "stand", Pose::Stand, 12);
      // The hive sequences use one folder each, always facing right, and have no left/right pair.
      for (const auto& [name, pose] : {std::pair{"hive_stand", Pose::Stand}, std::pair{"hive_hit", Pose::Hit},
                                       std::pair{"hive_end", Pose::End}}) {
        AddSequence(kit, folder + name + "/" + name + "_%.4i", 1, 12, g.width, g.height,
                    [g, p = pose](cairo_t* cr, double phase) { DrawGuardian(cr, g, p, phase, 1); });
      }
      AddPicture(kit, folder + "telega", g.width, g.height, [](cairo_t* cr) {
        RoundedRect(cr, 40, 58, 110, 16, 4);
        FillVertical(cr, 58, 74, Palette::kWoodLight, Palette::kWoodDark);
        Outline(cr, Palette::kInk, 2);
      });
      // The wheel is a separate 28x28 picture. Its three lines through the centre, at 0, 60 and
      // 120 degrees, make six spokes.
      AddPicture(kit, folder + "telega_wheels", 28, 28, [](cairo_t* cr) {
        cairo_arc(cr, 14, 14, 12, 0, 2 * kPi);
        SetColour(cr, Palette::kWood);
        cairo_fill_preserve(cr);
        Outline(cr, Palette::kInk, 2);
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, 14 + 11 * std::cos(i * kPi / 3), 14 + 11 * std::sin(i * kPi / 3));
          cairo_line_to(cr, 14 - 11 * std::cos(i * kPi / 3), 14 - 11 * std::sin(i * kPi / 3));
        }
        Outline(cr, Palette::kWoodDark, 2);
      });
      break;
    case 3:
      AddPoseSequences(kit, g, "stand", "stand", Pose::Stand, 12);
      AddSequence(kit, folder + "water/water_%.4i", 1, 20, 400, 60, [](cairo_t* cr, double phase) {
        cairo_move_to(cr, 0, 60);
        // Points every 10 px follow a 100 px wave; the phase shifts it by one whole wavelength
        // over the 20 frames.
        for (int x = 0; x <= 400; x += 10) cairo_line_to(cr, x, 20 + 6 * std::sin(2 * kPi * (x / 100.0 + phase)));
        cairo_line_to(cr, 400, 60);
        cairo_close_path(cr);
        FillVertical(cr, 14, 60, Palette::kWater, Palette::kDeepWater, 0.7);
      });
      break;
    case 4:
      // The spell is cast once its animation passes frame 106.
      AddPoseSequences(kit, g, "spell", "spell", Pose::Spell, 110);
      for (const int layer : {1, 2}) {
        const std::string name = "boss_fog_0" + std::to_string(layer);
        // Layer 1 is fog at 0.7 alpha; layer 2 is a paler magic tint at 0.4.
        AddSequence(kit, folder + name + "/" + name + "_%.4i", 1, 30, 80, 80, [layer](cairo_t* cr, double phase) {
          DrawCloud(cr, 40, 50, 38, layer == 1 ? Palette::kFog : Palette::kMagic.Shade(0.5), layer == 1 ? 0.7 : 0.4, phase);
        });
      }
      break;
    case 5:
      // Folder names carry an underscore that frame names lack, e.g. shield_down versus
      // shielddown.
      for (const auto& [sequence, frame, pose] :
           {std::tuple{"shield_down", "shielddown", Pose::ShieldDown}, std::tuple{"shield_up", "shieldup", Pose::ShieldUp},
            std::tuple{"shield_walk", "shieldwalk", Pose::ShieldWalk}, std::tuple{"shield_turn", "shieldturn", Pose::ShieldTurn}}) {
        AddPoseSequences(kit, g, sequence, frame, pose, 8);
      }
      break;
    case 6:
      // The shake starts once the spell animation passes frame 24.
      AddPoseSequences(kit, g, "spell", "spell", Pose::Spell, 30);
      break;
    case 7:
      AddPoseSequences(kit, g, "fly", "fly", Pose::Fly, 12);
      break;
    default: break;
  }
  // %.2i gives boss_01_defeat to boss_07_defeat.
  AddPicture(kit, FormatFrame("images/mainmenu/story_menuparts/boss_%.2i_defeat", g.number), 244, 150, [g](cairo_t* cr) {
    DrawPlate(cr, 0, 0, 244, 150, Material::Stone, 10);
    cairo_save(cr);
    // The scale fits the guardian into 200x120: 1.25 for guardian 1 (160x90), 1.5 for the 90x80
    // guardians and 1.0 for guardian 7 (175x120).
    const double scale = std::min(200.0 / g.width, 120.0 / g.height);
    // Centres the figure at x 122 and puts its bottom edge at y 140.
    cairo_translate(cr, 122 - g.width * scale / 2, 140 - g.height * scale);
    cairo_scale(cr, scale, scale);
    // At phase 0.5 the hit shake sin(3π) is zero, leaving the cross eyes and a 0.25-alpha flash.
    DrawGuardian(cr, g, Pose::Hit, 0.5, 1);
    cairo_restore(cr);
  });
}

}  // namespace

void AddBossArt(Kit& kit) {
  for (const Guardian& g : Guardians()) AddGuardian(kit, g);
}

}  // namespace Datakit
