#include <cmath>
#include <string>
#include <tuple>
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
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

void AddWater(Kit& kit, const std::string& folder) {
  // Tiles repeat every 100 px, so every wave is periodic over the tile and over the 61 frames.
  AddSequence(kit, folder + "water_tile/water_tile_%.4i", 0, 60, 100, 100, [](cairo_t* cr, double phase) {
    cairo_rectangle(cr, 0, 0, 100, 100);
    SetColour(cr, Palette::kWater);
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row) {
      const double y = 12 + row * 25;
      cairo_move_to(cr, 0, y + 3 * std::sin(2 * kPi * (phase + row * 0.25)));
      for (int x = 0; x <= 100; x += 5) {
        cairo_line_to(cr, x, y + 3 * std::sin(2 * kPi * (x / 100.0 + phase + row * 0.25)));
      }
      Outline(cr, Palette::kSky, 1.5, 0.35);
    }
  });
  AddPicture(kit, folder + "water_gradient", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_pattern_t* vignette = cairo_pattern_create_radial(400, 300, 200, 400, 300, 520);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, Palette::kDeepWater.r, Palette::kDeepWater.g, Palette::kDeepWater.b, 0.7);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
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
    const std::vector<MapPoint>& markers = MapMarkers();
    // Islands under every point, a sandy shore first, then the grass.
    for (const auto& [width, colour] : {std::pair{58.0, Palette::kParchmentDark}, std::pair{46.0, Palette::kLeaf}}) {
      for (const MapPoint& m : markers) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, m.x, m.y, width / 2 + 6, 0, 2 * kPi);
      }
      SetColour(cr, colour);
      cairo_fill(cr);
      cairo_move_to(cr, markers.front().x, markers.front().y);
      for (const MapPoint& m : markers) cairo_line_to(cr, m.x, m.y);
      Outline(cr, colour, width);
    }
    // Woods along the trail: a tree beside the path halfway between each two points, on either bank.
    Random woods("world map woods");
    for (size_t i = 1; i < markers.size(); ++i) {
      const double dx = markers[i].x - markers[i - 1].x;
      const double dy = markers[i].y - markers[i - 1].y;
      const double length = std::hypot(dx, dy);
      if (length < 1) continue;
      const double side = woods.Below(2) == 0 ? -1 : 1;
      const double cx = (markers[i].x + markers[i - 1].x) / 2 - dy / length * 15 * side + woods.Range(-6, 6);
      const double cy = (markers[i].y + markers[i - 1].y) / 2 + dx / length * 15 * side;
      const double radius = woods.Range(5, 7.5);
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
    cairo_set_dash(cr, dash, 2, 0);
    Outline(cr, Palette::kParchment, 2.5);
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
    cairo_rectangle(cr, 14, 14, kScreenW - 28, kScreenH - 28);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, kScreenH, Palette::kWoodLight, Palette::kWoodDark);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The score's plate, centred on x 584 between the awards button (417..517) and the options
    // button (675..775).
    DrawPlate(cr, 526, 526, 116, 44, Material::Wood, 10);
  });
  AddSequence(kit, folder + "arrow/map_arrow_%.4i", 1, 20, 90, 90, [](cairo_t* cr, double phase) {
    const double bob = 6 * std::sin(phase * 2 * kPi);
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
                  const double grow = std::min(1.0, phase * 3);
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
        FillVertical(cr, 3, 27, c.Shade(0.4 + s), c.Shade(-0.2 + s));
        Outline(cr, Palette::kInk, 2);
      });
    }
  };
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
  cairo_rectangle(cr, 0, 0, w, kStoryH);
  FillVertical(cr, 0, kStoryH, top, bottom);
}

void DrawHills(cairo_t* cr, int w, double base, const Rgb& colour, const char* seed) {
  Random random(seed);
  for (int i = 0; i < 12; ++i) Glow(cr, random.Range(0, w), random.Range(base, kStoryH), 40, colour.Shade(0.4), 0.3);
  cairo_move_to(cr, 0, kStoryH);
  for (int x = 0; x <= w; x += 20) cairo_line_to(cr, x, base + 25 * std::sin(x * 0.011) + 12 * std::sin(x * 0.037));
  cairo_line_to(cr, w, kStoryH);
  cairo_close_path(cr);
  FillVertical(cr, base - 40, kStoryH, colour.Shade(0.2), colour.Shade(-0.4));
}

