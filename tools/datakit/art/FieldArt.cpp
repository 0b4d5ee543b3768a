/*
 * Draws the menu backgrounds, the field frame parts for three board sizes, spell buttons, HUD
 * pieces, award medals and banner letters, and registers each with AddPicture under its path.
 * AddFieldArt runs the six adders. The frames are the involved part: FieldShape holds each board
 * size's wall coordinates, FieldInteriorPath traces the free space they leave, and DrawFramePart
 * clips a material plate to a part's rectangle minus that space. The spell, state-button and award
 * adders each loop over a table and use one draw routine for every picture.
 */
#include <cmath>
#include <string>
#include <vector>

#include "framework/platform/Utf.h"
#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"
#include "tools/datakit/data/Banners.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

void AddBackgrounds(Kit& kit) {
  const std::string folder = "images/mainmenu/menuparts/";
  AddPicture(kit, folder + "background_01", kScreenW, kScreenH,
             [](cairo_t* cr) { DrawJungle(cr, kScreenW, kScreenH, Palette::kLeaf, "background_01"); });
  AddPicture(kit, folder + "background_02", kScreenW, kScreenH, [](cairo_t* cr) {
    DrawJungle(cr, kScreenW, kScreenH, Palette::kStone.Shade(-0.1), "background_02");
    // Temple stones behind the leaves.
    for (int y = 0; y < kScreenH; y += 40) {
      // Stones are 80 x 40 cells in brick bond: odd rows start 40 px in, so row y = 40 begins at x
      // = 40. Each stone is inset 2 px and only outlined, at 35% opacity, over the jungle.
      for (int x = (y / 40) % 2 * 40; x < kScreenW; x += 80) {
        RoundedRect(cr, x + 2, y + 2, 76, 36, 4);
        Outline(cr, Palette::kStoneDark, 1.5, 0.35);
      }
    }
  });
  // The world-map water shows through the holes of this one.
  AddPicture(kit, folder + "background_03", kScreenW, kScreenH, [](cairo_t* cr) {
    DrawJungle(cr, kScreenW, kScreenH, Palette::kLeafLight, "background_03");
    // CLEAR makes the four fills transparent holes: circles of radius 45 stretched 1.6 times
    // across (144 x 90 px), centred at x 260, 355, 450 and 545, alternately at y 120 and 340.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 260 + i * 95, 120 + (i % 2) * 220);
      cairo_scale(cr, 1.6, 1);
      cairo_arc(cr, 0, 0, 45, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
    }
    // Back to the default operator, so anything drawn later in this context composites instead of
    // erasing.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  });
  AddPicture(kit, folder + "background_00", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    FillVertical(cr, 0, kScreenH, Palette::kWoodDark, Palette::kInk);
    for (int i = 0; i < 9; ++i) Glow(cr, 50 + i * 90, 60, 70, Palette::kGold, 0.25);
  });
  AddPicture(kit, folder + "background_04", kScreenW, kScreenH, [](cairo_t* cr) {
    DrawJungle(cr, kScreenW, kScreenH, Palette::kSky.Shade(-0.2), "background_04");
    Glow(cr, 400, 170, 300, Palette::kGold.Shade(0.5), 0.35);
  });
}

// The field's free space between the walls, as the board builds them, per board size.
struct FieldShape {
  // Appended to the folder and file names, as in game_field_big/part_01_big.
  const char* suffix;
  // The x of the straight upper and lower wall sections and of the wider middle section they step
  // out to; each shape here steps out 19 px per side.
  double left, bulgeLeft, right, bulgeRight;
  // top anchors the upper step and floor is the bottom of the free space; a top of -1 starts the
  // walls above the picture.
  double top, floor;
};

// Big and medium differ only in width; small also moves the top down to 39 and the floor up to
// 480.
constexpr FieldShape kBig{"big", 200, 181, 600, 619, -1, 520};
constexpr FieldShape kMedium{"med", 240, 221, 560, 579, -1, 520};
constexpr FieldShape kSmall{"small", 240, 221, 560, 579, 39, 480};

// For kBig the walls run straight to y 39, slant out to the bulge by y 58, run straight to y 421,
// slant back by y 439 and go down to the floor at 520. The path starts 60 px above top and closes
// across there, so the free space stays open past the picture's top edge.
void FieldInteriorPath(cairo_t* cr, const FieldShape& f) {
  // Walls: straight, a slanted step out to the bulge, straight, a slant back, straight to the floor.
  const double y0 = f.top, y1 = f.top + 40, y2 = f.top + 59, y3 = f.floor - 99, y4 = f.floor - 81;
  cairo_move_to(cr, f.left, y0 - 60);
  cairo_line_to(cr, f.left, y1);
  cairo_line_to(cr, f.bulgeLeft, y2);
  cairo_line_to(cr, f.bulgeLeft, y3);
  cairo_line_to(cr, f.left, y4);
  cairo_line_to(cr, f.left, f.floor);
  cairo_line_to(cr, f.right, f.floor);
  cairo_line_to(cr, f.right, y4);
  cairo_line_to(cr, f.bulgeRight, y3);
  cairo_line_to(cr, f.bulgeRight, y2);
  cairo_line_to(cr, f.right, y1);
  cairo_line_to(cr, f.right, y0 - 60);
  cairo_close_path(cr);
}

struct Rect {
  double x, y, w, h;
};

// One frame part: its material fills its rectangle except the field's free space.
void DrawFramePart(cairo_t* cr, const FieldShape& f, const Rect& r, Material material, const Rgb& trim) {
  cairo_save(cr);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  // The screen rectangle and the interior in one path under the even-odd rule leave everything but
  // the free space; the fill rule is set first because cairo_clip uses it, and the new clip
  // intersects the rectangle clip above.
  cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
  FieldInteriorPath(cr, f);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // The plate reaches 6 px past the rectangle on every side, so its rounded corners fall outside
  // the clip and the part shows flat material edge to edge.
  DrawPlate(cr, r.x - 6, r.y - 6, r.w + 12, r.h + 12, material, 4);
  // The clip is redone as the rectangle alone so the 4 px trim along the wall line shows on both
  // sides of it, including the half inside the free space.
  cairo_reset_clip(cr);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  FieldInteriorPath(cr, f);
  Outline(cr, trim, 4);
  // Restoring also brings back the fill rule in force before the even-odd one.
  cairo_restore(cr);
}

void AddFieldFrames(Kit& kit) {
  // Each part gives its own rectangle per board size, while the material and trim colour are the
  // same for all three.
  struct Part {
    const char* name;
    Rect big, medium, small;
    Material material;
    Rgb trim;
  };
  const std::vector<Part> parts = {
      {"01", {75, 0, 645, 540}, {110, 0, 571, 540}, {120, 20, 560, 485}, Material::Wood, Palette::kWoodDark},
      {"02", {0, 515, 800, 85}, {190, 515, 420, 85}, {190, 480, 420, 100}, Material::Wood, Palette::kWoodDark},
      {"03", {0, 400, 225, 200}, {30, 405, 235, 195}, {15, 365, 255, 215}, Material::Leaf, Palette::kLeafDark},
      {"04", {565, 460, 235, 140}, {520, 475, 260, 125}, {520, 430, 260, 150}, Material::Leaf, Palette::kLeafDark},
      {"05", {0, 0, 140, 190}, {45, 0, 125, 195}, {45, 35, 125, 195}, Material::Stone, Palette::kInk},
      {"06", {655, 0, 145, 190}, {625, 0, 135, 195}, {625, 25, 135, 205}, Material::Stone, Palette::kInk},
      {"07", {0, 410, 800, 190}, {15, 405, 765, 195}, {15, 365, 765, 210}, Material::Stone, Palette::kInk},
      {"08", {0, 0, 140, 190}, {45, 0, 145, 195}, {45, 35, 145, 195}, Material::Stone, Palette::kInk},
      {"09", {655, 0, 145, 190}, {625, 0, 135, 195}, {625, 25, 145, 205}, Material::Stone, Palette::kInk},
      {"10", {0, 405, 800, 195}, {0, 405, 800, 195}, {15, 370, 765, 210}, Material::Water, Palette::kInk},
      {"08_boss", {0, 0, 140, 190}, {45, 0, 145, 195}, {45, 35, 145, 195}, Material::Stone, HueOf(BallColour::Red)},
      {"09_boss", {655, 0, 145, 190}, {625, 0, 135, 195}, {625, 25, 145, 205}, Material::Stone, HueOf(BallColour::Red)},
  };
  // Twelve parts and three shapes make 36 pictures.
  for (const FieldShape* shape : {&kBig, &kMedium, &kSmall}) {
    const std::string folder = std::string("images/mainmenu/gui/game_field_") + shape->suffix + "/";
    for (const Part& part : parts) {
      // The shape is chosen by address: the kBig and kMedium pointers take the first two
      // rectangles and any other takes the small one.
      const Rect& r = shape == &kBig ? part.big : shape == &kMedium ? part.medium : part.small;
      // The game cuts each part's rectangle out of the picture at the same place on the screen, so
      // the picture needs to reach only to the rectangle's far corner; the rest would be memory
      // spent on transparent pixels for the whole run.
      AddPicture(kit, folder + "part_" + part.name + "_" + shape->suffix, static_cast<int>(r.x + r.w),
                 static_cast<int>(r.y + r.h),
                 [&](cairo_t* cr) { DrawFramePart(cr, *shape, r, part.material, part.trim); });
    }
  }
  // Drawn at (0, 0); it reaches just past the lowest niche on the right wall.
  AddPicture(kit, "images/mainmenu/gui/game_field_small/part_01_bonus_slots_small", 584, 348, [](cairo_t* cr) {
    // The small board's slot niches: three on each wall.
    for (const double x : {216.0, 537.0}) {
      for (const double y : {141.0, 221.0, 301.0}) {
        // Each 44 px niche is a 40 px slot whose corner is (x, y), grown by 2 px on every side;
        // slots are 80 px apart down each wall, and the lowest right one ends at (579, 343).
        RoundedRect(cr, x - 2, y - 2, 44, 44, 8);
        SetColour(cr, Palette::kInk, 0.5);
        cairo_fill_preserve(cr);
        Outline(cr, Palette::kWoodDark, 2);
      }
    }
  });
}

// Spell icons are 40 x 40: they fill a bonus slot and make the spell buttons.
constexpr int kSpellSize = 40;

// Builds and paints one spell's symbol around the centre (20, 20) of a button; a name matching no
// branch draws nothing. Most marks are stroked in parchment, freeze, key and hammer use their own
// colours, and the collect marks reuse the coloured ball drawing.
void DrawSpellSymbol(cairo_t* cr, const std::string& spell) {
  const double c = kSpellSize / 2.0;
  const Rgb ink = Palette::kParchment;
  // slowmo and slowmoboss share the clock face; their buttons differ only in base colour.
  if (spell == "slowmo" || spell == "slowmoboss") {
    cairo_arc(cr, c, c, 10, 0, 2 * kPi);
    Outline(cr, ink, 2.5);
    cairo_move_to(cr, c, c - 7);
    cairo_line_to(cr, c, c);
    cairo_line_to(cr, c + 5, c + 3);
    Outline(cr, ink, 2.5);
  } else if (spell == "change_basket") {
    // Two arrows, the upper pointing right and the lower pointing left, stroked together.
    cairo_move_to(cr, c - 10, c - 4);
    cairo_line_to(cr, c + 10, c - 4);
    cairo_move_to(cr, c + 5, c - 9);
    cairo_line_to(cr, c + 10, c - 4);
    cairo_line_to(cr, c + 5, c + 1);
    cairo_move_to(cr, c + 10, c + 5);
    cairo_line_to(cr, c - 10, c + 5);
    cairo_move_to(cr, c - 5, c);
    cairo_line_to(cr, c - 10, c + 5);
    cairo_line_to(cr, c - 5, c + 10);
    Outline(cr, ink, 2.5);
  } else if (spell == "revert_time") {
    // The arc sweeps with decreasing angle from 0.2 rad to -1.3 pi, about 245 degrees; the
    // polyline after it forms the arrowhead on the right.
    cairo_arc_negative(cr, c, c, 10, 0.2, -kPi * 1.3);
    Outline(cr, ink, 2.5);
    cairo_move_to(cr, c + 10, c - 6);
    cairo_line_to(cr, c + 10, c + 3);
    cairo_line_to(cr, c + 2, c + 1);
    Outline(cr, ink, 2.5);
  } else if (spell.starts_with("collect_") && spell != "collect_all") {
    for (const BallColour colour : kBallColours) {
      if (spell == std::string("collect_") + NameOf(colour)) DrawColourBall(cr, c, c, 11, colour);
    }
  } else if (spell == "collect_all") {
    for (const BallColour colour : kBallColours) {
      // A colour with enum value k is placed at angle k * pi / 2 + pi / 4, so values 0 to 3 fall
      // on the four diagonals, 7 px from the centre.
      const double angle = static_cast<double>(colour) * kPi / 2 + kPi / 4;
      DrawColourBall(cr, c + 7 * std::cos(angle), c + 7 * std::sin(angle), 6.5, colour);
    }
  } else if (spell == "freeze") {
    // Three bars 60 degrees apart make a six-armed star, stroked by one Outline.
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, i * kPi / 3);
      cairo_move_to(cr, -12, 0);
      cairo_line_to(cr, 12, 0);
      cairo_restore(cr);
    }
    Outline(cr, Palette::kIce.Shade(0.5), 2.5);
  } else if (spell == "key") {
    cairo_arc(cr, c - 6, c, 5, 0, 2 * kPi);
    cairo_move_to(cr, c - 1, c);
    cairo_line_to(cr, c + 12, c);
    cairo_move_to(cr, c + 9, c);
    cairo_line_to(cr, c + 9, c + 6);
    Outline(cr, Palette::kGold.Shade(0.3), 3);
  } else if (spell == "ice_hammer") {
    // The handle is filled first, so the ice head (y -11 to -1) covers the top end of the handle
    // (y -2 to 14).
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.6);
    cairo_rectangle(cr, -2, -2, 4, 16);
    SetColour(cr, Palette::kWoodLight);
    cairo_fill(cr);
    RoundedRect(cr, -10, -11, 20, 10, 3);
    SetColour(cr, Palette::kIce);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Every spell gets a normal and an _over picture, 24 in all. The over state adds a gold glow
