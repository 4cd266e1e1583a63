// The battle screen: log, action bar, bars and panels, cursor, result
// banner, and the three background sets of seven layers.
#include <cmath>
#include <string>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

// Travels in a recipe's variant and picks the case of paint_gui that draws the piece.
enum GuiPiece { Log, Indicator, BarLeft, BarRight, ListArrow, Fill, Glow, LevelPanel, ApBox, Cursor, Result, StatusPanel, BarFrame };

// Shapes are mostly placed from the canvas size, and f is the frame being drawn, used by the
// pieces that have several.
void paint_gui(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), m = w / 2;
  switch (s.variant) {
    case Log:
      // The inset leaves room for a rim, which Canvas::paint lays outside the shape's edge.
      c.paint(round_rect(6, 6, w - 6, h - 6, 24), inked(with_alpha(pal::back, 230), 4));
      break;
    case Indicator: {
      // A full sine turn takes 6 frames, as many as sp_indiclog has, so the loop closes smoothly:
      // frames 0 and 3 sit at 0, frame 1 at about 4.3.
      double bob = 5 * std::sin(f * 3.14159265358979 / 3);
      c.paint(polygon({{10, 14 + bob}, {38, 14 + bob}, {24, 34 + bob}}), inked(pal::orange, 3));
      break;
    }
    // Each half runs 30 units past the canvas on its inner side and at the bottom. With a radius
    // of 30 those corners curve wholly outside, so just the outer top corner looks round and the
    // inner edge is cut straight.
    case BarLeft:
    case BarRight:
      // The info line's strip on top, a thin rule, then the cells' row.
      c.paint(round_rect(s.variant == BarLeft ? 4 : -30, 8, s.variant == BarLeft ? w + 30 : w - 4, h + 30, 30), inked(with_alpha(pal::back, 235), 4));
      c.fill(round_rect(s.variant == BarLeft ? 20 : -30, 40, s.variant == BarLeft ? w + 30 : w - 20, 44, 2), with_alpha(pal::blue_border, 150));
      break;
    // Drawn pointing down; the bar turns it to point along itself.
    case ListArrow: c.paint(polygon({{12, 20}, {w - 12, 20}, {m, h - 12}}), inked(pal::orange, 4)); break;
    case Fill:
      c.fill(round_rect(0, 0, w, h, h / 2), s.main);
      // A highlight over the upper half. On a fill 8 high it spans y 1 to 4, and round_rect cuts
      // the radius from 2 to 1.5.
      c.fill(round_rect(2, 1, w - 2, h / 2, 2), with_alpha(pal::white, 100));
      break;
    case Glow: c.fill(circle(m, h / 2, m - 1), with_alpha(pal::white, 200)); c.fill(circle(m, h / 2, m / 2), pal::white); break;
    case LevelPanel: panel(c, 6, 6, w - 6, h - 6, pal::back, 24, 4); c.fill(round_rect(24, 22, 200, 60, 12), pal::orange); break;
    case ApBox: panel(c, 4, 4, w - 4, h - 4, pal::back_green, 18, 4); break;
    case Cursor: c.paint(polygon({{8, 10}, {w - 8, 10}, {m, h - 6}}), inked(f ? pal::blue_border : pal::orange, 3)); break;
    case Result:
      // The right side runs 10 units off the canvas, so the banner ends in a straight cut there
      // while its left end stays slanted.
      c.paint(polygon({{10, h * 0.2}, {w + 10, h * 0.1}, {w + 10, h * 0.9}, {40, h * 0.8}}), inked(pal::back, 5));
      c.fill(polygon({{30, h * 0.26}, {w + 10, h * 0.18}, {w + 10, h * 0.26}, {34, h * 0.33}}), pal::orange);
      break;
    case StatusPanel:
      // Frame 1 is the panel's second look, with another fill and a larger width passed to inked.
      c.paint(round_rect(4, 4, w - 4, h - 4, 18), inked(f ? shade(pal::back_new, 0.2) : with_alpha(pal::back, 235), f ? 5 : 4));
      c.paint(circle(30, 30, 20), Style{pal::back_new, pal::ink, 2});
      break;
    case BarFrame:
      c.paint(round_rect(2, 2, w - 2, h - 2, (h - 4) / 2), inked(shade(pal::back, -0.2), 3));
      // Frame 0 alone has the thin line through the middle.
      if (f == 0) c.fill(round_rect(8, h / 2 - 1, w - 8, h / 2 + 1, 1), with_alpha(pal::blue_border, 100));
      break;
  }
}

