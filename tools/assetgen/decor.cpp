// Home decoration: each piece's picture, icon and collision shape, the
// home-style backdrops and their thumbnails.
#include <cmath>
#include <string>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

// Says how a piece is drawn. Several rows may use one Piece in different colours, as the curtains
// and carpets do.
enum Piece {
  Armchair, Shelf, Table, Bed, Wardrobe, Fireplace, Plant, BallToy, Blocks, Robot, Rocker, Curtain, Carpet
};

// w and h are the picture's size in pixels. draw_piece needs exactly these, and the sprite's
// origin is worked out from them too.
struct DecorRow {
  const char* name;
  Piece piece;
  Rgba colour;
  int w, h;
};

// Furniture 0-2 and toys 0-1 share a collision shape, so they share a size.
const DecorRow kPieces[] = {
    {"furniture_0", Armchair, pal::orange, 96, 96},     {"furniture_1", Shelf, {170, 110, 70}, 96, 96},
    {"furniture_2", Table, {196, 142, 84}, 96, 96},     {"furniture_3", Bed, pal::back_new, 128, 96},
    {"furniture_4", Wardrobe, {150, 96, 64}, 96, 128},  {"furniture_5", Fireplace, {190, 120, 100}, 128, 112},
    {"plant_0", Plant, {122, 206, 88}, 64, 96},         {"toy_0", BallToy, pal::pink, 64, 64},
    {"toy_1", Blocks, pal::yellow, 64, 64},             {"toy_2", Robot, pal::blue_border, 80, 96},
    {"toy_3", Rocker, {230, 150, 90}, 96, 80},          {"curtain_0", Curtain, {230, 200, 160}, 160, 120},
    {"curtain_1", Curtain, pal::pink, 160, 120},        {"curtain_2", Curtain, {124, 96, 214}, 160, 120},
    {"carpet_0", Carpet, {196, 142, 84}, 200, 72},      {"carpet_1", Carpet, pal::back_new, 200, 72},
    {"carpet_2", Carpet, pal::getitem, 200, 72},        {"carpet_3", Carpet, {122, 206, 88}, 200, 72},
    {"carpet_4", Carpet, {124, 96, 214}, 200, 72},
};