// behind, a lighter top (shade 0.45 instead of 0.25) and a gold rim.
void AddSpellButtons(Kit& kit) {
  const std::vector<std::pair<std::string, Rgb>> spells = {
      {"slowmo", Palette::kSky.Shade(-0.3)},    {"slowmoboss", HueOf(BallColour::Red).Shade(-0.3)},
      {"change_basket", Palette::kWood},        {"revert_time", Palette::kMagic},
      {"collect_red", Palette::kWoodDark},      {"collect_green", Palette::kWoodDark},
      {"collect_blue", Palette::kWoodDark},     {"collect_yellow", Palette::kWoodDark},
      {"freeze", Palette::kDeepWater},          {"key", Palette::kStoneDark},
      {"collect_all", Palette::kMagic.Shade(-0.3)}, {"ice_hammer", Palette::kDeepWater.Shade(0.2)}};
  for (const auto& [spell, base] : spells) {
    for (const bool over : {false, true}) {
      AddPicture(kit, "images/hud/buttons/" + spell + (over ? "_over" : ""), kSpellSize, kSpellSize,
                 [&spell, base, over](cairo_t* cr) {
                   // The glow comes first, so the disc covers its middle and only a gold halo
                   // shows around it.
                   if (over) Glow(cr, 20, 20, 20, Palette::kGold, 0.7);
                   cairo_arc(cr, 20, 20, 17, 0, 2 * kPi);
                   // The gradient spans y 3 to 37, the disc's full height (centre 20, radius 17).
                   FillVertical(cr, 3, 37, base.Shade(over ? 0.45 : 0.25), base.Shade(-0.2));
                   Outline(cr, over ? Palette::kGold : Palette::kInk, 2);
                   DrawSpellSymbol(cr, spell);
                 });
    }
  }
  AddPicture(kit, "images/hud/arrows/arrow_over", 24, 24, [](cairo_t* cr) {
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 20, 12);
    cairo_line_to(cr, 4, 20);
    cairo_close_path(cr);
    SetColour(cr, Palette::kGold);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 1.5);
  });
}