void AddStoryScreens(Kit& kit) {
  const std::string folder = "images/mainmenu/story_menuparts/";
  AddPicture(kit, folder + "story_dialog", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    cairo_rectangle(cr, 59, 65, kStoryW, kStoryH);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, kScreenH, Palette::kWoodLight, Palette::kWoodDark);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    DrawPlate(cr, 45, 396, 710, 170, Material::Parchment, 14);
  });
  struct Scene {
    int number;
    Rgb sky;
    Rgb land;
  };
  const std::vector<Scene> scenes = {{1, Palette::kSky, Palette::kLeaf},
                                     {2, Palette::kMagic.Shade(0.3), Palette::kLeafDark},
                                     {3, Palette::kMagic.Shade(-0.3), Palette::kStoneDark},
                                     {4, Palette::kGold.Shade(0.3), Palette::kLeaf},
                                     {5, Palette::kSky.Shade(0.3), Palette::kLeafLight}};
  for (const Scene& scene : scenes) {
    const std::string base = folder + "stoty_pic_0" + std::to_string(scene.number) + "_layer_0";
    AddPicture(kit, base + "1", kStoryW, kStoryH, [scene](cairo_t* cr) {
      DrawSky(cr, kStoryW, scene.sky.Shade(0.3), scene.sky.Shade(-0.2));
      Glow(cr, 520, 80, 60, Palette::kWhite, 0.7);
    });
    // Layer 2 scrolls and wraps, so its clouds are drawn twice, one picture width apart.
    AddPicture(kit, base + "2", kStoryW, kStoryH, [](cairo_t* cr) {
      for (int k = 0; k < 4; ++k) {
        for (const double shift : {0.0, -static_cast<double>(kStoryW)}) {
          DrawCloud(cr, 80 + k * 170 + shift, 60.0 + (k % 2) * 40, 45, Palette::kWhite, 0.45, 0);
        }
      }
    });
    const int w = scene.number == 1 ? kStoryW + 180 : kStoryW;
    AddPicture(kit, base + "3", w, kStoryH, [scene, w](cairo_t* cr) {
      DrawHills(cr, w, 250, scene.land, "story");
      if (scene.number == 1) {
        RoundedRect(cr, 170, 100, 140, 245, 30);
        SetColour(cr, Palette::kStoneDark);
        cairo_fill(cr);
      }
    });
  }
  AddSequence(kit, folder + "waterfall/waterfall_%.4i", 0, 20, 120, 164, [](cairo_t* cr, double phase) {
    for (int i = 0; i < 8; ++i) {
      const double y = std::fmod(phase * 164 + i * 20.5, 164.0);
      cairo_move_to(cr, 12 + i * 13, y);
      cairo_line_to(cr, 12 + i * 13, y + 14);
    }
    Outline(cr, Palette::kSky.Shade(0.5), 3, 0.8);
  });
  AddPicture(kit, folder + "stoty_pic_03_curtain", 256, 256, [](cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
      cairo_rectangle(cr, i * 32, 0, 30, 256);
      FillVertical(cr, 0, 256, Palette::kMagic.Shade(0.1 * (i % 2)), Palette::kMagic.Shade(-0.4));
      cairo_new_path(cr);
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
    cairo_arc(cr, 120, 360, 50, kPi, 2 * kPi);
    SetColour(cr, Palette::kWoodDark);
    cairo_fill(cr);
  });
  AddSequence(kit, folder + "enchantress_eyes/enchantress_eyes_%.2i", 1, 4, kScreenW, kScreenH, [](cairo_t* cr, double phase) {
    const double open = 1 - std::sin(phase * kPi);
    for (const double x : {104.0, 136.0}) {
      cairo_save(cr);
      cairo_translate(cr, x, 382);
      cairo_scale(cr, 1, std::max(0.1, open));
      cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, Palette::kInk);
      cairo_fill(cr);
    }
  });
  for (const auto& [name, hue] : {std::pair{"level_defeat_01", Palette::kStone}, std::pair{"level_defeat_02", Palette::kMagic}}) {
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
    Glow(cr, 80, 80, 80, Palette::kGold, 0.5);
    cairo_arc(cr, 80, 80, 60, 0, 2 * kPi);
    Outline(cr, Palette::kGold, 4);
  });
  for (const auto& [name, liquid] : {std::pair{"hud_bottle_green", Palette::kLeafLight}, std::pair{"hud_bottle_health", Palette::kHealth}}) {
    AddPicture(kit, std::string("images/hud/bottles/") + name, 60, 100, [l = liquid](cairo_t* cr) {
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
                  const double pull = 5 * std::sin(phase * 2 * kPi);
                  cairo_save(cr);
                  cairo_translate(cr, 30 - ax * pull, 30 - ay * pull);
                  cairo_rotate(cr, std::atan2(ay, ax));
                  cairo_move_to(cr, 26, 0);
                  cairo_line_to(cr, 8, -13);
                  cairo_line_to(cr, 8, -5);
                  cairo_line_to(cr, -22, -5);
                  cairo_line_to(cr, -22, 5);
                  cairo_line_to(cr, 8, 5);
                  cairo_line_to(cr, 8, 13);
                  cairo_close_path(cr);
                  cairo_restore(cr);
                  FillVertical(cr, 0, 60, Palette::kGold.Shade(0.3), Palette::kFire);
                  Outline(cr, Palette::kInk, 2);
                });
  }
}

}  // namespace

void AddMapStoryArt(Kit& kit) {
  AddWorldMap(kit);
  AddStoryScreens(kit);
  AddTutorialArt(kit);
}

}  // namespace Datakit