// Widths are mostly shares of w, but many heights are fixed pixels above the floor line. A piece
// therefore has to be drawn at its table size; to get a smaller one, scale the canvas, as
// paint_icon does, and don't pass a smaller w and h.
void draw_piece(Canvas& c, Piece p, Rgba col, double w, double h) {
  Style main = inked(col), dark = inked(shade(col, -0.3)), light = inked(shade(col, 0.35));
  // The 4 pixels below the line leave room for the outline. add_decor_sprites puts the origin of
  // standing pieces at the same h - 4.
  double b = h - 4;  // the floor line
  switch (p) {
    case Armchair:
      // Shapes are laid from back to front: backrest, seat, then the two arms over the seat's
      // ends.
      c.paint(round_rect(w * 0.18, b - 70, w * 0.82, b - 20, 14), main);
      c.paint(round_rect(w * 0.1, b - 40, w * 0.9, b - 8, 10), light);
      c.paint(round_rect(w * 0.06, b - 50, w * 0.26, b - 6, 8), dark);
      c.paint(round_rect(w * 0.74, b - 50, w * 0.94, b - 6, 8), dark);
      break;
    case Shelf:
      c.paint(round_rect(w * 0.15, b - 86, w * 0.85, b, 4), main);
      for (int i = 0; i < 3; ++i) {
        // Three openings of 20 pixels, 26 apart, start at b - 80, b - 54 and b - 28, so the last
        // one ends 8 above the floor.
        double y = b - 80 + i * 26;
        c.fill(round_rect(w * 0.22, y, w * 0.78, y + 20, 2), shade(col, -0.45));
        // Four books stand 12 pixels apart and 9 wide. The odd ones are 3 pixels taller and take
        // the other colour.
        for (int k = 0; k < 4; ++k) c.paint(round_rect(w * 0.25 + k * 12, y + 4 - (k % 2) * 3, w * 0.25 + k * 12 + 9, y + 20, 1), inked(k % 2 ? pal::pink : pal::blue_border, 1.5));
      }
      break;
    case Table:
      c.paint(round_rect(w * 0.2, b - 36, w * 0.28, b, 2), dark);
      c.paint(round_rect(w * 0.72, b - 36, w * 0.8, b, 2), dark);
      c.paint(round_rect(w * 0.08, b - 46, w * 0.92, b - 34, 5), main);
      // With radius 8 and centre at b - 54, the circle just touches the table top at b - 46.
      c.paint(circle(w * 0.6, b - 54, 8), inked(pal::white));
      break;
    case Bed:
      c.paint(round_rect(w * 0.04, b - 60, w * 0.22, b, 6), inked({170, 110, 70}));
      c.paint(round_rect(w * 0.08, b - 34, w * 0.96, b - 4, 8), inked(pal::white));
      // The cover lies over the mattress but starts further right, which leaves white showing at
      // the head end for the pillow.
      c.paint(round_rect(w * 0.36, b - 38, w * 0.96, b - 4, 8), main);
      c.paint(round_rect(w * 0.12, b - 44, w * 0.34, b - 28, 8), inked(pal::white));
      break;
    case Wardrobe:
      c.paint(round_rect(w * 0.12, b - 116, w * 0.88, b, 6), main);
      c.fill(round_rect(w * 0.49, b - 110, w * 0.51, b - 6, 1), pal::ink);
      c.fill(circle(w * 0.43, b - 60, 3), pal::orange);
      c.fill(circle(w * 0.57, b - 60, 3), pal::orange);
      break;
    case Fireplace:
      c.paint(round_rect(w * 0.08, b - 96, w * 0.92, b, 6), main);
      c.paint(round_rect(w * 0.02, b - 100, w * 0.98, b - 88, 4), dark);
      c.paint(round_rect(w * 0.26, b - 64, w * 0.74, b, 18), inked(pal::back));
      glyph(c, Glyph::Flame, w * 0.5, b - 24, 44, pal::orange, 2);
      break;
    case Plant:
      // The comparison counts as 1 for the middle leaf alone, which raises it by 14. The pot is
      // painted afterwards, in front of the leaves.
      for (int i = -1; i <= 1; ++i) c.paint(ellipse(w * 0.5 + i * 14, b - 58 - (i == 0) * 14, 12, 24), inked(col));
      c.paint(polygon({{w * 0.24, b - 34}, {w * 0.76, b - 34}, {w * 0.68, b}, {w * 0.32, b}}), inked({200, 110, 80}));
      break;
    case BallToy:
      glyph(c, Glyph::Ball, w / 2, b - 24, 52, col, 3);
      break;
    case Blocks:
      c.paint(round_rect(w * 0.12, b - 26, w * 0.5, b, 3), main);
      c.paint(round_rect(w * 0.5, b - 26, w * 0.88, b, 3), inked(pal::back_new));
      // This block's lower edge, b - 26, is the upper edge of the two below, and it straddles the
      // line where they meet.
      c.paint(round_rect(w * 0.3, b - 52, w * 0.7, b - 26, 3), inked(pal::pink));
      c.text("Z", w * 0.5, b - 39, 16, pal::white, true, 1);
      break;
    case Robot:
      c.paint(round_rect(w * 0.22, b - 56, w * 0.78, b - 10, 8), main);
      c.paint(round_rect(w * 0.28, b - 88, w * 0.72, b - 56, 8), light);
      c.fill(circle(w * 0.4, b - 72, 5), pal::ink);
      c.fill(circle(w * 0.6, b - 72, 5), pal::ink);
      c.paint(capsule(w * 0.5, b - 88, w * 0.5, b - 96, 4), inked(pal::pink, 2));
      c.paint(round_rect(w * 0.26, b - 12, w * 0.44, b, 3), dark);
      c.paint(round_rect(w * 0.56, b - 12, w * 0.74, b, 3), dark);
      break;
    case Rocker:
      // The inner ellipse sits 8 pixels higher than the outer one, so what remains is a curved
      // runner, 8 thick at the bottom and open at the top.
      c.paint(subtract(ellipse(w / 2, b - 30, w * 0.46, 30), ellipse(w / 2, b - 38, w * 0.4, 30)), dark);
      c.paint(ellipse(w * 0.48, b - 40, w * 0.26, 14), main);
      c.paint(circle(w * 0.74, b - 56, 12), main);
      c.paint(capsule(w * 0.3, b - 34, w * 0.3, b - 12, 5), dark);
      c.paint(capsule(w * 0.64, b - 34, w * 0.64, b - 12, 5), dark);
      break;
    case Curtain:
      // Curtains are measured from the top edge and don't use the floor line, which is why their
      // sprites have the origin at y = 0.
      c.paint(round_rect(4, 2, w - 4, 14, 5), inked({170, 110, 70}));
      // The two halves nearly meet at the top, at 42% and 58% of the width, and are drawn apart to
      // 22% and 78% at the bottom, so the window stays visible.
      c.paint(polygon({{8, 12}, {w * 0.42, 12}, {w * 0.22, h - 6}, {6, h - 6}}), main);
      c.paint(polygon({{w - 8, 12}, {w * 0.58, 12}, {w * 0.78, h - 6}, {w - 6, h - 6}}), main);
      c.fill(capsule(w * 0.16, 20, w * 0.14, h - 14, 3), shade(col, -0.2));
      c.fill(capsule(w * 0.84, 20, w * 0.86, h - 14, 3), shade(col, -0.2));
      break;
    case Carpet:
      c.paint(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4), main);
      // One ellipse minus a smaller one leaves a band inside the edge. At 200 by 72 it lies
      // between radii of 82 by 24 and 74 by 18.
      c.fill(subtract(ellipse(w / 2, h / 2, w / 2 - 18, h / 2 - 12), ellipse(w / 2, h / 2, w / 2 - 26, h / 2 - 18)), shade(col, 0.45));
      break;
  }
}