void AddStateButtons(Kit& kit, const std::string& path, int w, int h, const Rgb& base, const std::string& label,
                     double size, const std::vector<std::pair<std::string, ButtonState>>& states) {
  for (const auto& [suffix, state] : states) {
    AddPicture(kit, path + suffix, w, h,
               [w, h, base, label, size, state](cairo_t* cr) { DrawButton(cr, w, h, base, state, label, size); });
  }
}

void AddHud(Kit& kit) {
  const std::string gui = "images/mainmenu/gui/";
  // The menu button has three states and the book button adds a disabled one, giving part_10_menu,
  // part_10_menu_over, part_10_menu_clicked and so on.
  AddStateButtons(kit, gui + "part_10_menu", 80, 30, Palette::kWood, "Menu", 14,
                  {{"", ButtonState::Normal}, {"_over", ButtonState::Over}, {"_clicked", ButtonState::Down}});
  AddStateButtons(kit, gui + "part_11_book", 80, 30, Palette::kLeaf, "Book", 14,
                  {{"", ButtonState::Normal}, {"_over", ButtonState::Over}, {"_clicked", ButtonState::Down},
                   {"_disabled", ButtonState::Disabled}});
  // Both bottle pictures are 40 x 90 and line up when stacked: the liquid at (8, 30, 24, 56) sits
  // inside the glass at (6, 22, 28, 66), which is only 20% white so the liquid shows through.
  AddPicture(kit, gui + "boss_bottle_level", 40, 90, [](cairo_t* cr) {
    RoundedRect(cr, 8, 30, 24, 56, 8);
    FillVertical(cr, 30, 86, Palette::kHealth.Shade(0.2), HueOf(BallColour::Red));
  });
  AddPicture(kit, gui + "boss_bottle_top", 40, 90, [](cairo_t* cr) {
    RoundedRect(cr, 14, 4, 12, 18, 3);
    SetColour(cr, Palette::kWood);
    cairo_fill(cr);
    RoundedRect(cr, 6, 22, 28, 66, 10);
    SetColour(cr, Palette::kWhite, 0.2);
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kInk, 2);
  });
  AddPicture(kit, gui + "boss_health", 276, 14, [](cairo_t* cr) {
    RoundedRect(cr, 1, 1, 274, 12, 5);
    FillVertical(cr, 1, 13, Palette::kHealth.Shade(0.3), HueOf(BallColour::Red).Shade(-0.2));
    Outline(cr, Palette::kInk, 1.5);
  });
  AddPicture(kit, "images/hud/dialogs/help_frame", 300, 120,
             [](cairo_t* cr) { DrawPlate(cr, 0, 0, 300, 120, Material::Parchment); });
  AddPicture(kit, "images/hud/dialogs/help_frame_small", 240, 90,
             [](cairo_t* cr) { DrawPlate(cr, 0, 0, 240, 90, Material::Parchment); });
  AddPicture(kit, "images/hud/tips_back", 300, 100, [](cairo_t* cr) { DrawPlate(cr, 0, 0, 300, 100, Material::Parchment); });
}

