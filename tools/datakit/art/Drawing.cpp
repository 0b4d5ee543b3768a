/*
 * Holds the cairo drawing helpers the art files share. Path builders such as RoundedRect, StarPath
 * and ShapeMarkPath only add to the current path. FillVertical fills while keeping the path, and
 * Outline strokes and clears it, so art calls a builder, then FillVertical, then Outline. Glow,
 * DrawLabel, DrawPlate and DrawButton compose these pieces. Font faces for labels are created
 * lazily on first use and cached for the run.
 */
#include "tools/datakit/art/Drawing.h"

#include <cairo-ft.h>

#include <array>
#include <cmath>
#include <memory>

#include "tools/datakit/core/Random.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Cairo font faces over the DejaVu files, kept for the whole run; the FreeType face must outlive the
// cairo face built on it, hence one holder for both.
class LetteringFaces {
 public:
  // Each Typeface value indexes one of five slots. If the FreeType face fails to load, the slot
  // still holds it, so later calls return null at once without retrying.
  cairo_font_face_t* Get(Typeface typeface) {
    Entry& entry = entries[static_cast<size_t>(typeface)];
    if (!entry.face) {
      entry.face = std::make_unique<FreeTypeFace>(typeface);
      if (entry.face->Face() != nullptr) entry.cairoFace = cairo_ft_font_face_create_for_ft_face(entry.face->Face(), 0);
    }
    return entry.cairoFace;
  }
  // The body runs before the members are destroyed, so each cairo face goes before the FreeType
  // face it uses.
  ~LetteringFaces() {
    for (Entry& entry : entries) {
      if (entry.cairoFace != nullptr) cairo_font_face_destroy(entry.cairoFace);
    }
  }

 private:
  struct Entry {
    std::unique_ptr<FreeTypeFace> face;
    cairo_font_face_t* cairoFace = nullptr;
  };
  std::array<Entry, 5> entries;
};

LetteringFaces& Faces() {
  static LetteringFaces faces;
  return faces;
}

}  // namespace