// The variant is the row's index in kPieces, set by the loop in add_decor_sprites.
const DecorRow& row_of(const SpriteRecipe& s) { return kPieces[s.variant]; }

void paint_picture(Canvas& c, const SpriteRecipe& s, int) {
  const DecorRow& r = row_of(s);
  draw_piece(c, r.piece, r.colour, c.width(), c.height());
}

void paint_icon(Canvas& c, const SpriteRecipe& s, int) {
  const DecorRow& r = row_of(s);
  double m = c.width() / 2.0;
  c.paint(circle(m, m, m - 4), inked(pal::back_new));
  // The longer side is fitted into the icon less 12 pixels on each side. The 128 by 96 bed in a 96
  // pixel icon gets k = 72 / 128 = 0.5625, so it becomes 72 by 54 and starts at (12, 21).
  double k = (c.width() - 24.0) / std::max(r.w, r.h);
  c.save();
  c.translate(m - r.w * k / 2, m - r.h * k / 2);
  c.scale(k, k);
  // The table size is passed, not the icon's, because the canvas already does the shrinking.
  draw_piece(c, r.piece, r.colour, r.w, r.h);
  c.restore();
}

// Collision shapes: where the piece touches the floor, as hard-edged masks.
void paint_mask(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  if (s.variant == 1) {
    // This is the same ellipse as the carpet's outer shape in draw_piece; keep the two in step.
    c.fill(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4), pal::white);
  } else {
    // Standing pieces block just a strip 28 pixels high around the floor line, however tall they
    // are, so the space behind their upper part stays free.
    c.fill(round_rect(w * 0.1, h - 30, w * 0.9, h - 2, 8), pal::white);
  }
  // Has to come after the fill, since it works on the soft edge pixels that the fill leaves.
  c.harden_alpha(0.5);
}

void paint_default(Canvas& c, const SpriteRecipe& s, int) {
  draw_piece(c, s.variant ? Curtain : Carpet, pal::grey, c.width(), c.height());
}

// The home's back wall and floor, with the two windows the curtains hang in.
void draw_room(Canvas& c, int style, bool lamps, double k) {
  double w = c.width(), h = c.height();
  Rgba wall = style ? Rgba{120, 86, 70} : Rgba{214, 226, 236};
  Rgba floor = style ? Rgba{86, 60, 50} : Rgba{196, 160, 120};
  // Wall and floor run 10 pixels past the canvas, so that no soft edge shows at the border. They
  // meet at 55% of the height.
  c.fill(round_rect(-10, -10, w + 10, h * 0.55, 0), wall);
  for (int i = 0; i < 12; ++i) c.fill(round_rect(i * w / 12, 0, i * w / 12 + 3 * k, h * 0.55, 0), shade(wall, -0.06));
  c.fill(round_rect(-10, h * 0.55, w + 10, h + 10, 0), floor);
  // This strip is painted after both and covers the seam between wall and floor.
  c.fill(round_rect(-10, h * 0.55 - 6 * k, w + 10, h * 0.55 + 2 * k, 0), shade(floor, -0.3));
  // Centres of the two windows in full-size pixels. Each window is 112 wide and 90 high, and its
  // top is 18 below the ceiling.
  for (double x : {348.0, 526.0}) {
    double cx = x * k, top = 18 * k;
    c.paint(round_rect(cx - 56 * k, top, cx + 56 * k, top + 90 * k, 8 * k), inked(style ? Rgba{40, 50, 90} : pal::blue_border, 3 * k));
    c.fill(round_rect(cx - 2 * k, top, cx + 2 * k, top + 90 * k, 0), shade(wall, -0.3));
  }
  if (style) {
    for (double x : {120.0, 650.0}) {
      c.paint(circle(x * k, 40 * k, 12 * k), inked(lamps ? pal::yellow : shade(pal::yellow, -0.4), 3 * k));
      // A lit lamp also gets a see-through glow, over three times the lamp's radius, laid on top
      // of it.
      if (lamps) c.fill(circle(x * k, 40 * k, 40 * k), with_alpha(pal::yellow, 50));
    }
  }
}