// Builds one symbol path for the award family and fills it once in the medal's metal darkened by
// 0.6.
void DrawAwardSymbol(cairo_t* cr, const std::string& family, const Rgb& metal) {
  const Rgb ink = metal.Shade(-0.6);
  if (family == "level") {
    StarPath(cr, 40, 40, 18, 8, 5);
  } else if (family == "rich_man") {
    cairo_arc(cr, 40, 40, 13, 0, 2 * kPi);
    // The inner circle as its own sub-path, with the even-odd rule, turns the two discs into a
    // ring 5 px wide.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 40, 40, 8, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  } else if (family == "spell_master") {
    StarPath(cr, 40, 40, 17, 5, 4, kPi / 4);
  } else if (family == "bees_hunter") {
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_scale(cr, 1.4, 1);
    cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
    cairo_restore(cr);
  } else if (family == "ice_lord") {
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 40, 40);
      cairo_rotate(cr, i * kPi / 3);
      cairo_rectangle(cr, -17, -2, 34, 4);
      cairo_restore(cr);
    }
  } else if (family == "unlocker") {
    cairo_arc(cr, 32, 40, 7, 0, 2 * kPi);
    cairo_rectangle(cr, 37, 38, 18, 4);
    cairo_rectangle(cr, 50, 38, 4, 9);
  } else if (family == "life_keeper") {
    cairo_move_to(cr, 40, 54);
    cairo_curve_to(cr, 20, 42, 26, 22, 40, 32);
    cairo_curve_to(cr, 54, 22, 60, 42, 40, 54);
  }
  SetColour(cr, ink);
  cairo_fill(cr);
  // The winding rule is put back after each fill, so the ring's even-odd setting does not carry
  // into later fills on this context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void AddAwards(Kit& kit) {
  const std::vector<std::string> families = {"level", "ice_lord", "bees_hunter", "rich_man", "unlocker", "spell_master"};
  const std::vector<std::pair<std::string, Rgb>> metals = {
      {"gold", Palette::kGold}, {"silver", Palette::kSilver}, {"bronze", Palette::kBronze}};
  // Each award is a medal of radius 32 centred in an 80 x 80 picture with the symbol on top, named
  // award_<family>_<metal>.
  const auto add = [&kit](const std::string& family, const std::string& metalName, const Rgb& metal) {
    AddPicture(kit, "images/hud/awards/award_" + family + "_" + metalName, 80, 80, [family, metal](cairo_t* cr) {
      DrawMedal(cr, 40, 40, 32, metal);
      DrawAwardSymbol(cr, family, metal);
    });
  };
  for (const std::string& family : families) {
    // Six families times three metals make 18 awards; life_keeper comes only in gold, for 19 in
    // all.
    for (const auto& [metalName, metal] : metals) add(family, metalName, metal);
  }
  add("life_keeper", "gold", Palette::kGold);
}

void AddBanners(Kit& kit) {
  for (const std::vector<BannerLetter>* letters : {&StartBannerLetters(), &WinBannerLetters()}) {
    for (const BannerLetter& letter : *letters) {
      // Each letter is one UTF-16 code unit, turned into a one-character UTF-8 string for the
      // label.
      const std::string text = Quor::ToUtf8(std::u16string(1, static_cast<char16_t>(letter.letter)));
      AddPicture(kit, letter.path, kBannerLetterWidth, kBannerLetterHeight, [&letter, text](cairo_t* cr) {
        // The glyph is centred on the letter's own width, not on the picture width, with its
        // baseline at y 80.
        DrawLabel(cr, text, letter.width / 2.0, 80, 84, Typeface::SerifBold, Palette::kGold, Palette::kFire, 2);
      });
    }
  }
}

}  // namespace

void AddFieldArt(Kit& kit) {
  AddBackgrounds(kit);
  AddFieldFrames(kit);
  AddSpellButtons(kit);
  AddHud(kit);
  AddAwards(kit);
  AddBanners(kit);
}

}  // namespace Datakit