// Layer art for one background set (variant = set * 10 + layer). Layers
// that repeat sideways are drawn so their left and right edges meet.
struct SetColours {
  // sky paints layer 0, far layer 1, mid layer 2, near layers 3 and 6, and ground layers 4 and 5.
  // accent colours the crystals of set 1, and mid returns in layer 6 of set 2.
  Rgba sky, far, mid, near, ground, accent;
};

SetColours set_colours(int set) {
  if (set == 2) return {{150, 210, 250}, {140, 170, 210}, {110, 170, 120}, {90, 150, 96}, {120, 180, 90}, {255, 230, 120}};
  if (set == 1) return {{30, 26, 48}, {60, 52, 90}, {80, 68, 110}, {110, 80, 140}, {90, 78, 110}, pal::crystal_pink};
  // Any set other than 1 and 2 gets these colours.
  return {{30, 26, 48}, {60, 52, 90}, {80, 68, 110}, {70, 62, 96}, {96, 88, 110}, pal::blue_border};
}

void wrapped(Canvas& c, double x, const std::function<void(double)>& draw) {
  // Draws the shape a canvas width to the left, in place and a width to the right, so what leaves
  // one edge enters at the other. On a 700-wide layer, a shape at 680 reaching 110 each way ends
  // at 790, and its copy at -20 fills 0 to 90. Since draw runs three times, random values must be
  // taken before the call, or the copies would not match.
  for (double dx : {-1.0, 0.0, 1.0}) draw(x + dx * c.width());
}

void paint_layer(Canvas& c, const SpriteRecipe& s, int) {
  // Variant 23 is layer 3 of set 2.
  int set = s.variant / 10, layer = s.variant % 10;
  SetColours k = set_colours(set);
  double w = c.width(), h = c.height();
  // The seed depends on the variant alone, so a layer gets the same sequence on each run. Adding
  // or reordering range calls changes everything drawn after them.
  Rand r(static_cast<uint32_t>(s.variant + 1));
  switch (layer) {
    case 0: c.gradient(k.sky, shade(k.sky, 0.3)); break;
    case 1:
      // Set 2 has a separate sky in layer 0; set 0 is made without one, so its layer 1 fills the
      // background itself.
      if (set != 2) c.gradient(shade(k.far, -0.35), k.far);
      for (int i = 0; i < 7; ++i) {
        double x = i * w / 7 + r.range(0, 40), peak = r.range(40, 110);
        wrapped(c, x, [&](double px) {
          // Set 2 gets mountains rising from 0.8 of the height; otherwise spikes hang from the top
          // edge.
          if (set == 2) c.fill(polygon({{px - 110, h * 0.8}, {px, peak}, {px + 110, h * 0.8}}), k.far);
          else c.fill(polygon({{px - 40, 0}, {px, peak}, {px + 40, 0}}), shade(k.far, -0.45));
        });
      }
      break;
    case 2:
      for (int i = 0; i < 6; ++i) {
        double x = i * w / 6 + r.range(0, 50);
        double rx = r.range(90, 140), ry = r.range(60, 100);
        // The width and height radii come from outside the lambda, so the wrapped copies have the
        // same size.
        wrapped(c, x, [&](double px) { c.fill(ellipse(px, h * 0.8, rx, ry), k.mid); });
      }
      break;
    case 3:
      for (int i = 0; i < 5; ++i) {
        double x = i * w / 5 + r.range(0, 60), size = r.range(50, 90);
        wrapped(c, x, [&](double px) {
          if (set == 1) glyph(c, Glyph::Crystal, px, h * 0.72, size, k.accent, 3);
          else c.paint(polygon({{px - 50, h * 0.85}, {px - 30, h * 0.6}, {px + 10, h * 0.55}, {px + 50, h * 0.85}}), inked(k.near));
        });
      }
      break;
    case 4:
      // Sides and bottom lie 10 units off the canvas, leaving just the top edge of the ground in
      // view.
      c.paint(round_rect(-10, h * 0.68, w + 10, h + 10, 0), inked(k.ground, 4));
      for (int i = 0; i < 30; ++i) {
        double x = r.range(0, w), y = r.range(h * 0.72, h - 4);
        c.fill(ellipse(x, y, r.range(4, 12), 2.5), shade(k.ground, -0.15));
      }
      break;
    case 5:
      for (int i = 0; i < 12; ++i) {
        double x = i * w / 12 + r.range(0, 30), rx = r.range(14, 30), ry = r.range(8, 16);
        wrapped(c, x, [&](double px) { c.paint(ellipse(px, h - 6, rx, ry), inked(shade(k.ground, -0.25))); });
      }
      break;
    // Layer 6 stands alone, so nothing is wrapped: one large mound whose base runs below the
    // canvas, with a round shape over its top in set 2.
    default:
      c.paint(polygon({{30, h + 10}, {70, h * 0.45}, {150, h * 0.3}, {250, h * 0.4}, {w - 20, h * 0.7}, {w + 10, h + 10}}), inked(shade(k.near, -0.2), 4));
      if (set == 2) c.paint(circle(170, h * 0.35, 60), inked(k.mid));
      break;
  }
}

}  // namespace