// variant picks the style and variant2 lights the lamps. A 192 pixel thumbnail gives k = 0.25, so
// it is the same room at a quarter of the size.
void paint_backdrop(Canvas& c, const SpriteRecipe& s, int) { draw_room(c, s.variant, s.variant2, c.width() / 768.0); }

void paint_sky(Canvas& c, const SpriteRecipe&, int) {
  c.gradient({120, 190, 240}, {200, 235, 255});
  // The seed is fixed so that the clouds don't change from run to run. Each cloud takes x, y and
  // size in that order; another order or an extra draw would move them all.
  Rand r(3);
  for (int i = 0; i < 6; ++i) {
    double x = r.range(20, c.width() - 20), y = r.range(20, 100);
    glyph(c, Glyph::Cloud, x, y, r.range(60, 110), with_alpha(pal::white, 230), 0);
  }
}

}  // namespace

void add_decor_sprites(std::vector<SpriteRecipe>& out) {
  for (int i = 0; i < static_cast<int>(std::size(kPieces)); ++i) {
    const DecorRow& r = kPieces[i];
    bool hangs = r.piece == Curtain, flat = r.piece == Carpet;
    // The origin is the point by which a piece is placed: the top edge for curtains, the centre
    // for carpets and the floor line for the rest. It has to match where draw_piece puts these.
    double oy = hangs ? 0 : flat ? r.h / 2.0 : r.h - 4;
    out.push_back(anchored(std::string("spr_decor_") + r.name, 1, r.w, r.h, r.w / 2.0, oy, paint_picture, {}, {}, i));
    // Icons get the same index as the picture, so both read one row of the table.
    out.push_back(centred(std::string("spr_decor_icon_") + r.name, 1, 96, 96, paint_icon, {}, {}, i));
  }
  struct Mask {
    const char* name;
    int w, h;
  };
  // Sizes repeat those in kPieces, because a mask must cover the same canvas as its picture. A
  // name without a number serves the pieces that share a shape. Curtains have no mask.
  for (const Mask& m : {Mask{"spr_decor_mask_furniture", 96, 96}, {"spr_decor_mask_furniture_3", 128, 96},
                        {"spr_decor_mask_furniture_4", 96, 128}, {"spr_decor_mask_furniture_5", 128, 112},
                        {"spr_decor_mask_plant_0", 64, 96}, {"spr_decor_mask_toy", 64, 64},
                        {"spr_decor_mask_toy_2", 80, 96}, {"spr_decor_mask_toy_3", 96, 80}}) {
    // The same origin formula as for standing pieces, so mask and picture line up when placed at
    // one point.
    SpriteRecipe s = anchored(m.name, 1, m.w, m.h, m.w / 2.0, m.h - 4, paint_mask);
    s.precise = true;
    out.push_back(s);
  }
  // Variant 1 selects the ellipse, and the centred origin matches that of the carpets.
  SpriteRecipe carpet_mask = centred("spr_decor_mask_carpet", 1, 200, 72, paint_mask, {}, {}, 1);
  carpet_mask.precise = true;
  out.push_back(carpet_mask);
  out.push_back(centred("spr_decor_carpet_default", 1, 200, 72, paint_default, {}, {}, 0));
  // Here variant 1 means the curtain, with its origin at the middle of the top edge like the
  // coloured ones.
  out.push_back(anchored("spr_decor_curtain_default", 1, 160, 120, 80, 0, paint_default, {}, {}, 1));
  out.push_back(centred("spr_home_style_icon", 1, 96, 96, [](Canvas& c, const SpriteRecipe&, int) {
    badge_icon(c, Glyph::House, 48, 48, 96, pal::back_new, pal::orange);
  }));
  SpriteRecipe a = anchored("spr_home_backdrop_a", 1, 768, 240, 0, 0, paint_backdrop);
  SpriteRecipe b1 = anchored("spr_home_backdrop_b1", 1, 768, 240, 0, 0, paint_backdrop, {}, {}, 1);
  // Copied from b1 so that size, origin and style can't differ; when the two alternate, nothing
  // but the lamps changes.
  SpriteRecipe b2 = b1;
  b2.name = "spr_home_backdrop_b2";
  b2.variant2 = 1;  // the lamps lit: the home alternates the two
  // 192 by 60 keeps the proportions of 768 by 240. This matters because draw_room takes its scale
  // from the width alone.
  SpriteRecipe ta = anchored("spr_home_thumb_a", 1, 192, 60, 0, 0, paint_backdrop);
  SpriteRecipe tb = anchored("spr_home_thumb_b", 1, 192, 60, 0, 0, paint_backdrop, {}, {}, 1);
  for (const auto& s : {a, b1, b2, ta, tb}) out.push_back(s);
  out.push_back(anchored("spr_home_layer_sky", 1, 512, 240, 0, 0, paint_sky));
}

}  // namespace assetgen
