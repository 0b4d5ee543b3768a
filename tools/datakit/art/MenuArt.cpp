/*
 * Registers the front-end pictures (loading screen, main menu, survival, profile, result, options,
 * book, credits and hall of fame) into a Kit. Each helper pairs a picture path and a pixel size
 * with a cairo drawing lambda, and passes them to AddPicture or AddSequence. Buttons and arrows
 * expand one path into several looks by suffix ("", "_over", "_down" and, through AddDisabled,
 * "_disabled"); a single drawing function receives the state for each look. The group builders
 * share only the Kit and the screen-size constants. AddMenuArt, the one function outside the
 * anonymous namespace, runs all seven groups in a fixed order.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/datakit/art/Art.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/art/Drawing.h"
#include "tools/datakit/art/Sprites.h"

namespace Datakit {

namespace {

// Used for full turns in cairo_arc and for the ±45° tilt of the desk bricks.
constexpr double kPi = 3.14159265358979323846;
// Pictures of this size cover the whole screen, so their contents are placed directly in screen
// coordinates, as the loading bar pieces are.
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

// A button's three looks: "", "_over", "_down".
void AddButton(Kit& kit, const std::string& path, int w, int h, const Rgb& base, const std::string& label,
               double labelSize = 16) {
  // Each pair names a suffix and the state drawn for it, so one call registers path, path_over and
  // path_down. The empty suffix leaves the Normal look under the bare path.
  for (const auto& [suffix, state] : {std::pair{"", ButtonState::Normal}, std::pair{"_over", ButtonState::Over},
                                      std::pair{"_down", ButtonState::Down}}) {
    // A C++17 lambda cannot capture a structured binding, so the init-capture s = state copies the
    // state into each callback. The other values are captured by value too.
    AddPicture(kit, path + suffix, w, h,
               [w, h, base, label, labelSize, s = state](cairo_t* cr) { DrawButton(cr, w, h, base, s, label, labelSize); });
  }
}

// Adds only the fourth look, path + "_disabled", drawn with ButtonState::Disabled. Callers pair it
// with AddButton on the same path and arguments, as for button_start, button_ok and button_cancel.
void AddDisabled(Kit& kit, const std::string& path, int w, int h, const Rgb& base, const std::string& label,
                 double labelSize = 16) {
  AddPicture(kit, path + "_disabled", w, h, [w, h, base, label, labelSize](cairo_t* cr) {
    DrawButton(cr, w, h, base, ButtonState::Disabled, label, labelSize);
  });
}

// A panel is one plate filling the picture from (0, 0) to (w, h), always with 16 as the last
// DrawPlate argument.
void AddPanel(Kit& kit, const std::string& path, int w, int h, Material material) {
  AddPicture(kit, path, w, h, [w, h, material](cairo_t* cr) { DrawPlate(cr, 0, 0, w, h, material, 16); });
}

// An arrow pointing right (dx 1) or left (dx -1), up or down (dy), centred in the picture.
void DrawArrowButton(cairo_t* cr, int w, int h, double dx, double dy, ButtonState state) {
  // Over moves the gold 30% towards white and Down moves it 30% towards black through Rgb::Shade;
  // a channel of 0.5 becomes 0.65 and 0.35. Any other state keeps plain gold.
  const Rgb base = state == ButtonState::Over ? Palette::kGold.Shade(0.3) : state == ButtonState::Down ? Palette::kGold.Shade(-0.3) : Palette::kGold;
  const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) * 0.42;
  // The tip sits s from the centre along (dx, dy). The two base corners sit 0.7 s behind it and s
  // out along the perpendicular, which is why dy feeds the x offsets and dx the y offsets. For dx
  // 1, dy 0 in a 30x30 picture: s = 12.6, tip (27.6, 15), corners (6.18, 27.6) and (6.18, 2.4).
  cairo_move_to(cr, cx + dx * s + dy * 0, cy + dy * s);
  cairo_line_to(cr, cx - dx * s * 0.7 + dy * s, cy - dy * s * 0.7 + dx * s);
  cairo_line_to(cr, cx - dx * s * 0.7 - dy * s, cy - dy * s * 0.7 - dx * s);
  cairo_close_path(cr);
  FillVertical(cr, 0, h, base.Shade(0.3), base.Shade(-0.2));
  Outline(cr, Palette::kInk, 1.8);
}

void AddArrow(Kit& kit, const std::string& path, int w, int h, double dx, double dy, const std::string& downSuffix = "_down") {
  // All three pairs hold std::string because downSuffix is one. An initializer list needs a single
  // element type, so the literal suffixes are wrapped as well. Every call shown keeps the default
  // "_down".
  for (const auto& [suffix, state] : {std::pair{std::string(), ButtonState::Normal},
                                      std::pair{std::string("_over"), ButtonState::Over},
                                      std::pair{downSuffix, ButtonState::Down}}) {
    AddPicture(kit, path + suffix, w, h, [w, h, dx, dy, s = state](cairo_t* cr) { DrawArrowButton(cr, w, h, dx, dy, s); });
  }
}

void AddLoadingScreen(Kit& kit) {
  const std::string folder = "images/mainmenu/loading_screen/";
  // A full-screen black card with its line of text at x 400, half of kScreenW.
  AddPicture(kit, "images/logo/logo_1", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    SetColour(cr, Palette::kInk);
    cairo_fill(cr);
    DrawLabel(cr, "The Zundo team presents", 400, 310, 34, Typeface::Serif, Palette::kParchment, Palette::kInk, 0);
  });
  AddPicture(kit, folder + "loading_bar", kScreenW, kScreenH, [](cairo_t* cr) {
    // The frame spans x 180–620 and y 462–504. Its inside, 12 px in from each side, is 416 wide,
    // the same width as loading_bar_progress, the loading_bar_top strip and the Play! button.
    RoundedRect(cr, 180, 462, 440, 42, 14);
    SetColour(cr, Palette::kInk, 0.6);
    // fill_preserve keeps the rounded rectangle as the current path, so the Outline that follows
    // works on the same shape.
    cairo_fill_preserve(cr);
    Outline(cr, Palette::kWoodDark, 4);
  });
  AddPicture(kit, folder + "loading_bar_progress", 416, 20, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 416, 20, 8);
    FillVertical(cr, 0, 20, Palette::kLeafLight.Shade(0.3), Palette::kLeaf);
  });
  AddPicture(kit, folder + "loading_bar_top", kScreenW, kScreenH, [](cairo_t* cr) {
    // This highlight covers x 192–608, the same 416 px span as the inside of the frame, 12 px
    // below its top.
    RoundedRect(cr, 192, 474, 416, 8, 4);
    SetColour(cr, Palette::kWhite, 0.25);
    cairo_fill(cr);
  });
  AddPicture(kit, folder + "loading_bar_text", kScreenW, kScreenH, [](cairo_t* cr) {
    DrawLabel(cr, "Loading...", 400, 452, 22, Typeface::SansBold, Palette::kParchment, Palette::kInk, 2);
  });
  AddButton(kit, folder + "loading_bar_button", 416, 50, Palette::kLeaf, "Play!", 24);
  // The sheet of the title animation.
  AddPicture(kit, folder + "game_name", 512, 128, [](cairo_t* cr) {
    DrawLabel(cr, "ZUNDO", 256, 104, 110, Typeface::SerifBold, Palette::kGold, Palette::kWoodDark, 5);
  });
  // Every frame draws the same Play! button into a group and paints it with opacity phase, so the
  // frames differ only in how opaque the button is. The push/pop turns the drawing into a source
  // that cairo_paint_with_alpha can fade as a whole.
  AddSequence(kit, folder + "loading_bar_button_anim/loading_bar_button_%.4i", 1, 30, 416, 50, [](cairo_t* cr, double phase) {
    cairo_push_group(cr);
    DrawButton(cr, 416, 50, Palette::kLeaf, ButtonState::Normal, "Play!", 24);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, phase);
  });
}

void AddMainMenu(Kit& kit) {
  const std::string parts = "images/mainmenu/main_menuparts/";
  AddPicture(kit, parts + "mainmenu_background_layer_01", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    FillVertical(cr, 0, kScreenH, Palette::kSky, Palette::kSky.Shade(0.5));
  });
  AddPicture(kit, parts + "mainmenu_background_layer_02", kScreenW, kScreenH, [](cairo_t* cr) {
    // The ridge starts at (0, 380), and the first line_to goes up to (0, 340), giving a short
    // vertical step at the left edge. The points follow y = 340 + 40 sin(0.012 x); x 100 gives
    // about 377. The crest never rises above y 300, which is where the gradient starts.
    cairo_move_to(cr, 0, 380);
    for (int x = 0; x <= kScreenW; x += 100) cairo_line_to(cr, x, 340 + 40 * std::sin(x * 0.012));
    cairo_line_to(cr, kScreenW, kScreenH);
    cairo_line_to(cr, 0, kScreenH);
    cairo_close_path(cr);
    FillVertical(cr, 300, kScreenH, Palette::kLeaf.Shade(0.3), Palette::kLeafDark);
  });
  AddPicture(kit, parts + "mainmenu_background_layer_03", kScreenW, kScreenH,
             [](cairo_t* cr) {
               // The foreground band is the bottom 180 rows, y 420 to 600.
               cairo_rectangle(cr, 0, 420, kScreenW, 180);
               FillVertical(cr, 420, kScreenH, Palette::kLeafDark, Palette::kInk);
             });
  AddPicture(kit, parts + "mainmenu_background_layer_04", kScreenW, kScreenH, [](cairo_t* cr) {
    // The signpost the planks hang on.
    cairo_rectangle(cr, 640, 120, 18, 480);
    FillVertical(cr, 120, kScreenH, Palette::kWood, Palette::kWoodDark);
    DrawLabel(cr, "ZUNDO", 400, 90, 64, Typeface::SerifBold, Palette::kGold, Palette::kWoodDark, 4);
  });
  for (int i = 1; i <= 3; ++i) {
    // Clouds wrap around horizontally, so every puff is drawn twice, a screen apart.
    AddPicture(kit, parts + "mainmenu_background_cloud_0" + std::to_string(i), kScreenW, 200, [i](cairo_t* cr) {
      for (int k = 0; k < 4; ++k) {
        // For cloud 1, puff k 3 sits at x 660 and again at −140. Odd puffs sit 20 px lower, and
        // each cloud picture is 30 px lower than the one before.
        const double x = k * 200 + i * 60;
        for (const double shift : {0.0, -static_cast<double>(kScreenW)}) {
          DrawCloud(cr, x + shift, 40.0 + i * 30 + (k % 2) * 20, 50, Palette::kWhite, 0.5, 0);
        }
      }
    });
  }
  const std::vector<std::pair<std::string, std::string>> planks = {
      {"button_adventure", "Adventure"}, {"button_survival", "Survival"}, {"button_hallfame", "Hall of Fame"},
      {"button_options", "Options"},     {"button_credits", "Credits"},   {"button_quit", "Quit"}};
  // Six planks stacked from y 161 must fit the screen: 56 px each.
  for (const auto& [name, label] : planks) AddButton(kit, parts + name, 240, 56, Palette::kWood, label, 22);
  const std::string profile = "images/mainmenu/profile_menuparts/";
  // The plate starts 90 rows down and 10 px in, so the top of the 320x330 picture stays empty.
  AddPicture(kit, profile + "welcome_player", 320, 330, [](cairo_t* cr) { DrawPlate(cr, 10, 90, 300, 230, Material::Parchment, 18); });
  AddButton(kit, profile + "welcome_player_button", 280, 90, Palette::kWood, "", 16);
  AddArrow(kit, profile + "dif_right_button", 30, 30, 1, 0);
  AddArrow(kit, profile + "dif_left_button", 30, 30, -1, 0);
  const std::string animated = parts + "animated_elements/";
  // One Bézier stroke runs from top centre to bottom centre, swinging left then right. liana_small
  // repeats the shape in a half-size picture with a thinner stroke.
  AddPicture(kit, animated + "liana", 64, 256, [](cairo_t* cr) {
    cairo_move_to(cr, 32, 0);
    cairo_curve_to(cr, 10, 80, 54, 170, 32, 256);
    Outline(cr, Palette::kLeafDark, 6);
  });
  AddPicture(kit, animated + "liana_small", 32, 128, [](cairo_t* cr) {
    cairo_move_to(cr, 16, 0);
    cairo_curve_to(cr, 4, 40, 28, 90, 16, 128);
    Outline(cr, Palette::kLeafDark, 4);
  });
  AddPicture(kit, animated + "grass", 256, 64, [](cairo_t* cr) {
    // 24 blades rise from the bottom edge every 10 px, from x 6 to 236. Each bends 8 px right to a
    // tip at height 4, 14 or 24 as i % 3 cycles. A single Outline strokes them all.
    for (int i = 0; i < 24; ++i) {
      cairo_move_to(cr, 6 + i * 10, 64);
      cairo_curve_to(cr, 6 + i * 10, 40, 10 + i * 10, 20, 14 + i * 10, 4 + (i % 3) * 10);
    }
    Outline(cr, Palette::kLeaf, 3);
  });
  AddPicture(kit, animated + "leaves", 256, 128, [](cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
      // Scaling x by 2 turns the radius-12 circle into a 48x24 ellipse, rotated by i·0.7 rad.
      // Cairo keeps the path in device space, so restoring the matrix before the fill leaves the
      // leaf shape as transformed.
      cairo_save(cr);
      cairo_translate(cr, 30 + i * 38, 40 + (i % 2) * 40);
      cairo_rotate(cr, i * 0.7);
      cairo_scale(cr, 2, 1);
      cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, Palette::kLeafLight);
      cairo_fill(cr);
    }
  });
  // The two logo versions differ only in fill colour: parchment for logo_na, gold for logo_a.
  AddPicture(kit, "images/logo/logo_na", 140, 60, [](cairo_t* cr) {
    DrawLabel(cr, "zundo", 70, 42, 30, Typeface::SerifBold, Palette::kParchment, Palette::kInk, 2);
  });
  AddPicture(kit, "images/logo/logo_a", 140, 60, [](cairo_t* cr) {
    DrawLabel(cr, "zundo", 70, 42, 30, Typeface::SerifBold, Palette::kGold, Palette::kInk, 2);
  });
}

void AddSurvivalPanel(Kit& kit) {
  const std::string folder = "images/mainmenu/survival_menuparts/";
  AddButton(kit, folder + "button_back", 250, 40, Palette::kWood, "Back", 18);
  AddButton(kit, folder + "button_next", 122, 44, Palette::kWood, "Next", 18);
  AddButton(kit, folder + "button_prev", 118, 44, Palette::kWood, "Previous", 16);
  AddButton(kit, folder + "button_start", 250, 40, Palette::kLeaf, "Start", 18);
  // With AddButton above, button_start has four looks.
  AddDisabled(kit, folder + "button_start", 250, 40, Palette::kLeaf, "Start", 18);
  const char* boards[] = {"Small", "Medium", "Big"};
  for (int i = 1; i <= 3; ++i) {
    for (const bool disabled : {false, true}) {
      // Each board size gets a wood desk and a stone "_disabled" one, six pictures in all.
      AddPicture(kit, folder + "desk_0" + std::to_string(i) + (disabled ? "_disabled" : ""), 250, 200,
                 [i, disabled, &boards](cairo_t* cr) {
                   DrawPlate(cr, 0, 0, 250, 200, disabled ? Material::Stone : Material::Wood);
                   // A sketch of the board: more bricks on the bigger ones.
                   const int columns = 2 + i;
                   for (int r = 0; r < 3 + i; ++r) {
                     for (int c = 0; c < columns; ++c) {
                       cairo_save(cr);
                       // Columns are 28 px apart and centred on x 125, the middle of the desk. For
                       // 3 columns they sit at 97, 125 and 153. Odd rows shift 14 px right, and
                       // rows step down 18 px from y 40.
                       cairo_translate(cr, 125 - (columns - 1) * 14 + c * 28 + (r % 2) * 14, 40 + r * 18);
                       // Neighbouring bricks tilt opposite ways, alternating by the parity of r +
                       // c.
                       cairo_rotate(cr, (r + c) % 2 ? kPi / 4 : -kPi / 4);
                       cairo_rectangle(cr, -8, -2, 16, 4);
                       cairo_restore(cr);
                     }
                   }
                   // cairo_restore does not clear the path, so every brick is still in it and one
                   // fill paints them all.
                   SetColour(cr, disabled ? Palette::kStoneDark : Palette::kParchment);
                   cairo_fill(cr);
                   // i runs 1 to 3, so boards[i - 1] indexes 0 to 2.
                   DrawLabel(cr, boards[i - 1], 125, 185, 20, Typeface::SansBold, Palette::kParchment, Palette::kInk, 2);
                 });
    }
  }
  AddPicture(kit, folder + "best_results_menu", kScreenW, 560, [](cairo_t* cr) {
    // The title's x 270 is the plate's centre, 30 + 480 / 2, not the centre of the 800-wide
    // picture.
    DrawPlate(cr, 30, 60, 480, 480, Material::Parchment, 20);
    DrawLabel(cr, "Best results", 270, 100, 26, Typeface::SerifBold, Palette::kWoodDark, Palette::kParchment, 0);
  });
  AddPicture(kit, folder + "surv_result_line", 450, 36, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 450, 36, 8);
    SetColour(cr, Palette::kGold, 0.35);
    cairo_fill(cr);
  });
}

void AddProfileDialogs(Kit& kit) {
  const std::string folder = "images/mainmenu/profile_menuparts/";
  AddPanel(kit, folder + "change_player", 320, 320, Material::Parchment);
  AddPanel(kit, folder + "new_player", 400, 200, Material::Parchment);
  AddPanel(kit, folder + "delete_player", 360, 240, Material::Parchment);
  // Only OK and Cancel get disabled looks; the other profile buttons have three.
  AddButton(kit, folder + "button_ok", 90, 40, Palette::kLeaf, "OK");
  AddDisabled(kit, folder + "button_ok", 90, 40, Palette::kLeaf, "OK");
  AddButton(kit, folder + "button_cancel", 110, 40, Palette::kWood, "Cancel");
  AddDisabled(kit, folder + "button_cancel", 110, 40, Palette::kWood, "Cancel");
  AddButton(kit, folder + "button_new_player", 100, 40, Palette::kWood, "New", 16);
  // Delete and No share the red ball hue darkened 20% towards black.
  AddButton(kit, folder + "button_delete_player", 100, 40, HueOf(BallColour::Red).Shade(-0.2), "Delete", 16);
  AddButton(kit, folder + "button_yes", 90, 40, Palette::kLeaf, "Yes");
  AddButton(kit, folder + "button_no", 90, 40, HueOf(BallColour::Red).Shade(-0.2), "No");
  // In cairo, y grows downwards, so dy −1 puts the tip at the top. In 24x24: s = 10.08, tip (12,
  // 1.92), corners (1.92, 19.06) and (22.08, 19.06).
  AddArrow(kit, folder + "arrow_up", 24, 24, 0, -1);
  AddArrow(kit, folder + "arrow_down", 24, 24, 0, 1);
  // The knob is inset 1 px, so its 1.5-wide outline stays inside the 16x30 picture.
  AddPicture(kit, folder + "slider", 16, 30, [](cairo_t* cr) {
    RoundedRect(cr, 1, 1, 14, 28, 6);
    FillVertical(cr, 1, 29, Palette::kWoodLight, Palette::kWood);
    Outline(cr, Palette::kInk, 1.5);
  });
  AddPicture(kit, folder + "select_line", 221, 22, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 221, 22, 6);
    SetColour(cr, Palette::kGold, 0.5);
    cairo_fill(cr);
  });
}

void AddResultDialogs(Kit& kit) {
  const std::string statistic = "images/mainmenu/statistic_menuparts/";
  AddPanel(kit, statistic + "statistic_menu", 320, 420, Material::Parchment);
  AddPanel(kit, statistic + "statistic_menu_survival", 340, 220, Material::Parchment);
  AddButton(kit, statistic + "button_ok", 140, 44, Palette::kLeaf, "OK", 18);
  const std::string defeat = "images/mainmenu/defeat_menuparts/";
  AddPanel(kit, defeat + "defeat_menu", 320, 300, Material::Parchment);
  AddButton(kit, defeat + "button_restart_level", 200, 40, Palette::kLeaf, "Try again", 18);
  AddButton(kit, defeat + "button_back_to_map", 200, 40, Palette::kWood, "Back to the map", 16);
  const std::string win = "images/mainmenu/win_menuparts/";
  AddPanel(kit, win + "win_menu", 320, 300, Material::Parchment);
  AddButton(kit, win + "button_next_stage", 200, 40, Palette::kLeaf, "Onward!", 18);
  const std::string map = "images/mainmenu/worldmap_menuparts/";
  AddPanel(kit, map + "level_statistic_menu", 320, 420, Material::Parchment);
  AddPanel(kit, map + "level_statistic_menu_monster", 320, 300, Material::Parchment);
  // The statistics' two buttons stand 27 pixels apart, so each is a little lower than that.
  AddButton(kit, map + "button_statistic_back", 200, 26, Palette::kWood, "Back", 15);
  AddButton(kit, map + "button_statistic_replay", 200, 26, Palette::kLeaf, "Play again", 15);
  AddPicture(kit, "images/hud/dialogs/medals_help_frame", 240, 90, [](cairo_t* cr) { DrawPlate(cr, 0, 0, 240, 90, Material::Wood); });
}

void AddOptions(Kit& kit) {
  const std::string folder = "images/mainmenu/options_menuparts/";
  // The level's options stack four buttons under the boxes, so their plate is taller.
  for (const auto& [name, plateHeight] :
       {std::pair{"options_menu", 400}, std::pair{"options_map_menu", 400}, std::pair{"options_game_menu", 480}}) {
    AddPicture(kit, folder + name, 340, plateHeight, [height = plateHeight](cairo_t* cr) {
      DrawPlate(cr, 0, 0, 340, height, Material::Parchment, 18);
      DrawLabel(cr, "Music", 70, 98, 16, Typeface::SansBold, Palette::kWoodDark, Palette::kParchment, 0);
      DrawLabel(cr, "Sound", 70, 137, 16, Typeface::SansBold, Palette::kWoodDark, Palette::kParchment, 0);
      DrawLabel(cr, "Window", 110, 181, 16, Typeface::SansBold, Palette::kWoodDark, Palette::kParchment, 0);
      DrawLabel(cr, "Custom cursor", 140, 218, 16, Typeface::SansBold, Palette::kWoodDark, Palette::kParchment, 0);
    });
  }
  const std::vector<std::pair<std::string, std::string>> buttons = {
      {"button_ok", "OK"}, {"button_back", "Back"}, {"button_inmenu", "Main menu"},
      {"button_restart", "Restart"}, {"button_inmap", "World map"}, {"button_stop", "Stop"}};
  // Six buttons with three looks each make 18 pictures.
  for (const auto& [name, label] : buttons) AddButton(kit, folder + name, 180, 36, Palette::kWood, label, 16);
  // The slider track is three equal cells: left end, middle (tiled), right end.
  AddPicture(kit, folder + "slider", 48, 16, [](cairo_t* cr) {
    // 48 px is three 16-px cells. The track runs from y 4 to 12, centred in the 16 rows.
    RoundedRect(cr, 2, 4, 44, 8, 4);
    FillVertical(cr, 4, 12, Palette::kWoodDark, Palette::kWood);
  });
  // The sound and music ticks share one drawing under two names.
  for (const char* name : {"sound_tick", "music_tick"}) {
    AddPicture(kit, folder + name, 16, 24, [](cairo_t* cr) {
      RoundedRect(cr, 1, 1, 14, 22, 5);
      FillVertical(cr, 1, 23, Palette::kGold.Shade(0.3), Palette::kGold.Shade(-0.3));
      Outline(cr, Palette::kInk, 1.5);
    });
  }
  for (const bool on : {true, false}) {
    // Both states draw the same box; only the on state adds the check stroke.
    AddPicture(kit, folder + (on ? "checkbox_on" : "checkbox_off"), 24, 24, [on](cairo_t* cr) {
      RoundedRect(cr, 2, 2, 20, 20, 4);
      SetColour(cr, Palette::kParchment);
      cairo_fill_preserve(cr);
      Outline(cr, Palette::kWoodDark, 2);
      if (on) {
        cairo_move_to(cr, 6, 12);
        cairo_line_to(cr, 10, 17);
        cairo_line_to(cr, 18, 6);
        Outline(cr, Palette::kLeaf, 3);
      }
    });
  }
}

void AddBookAndInfo(Kit& kit) {
  const std::string book = "images/mainmenu/book_menuparts/";
  // Two parchment pages 258x384 lie on the wood: the left from x 22 to 280, the right from 280 to
  // 538. This leaves 22 px of wood at each side and 18 px above and below.
  AddPicture(kit, book + "book", 560, 420, [](cairo_t* cr) {
    DrawPlate(cr, 0, 0, 560, 420, Material::Wood, 20);
    DrawPlate(cr, 22, 18, 258, 384, Material::Parchment, 8);
    DrawPlate(cr, 280, 18, 258, 384, Material::Parchment, 8);
  });
  AddPicture(kit, book + "book_top", 560, 420, [](cairo_t* cr) {
    // The spine runs from y 18 to 402, the top and bottom of the pages (18 + 384).
    cairo_move_to(cr, 280, 18);
    cairo_line_to(cr, 280, 402);
    Outline(cr, Palette::kWoodDark, 3, 0.6);
  });
  // HueOf returns an Rgb like the palette constants, so all three pairs have one type, as the
  // initializer list needs.
  for (const auto& [name, colour] : {std::pair{"bookmark_close", HueOf(BallColour::Red)},
                                     std::pair{"bookmark_spells", Palette::kMagic}, std::pair{"bookmark_elements", Palette::kLeaf}}) {
    for (const bool over : {false, true}) {
      AddPicture(kit, book + name + (over ? "_over" : ""), 40, 70, [c = colour, over](cairo_t* cr) {
        // A tab 32 px wide whose bottom edge is notched up to y 56 at its middle, x 20.
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 36, 0);
        cairo_line_to(cr, 36, 68);
        cairo_line_to(cr, 20, 56);
        cairo_line_to(cr, 4, 68);
        cairo_close_path(cr);
        // The over look lightens the top of the gradient by 40% instead of 20%; the bottom is the
        // same in both.
        FillVertical(cr, 0, 68, c.Shade(over ? 0.4 : 0.2), c.Shade(-0.2));
        Outline(cr, Palette::kInk, 1.5);
      });
    }
  }
  AddArrow(kit, book + "book_right_arrow", 40, 30, 1, 0);
  AddArrow(kit, book + "book_left_arrow", 40, 30, -1, 0);
  AddPicture(kit, "images/mainmenu/credits_menuparts/credits", kScreenW, kScreenH,
             [](cairo_t* cr) { DrawPlate(cr, 152, 0, 520, 600, Material::Parchment, 24); });
  AddButton(kit, "images/mainmenu/credits_menuparts/button_ok", 140, 44, Palette::kLeaf, "OK", 18);
  const std::string hall = "images/mainmenu/hall_of_fame_menuparts/";
  AddPicture(kit, hall + "awards_menu", 640, 420, [](cairo_t* cr) {
    DrawPlate(cr, 0, 0, 640, 420, Material::Parchment, 20);
    // Each count is written right-aligned to its column's edge, beside its medal, on the row's baseline.
    constexpr int kColumnRight[] = {103, 200, 295, 390, 486, 581};
    constexpr const char* kFamilies[] = {"Level", "Coins", "Spells", "Bees", "Ice", "Locks"};
    DrawLabel(cr, "Awards", 320, 58, 30, Typeface::SerifBold, Palette::kGold, Palette::kInk, 3);
    for (int column = 0; column < 6; ++column) {
      DrawLabel(cr, kFamilies[column], kColumnRight[column] - 32, 96, 16, Typeface::SerifBold, Palette::kWoodDark,
                Palette::kParchment, 1);
    }
    for (int row = 0; row < 3; ++row) {
      const Rgb metal = row == 0 ? Palette::kGold : row == 1 ? Palette::kSilver : Palette::kBronze;
      for (const int right : kColumnRight) DrawMedal(cr, right - 45, 134 + row * 80, 14, metal);
    }
  });
  AddButton(kit, hall + "button_back", 140, 44, Palette::kWood, "Back", 18);
  AddPicture(kit, hall + "hof_field", kScreenW, 580, [](cairo_t* cr) {
    DrawPlate(cr, 60, 40, 680, 530, Material::Wood, 24);
    DrawLabel(cr, "Hall of Fame", 400, 95, 34, Typeface::SerifBold, Palette::kGold, Palette::kInk, 3);
    // The medals over the three count columns, which are written from these left edges.
    constexpr std::pair<int, Rgb> kMedalColumns[] = {
        {545, Palette::kGold}, {618, Palette::kSilver}, {692, Palette::kBronze}};
    // The gold column's medal lands at x 554, 9 px right of its left edge 545.
    for (const auto& [left, metal] : kMedalColumns) DrawMedal(cr, left + 9, 92, 9, metal);
  });
  // A faint parchment strip marks an awards row; hof_result_line below uses a stronger gold tint
  // 40 px wider.
  AddPicture(kit, hall + "hof_awards_line", 620, 36, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 620, 36, 8);
    SetColour(cr, Palette::kParchment, 0.25);
    cairo_fill(cr);
  });
  AddPicture(kit, hall + "hof_result_line", 660, 36, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 660, 36, 8);
    SetColour(cr, Palette::kGold, 0.4);
    cairo_fill(cr);
  });
  AddButton(kit, hall + "button_in_main_menu", 220, 44, Palette::kLeaf, "Main menu", 18);
}

}  // namespace

void AddMenuArt(Kit& kit) {
  // The seven groups run in this order. Each one only adds pictures to kit through the helpers
  // above.
  AddLoadingScreen(kit);
  AddMainMenu(kit);
  AddSurvivalPanel(kit);
  AddProfileDialogs(kit);
  AddResultDialogs(kit);
  AddOptions(kit);
  AddBookAndInfo(kit);
}

}  // namespace Datakit