void add_battle_sprites(std::vector<SpriteRecipe>& out) {
  out.push_back(centred("sp_battlelog", 1, 880, 200, paint_gui, {}, {}, Log));
  out.push_back(centred("sp_indiclog", 6, 48, 48, paint_gui, {}, {}, Indicator));
  out.push_back(anchored("sp_bar_items", 1, 960, 180, 0, 180, paint_gui, {}, {}, BarLeft));
  out.push_back(anchored("sp_bar_items2", 1, 960, 180, 0, 180, paint_gui, {}, {}, BarRight));
  out.push_back(centred("sp_list_indicator", 1, 96, 96, paint_gui, {}, {}, ListArrow));
  // Fills are measured in source pixels: 344, 68 and 425 when full.
  out.push_back(anchored("sp_hp_bar_battle", 1, 344, 8, 0, 0, paint_gui, {255, 62, 84}, {}, Fill));
  out.push_back(anchored("sp_ap_bar_battle", 1, 68, 8, 0, 0, paint_gui, {94, 255, 74}, {}, Fill));
  out.push_back(anchored("sp_exp_bar_battle", 1, 425, 8, 0, 0, paint_gui, pal::yellow, {}, Fill));
  out.push_back(centred("sp_top_bar_mini", 1, 16, 16, paint_gui, {}, {}, Glow));
  out.push_back(centred("sp_level_info_panel", 1, 520, 160, paint_gui, {}, {}, LevelPanel));
  out.push_back(centred("sp_ap_displayer", 1, 200, 64, paint_gui, {}, {}, ApBox));
  // The cursor's tip is drawn at (24, 42), 2 units above the (24, 44) given here.
  out.push_back(anchored("sp_battle_cursor", 2, 48, 48, 24, 44, paint_gui, {}, {}, Cursor));
  out.push_back(anchored("sp_batteresult", 1, 560, 160, 560, 80, paint_gui, {}, {}, Result));
  out.push_back(anchored("spr_battle_status_panel", 2, 420, 110, 0, 0, paint_gui, {}, {}, StatusPanel));
  out.push_back(anchored("spr_battle_bar_frame", 2, 440, 36, 0, 0, paint_gui, {}, {}, BarFrame));
  // Layer widths: 1 repeats every 700 units, 6 stands alone at the right.
  static constexpr int kWidths[7] = {960, 700, 800, 800, 960, 800, 350};
  // Packs set and layer into the variant that paint_layer takes apart again.
  auto layer = [&](int set, int l) {
    out.push_back(anchored("spr_battle_bg_" + std::to_string(set) + "_" + std::to_string(l), 1, kWidths[l], 240, 0, 0,
                           paint_layer, {}, {}, set * 10 + l));
  };
  // Set 0 starts at layer 1 and set 1 has just layers 3 to 6; set 2 has all seven.
  for (int l = 1; l <= 6; ++l) layer(0, l);
  for (int l = 3; l <= 6; ++l) layer(1, l);
  for (int l = 0; l <= 6; ++l) layer(2, l);
}

}  // namespace assetgen