void SetColour(cairo_t* cr, const Rgb& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is clamped to half the shorter side: radius 20 on a 24-wide rectangle becomes 12.
  const double r = std::min(radius, std::min(w, h) / 2);
  // A new sub-path keeps the rectangle from joining whatever path came before; the corners are
  // then traced clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha) {
  // The gradient runs only along y in user coordinates; cairo's default padding gives parts of the
  // path outside y0..y1 the end colours.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, gradient);
  // The path is preserved so that an Outline call can follow.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

void Outline(cairo_t* cr, const Rgb& colour, double width, double alpha) {
  SetColour(cr, colour, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking consumes the path, so Outline ends a shape.
  cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour, double alpha) {
  // Fades from alpha at the centre to nothing at the radius. Glow fills its own circle, so it
  // should be called when no path is pending.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between the outer and inner radius, π/points apart, starting straight up
    // when turn is 0; five points give ten vertices 36 degrees apart.
    const double angle = turn - kPi / 2 + i * kPi / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void ShapeMarkPath(cairo_t* cr, BallColour colour, double cx, double cy, double size) {
  const double h = size / 2;
  cairo_new_sub_path(cr);
  // Each ball colour gets its own shape inside a size-wide box: a circle, triangle, square or
  // diamond.
  switch (colour) {
    case BallColour::Red:
      cairo_arc(cr, cx, cy, h * 0.85, 0, 2 * kPi);
      break;
    case BallColour::Green:
      cairo_move_to(cr, cx, cy - h);
      cairo_line_to(cr, cx + h * 0.95, cy + h * 0.7);
      cairo_line_to(cr, cx - h * 0.95, cy + h * 0.7);
      break;
    case BallColour::Blue:
      cairo_rectangle(cr, cx - h * 0.75, cy - h * 0.75, h * 1.5, h * 1.5);
      break;
    case BallColour::Yellow:
      cairo_move_to(cr, cx, cy - h);
      cairo_line_to(cr, cx + h * 0.8, cy);
      cairo_line_to(cr, cx, cy + h);
      cairo_line_to(cr, cx - h * 0.8, cy);
      break;
  }
  cairo_close_path(cr);
}

void DrawLabel(cairo_t* cr, const std::string& utf8, double cx, double baseline, double size, Typeface face,
               const Rgb& fill, const Rgb& edge, double edgeWidth) {
  cairo_font_face_t* cairoFace = Faces().Get(face);
  if (cairoFace == nullptr || utf8.empty()) return;
  cairo_save(cr);
  cairo_set_font_face(cr, cairoFace);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  // x_advance centres the text on cx; the y value is the baseline.
  cairo_move_to(cr, cx - extents.x_advance / 2, baseline);
  cairo_text_path(cr, utf8.c_str());
  if (edgeWidth > 0) {
    SetColour(cr, edge);
    cairo_set_line_width(cr, edgeWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The edge is stroked at double width under the fill, so edgeWidth of it shows outside the
    // letters.
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, fill);
  cairo_fill(cr);
  // Restoring drops the font face and size, leaving the caller's settings unchanged.
  cairo_restore(cr);
}

void DrawPlate(cairo_t* cr, double x, double y, double w, double h, Material material, double radius) {
  Rgb top, bottom, edge;
  switch (material) {
    case Material::Wood: top = Palette::kWoodLight; bottom = Palette::kWood; edge = Palette::kWoodDark; break;
    case Material::Parchment: top = Palette::kParchment; bottom = Palette::kParchmentDark; edge = Palette::kWood; break;
    case Material::Stone: top = Palette::kStone; bottom = Palette::kStoneDark; edge = Palette::kInk; break;
    case Material::Leaf: top = Palette::kLeafLight; bottom = Palette::kLeaf; edge = Palette::kLeafDark; break;
    case Material::Water: top = Palette::kWater; bottom = Palette::kDeepWater; edge = Palette::kInk; break;
  }
  cairo_save(cr);
  // Insetting by 1.5 keeps the 3 px edge stroke inside the plate's box.
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
  FillVertical(cr, y, y + h, top, bottom);
  // Clipping to the plate keeps the grain and the parchment glow inside it; the grain then starts
  // a new path.
  cairo_clip_preserve(cr);
  if (material == Material::Wood) {
    // Wood grain: a few long, faint wavy lines drawn from a generator seeded by the plate's size.
    Random random("grain" + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
    cairo_new_path(cr);
    // Lines are spaced 7 to 13 px apart and stop 4 px short of the bottom.
    for (double gy = y + 6; gy < y + h - 4; gy += random.Range(7, 13)) {
      const double wave = random.Range(1, 3);
      cairo_move_to(cr, x, gy);
      cairo_curve_to(cr, x + w * 0.3, gy - wave, x + w * 0.7, gy + wave, x + w, gy);
    }
    Outline(cr, Palette::kWoodDark, 1.0, 0.35);
  } else if (material == Material::Parchment) {
    Glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.7, Palette::kWhite, 0.25);
  }
  cairo_reset_clip(cr);
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
  Outline(cr, edge, 3);
  // The faint inner highlight sits 3 px inside the edge, with its radius reduced by 3 and kept at
  // least 2.
  RoundedRect(cr, x + 4.5, y + 4.5, w - 9, h - 9, std::max(2.0, radius - 3));
  Outline(cr, Palette::kWhite, 1, 0.25);
  cairo_restore(cr);
}

void DrawButton(cairo_t* cr, double w, double h, const Rgb& base, ButtonState state, const std::string& label,
                double labelSize) {
  Rgb colour = base;
  double drop = 0;
  switch (state) {
    case ButtonState::Normal: break;
    case ButtonState::Over: colour = base.Shade(0.25); break;
    case ButtonState::Down: colour = base.Shade(-0.2); drop = 2; break;
    case ButtonState::Disabled: {
      // Disabled buttons use a weighted grey of the base colour, then lighten it.
      const double grey = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
      colour = Rgb{grey, grey, grey}.Shade(0.2);
      break;
    }
  }
  cairo_save(cr);
  // The shadow is drawn first, 2 px lower than the face. A pressed button's face drops 2 px onto
  // it.
  RoundedRect(cr, 2, 3, w - 4, h - 5, h * 0.3);
  SetColour(cr, Palette::kInk, 0.35);
  cairo_fill(cr);
  RoundedRect(cr, 2, 1 + drop, w - 4, h - 5, h * 0.3);
  FillVertical(cr, 1 + drop, h - 4 + drop, colour.Shade(0.3), colour.Shade(-0.15));
  Outline(cr, colour.Shade(-0.55), 2);
  RoundedRect(cr, 6, 4 + drop, w - 12, (h - 5) * 0.4, h * 0.2);
  SetColour(cr, Palette::kWhite, state == ButtonState::Disabled ? 0.1 : 0.22);
  cairo_fill(cr);
  const Rgb text = state == ButtonState::Disabled ? Palette::kStone.Shade(0.5) : Palette::kParchment;
  // The baseline is the face's centre plus 0.36 of the label size, plus the drop and 1 px. For h
  // 40 and size 20: 17.5 + 7.2 + 0 + 1 = 25.7.
  DrawLabel(cr, label, w / 2, (h - 5) / 2 + labelSize * 0.36 + drop + 1, labelSize, Typeface::SansBold, text,
            colour.Shade(-0.6), 1.5);
  cairo_restore(cr);
}

}  // namespace Datakit
