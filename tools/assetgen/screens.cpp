// Panels, bars and backdrops of the creature screens, the home and shop,
// the shop keeper, and the online screens (rescuer card, pop-ups, inbox,
// festivals).
#include <cmath>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The value travels as the plain int variant of a recipe and comes back in paint_panel's switch.
// Other painters read variant in their own way, so a PanelLook belongs only with paint_panel.
enum PanelLook { Plain, Header, Framed, Band, Shade, Ring, Strip };

// A panel in `main`; frames past the first show it highlighted (frame 1)
// or in its third state (frame 2, drawn with the accent colour).
void paint_panel(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height();
  Rgba col = f == 1 ? shade(s.main, 0.22) : f == 2 ? s.accent : s.main;
  switch (s.variant) {
    case Plain: panel(c, 6, 6, w - 6, h - 6, col, 26, 5); break;
    case Header:
      panel(c, 6, 6, w - 6, h - 6, col, 26, 5);
      // The orange band takes a fifth of the height up to 56 pixels: 32 on a 160-high panel, 56 on
      // a 600-high one, where a fifth would be 120.
      c.fill(round_rect(18, 16, w - 18, 16 + std::min(56.0, h * 0.2), 16), with_alpha(pal::orange, 200));
      break;
    case Framed:
      c.paint(round_rect(6, 6, w - 6, h - 6, 20), inked(col, 5));
      c.fill(outline_of(round_rect(20, 20, w - 20, h - 20, 12), 2), pal::blue_border);
      break;
    case Band:  // a half drawn twice, mirrored, meeting at the right edge
      // The shape runs 10 pixels past the right edge so that its outline there falls outside the
      // canvas and no line shows where the halves meet.
      c.paint(polygon({{24, 0}, {w + 10, 0}, {w + 10, h - 10}, {64, h - 10}}), inked(col, 4));
      c.fill(polygon({{56, h - 26}, {w + 10, h - 26}, {w + 10, h - 20}, {62, h - 20}}), s.accent);
      break;
    case Shade:
      // All the layers start left of the canvas and each ends a little sooner, so the shade is
      // densest at the left and fades to the right. At width 480 the ends are 20 pixels apart, and
      // x = 250 lies under 12 of the 24.
      for (int i = 0; i < 24; ++i) c.fill(round_rect(-10, -10, w * (1 - i / 24.0), h + 10, 0), with_alpha(pal::back, 9));
      break;
    case Ring: c.paint(subtract(circle(w / 2, h / 2, w / 2 - 4), circle(w / 2, h / 2, w / 2 - 14)), inked(col, 3)); break;
    // The corner radius is half the shape's height, which makes the ends full half circles.
    case Strip: c.paint(round_rect(4, 4, w - 4, h - 4, (h - 8) / 2), inked(col, 3)); break;
  }
}

// A fill of a bar, measured in source pixels along its length.
void paint_fill(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height();
  // With several frames the frame number serves as the element type and main is not used.
  Rgba col = s.frames > 1 ? type_colour(f) : s.main;
  c.fill(round_rect(0, 0, w, h, h / 2), col);
  c.fill(round_rect(2, 1, w - 2, h * 0.45, 2), with_alpha(pal::white, 110));
}

void paint_glint(Canvas& c, const SpriteRecipe&, int) {
  double m = c.width() / 2.0;
  c.fill(star(m, m, m - 1, 2, 4, 0), pal::white);
}

void paint_hint(Canvas& c, const SpriteRecipe&, int f) {
  // Over frames 0 to 3 the sine gives 0, 1, 0 and -1, so the arrow sways 6 pixels each way and
  // frame 3 leads back to frame 0.
  double m = c.width() / 2.0, dx = 6 * std::sin(f * kPi / 2);
  c.paint(polygon({{m - 14 + dx, m - 16}, {m + 10 + dx, m}, {m - 14 + dx, m + 16}}), inked(pal::orange, 3));
}

void paint_rune(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  c.paint(subtract(circle(m, m, m - 3), circle(m, m, m - 8)), inked(pal::yellow, 2));
  // Each frame adds a corner and turns the figure by another half radian: frame 0 is a triangle,
  // frame 3 a hexagon.
  c.paint(regular(m, m, m - 12, 3 + f, f * 0.5), inked(with_alpha(pal::yellow, 200), 2));
}

void paint_backdrop(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  Rand r(static_cast<uint32_t>(s.variant + 30));
  if (s.variant == 0) {  // meadow
    c.gradient({140, 205, 250}, {205, 236, 255});
    c.fill(ellipse(w * 0.3, h * 1.05, w * 0.6, h * 0.4), {120, 196, 100});
    c.fill(ellipse(w * 0.8, h * 1.1, w * 0.5, h * 0.45), {100, 180, 90});
    for (int i = 0; i < 5; ++i) glyph(c, Glyph::Cloud, r.range(0, w), r.range(40, h * 0.35), r.range(120, 220), with_alpha(pal::white, 220), 0);
  } else if (s.variant == 1) {  // album pages, also the growth ceremony
    c.gradient({0, 53, 72}, shade({0, 53, 72}, -0.4));
    for (int i = 0; i < 40; ++i) c.fill(star(r.range(0, w), r.range(0, h), r.range(4, 10), 2, 4, 0), with_alpha(pal::blue_border, 120));
  } else if (s.variant == 2) {  // shop interior
    c.fill(round_rect(-10, -10, w + 10, h * 0.6, 0), {236, 214, 170});
    c.fill(round_rect(-10, h * 0.6, w + 10, h + 10, 0), {170, 120, 80});
    for (int i = 0; i < 4; ++i) {
      // Shelves are 140 wide and start 180 apart, so the last runs from 600 to 740, within the
      // 768-pixel shop backdrop.
      double x = 60 + i * 180;
      c.paint(round_rect(x, 30, x + 140, 110, 6), inked({170, 110, 70}));
      // The types stay within 0 to 12: shelf 0 shows 0, 3, 6, 9 and shelf 3 shows 3, 6, 9, 12.
      for (int k = 0; k < 4; ++k) glyph(c, Glyph::Potion, x + 20 + k * 33, 88, 30, type_colour(k * 3 + i), 2);
    }
    // The counter goes on last, across 0.55 to 0.62 of the height, and covers the seam between
    // wall and floor at 0.6.
    c.paint(round_rect(-10, h * 0.55, w + 10, h * 0.62, 0), inked({150, 96, 64}));
  } else {  // festival team colours
    Rgba a = s.variant == 3 ? pal::pink : pal::back_new;
    c.gradient(a, shade(a, -0.5));
    for (int i = 0; i < 16; ++i) c.fill(circle(r.range(0, w), r.range(0, h), r.range(40, 140)), with_alpha(pal::white, 16));
  }
}

void paint_emblem(Canvas& c, const SpriteRecipe& s, int) {
  double m = c.width() / 2.0;
  c.paint(regular(m, m, m - 6, 6, kPi / 6), inked(s.main, 4));
  glyph(c, s.variant ? Glyph::Sun : Glyph::Planet, m, m, m * 1.1, pal::white);
}

void paint_marker(Canvas& c, const SpriteRecipe& s, int) {
  // Here variant must hold a Glyph value, which the recipes pass in by casting the enumerator to
  // int.
  badge_icon(c, static_cast<Glyph>(s.variant), c.width() / 2.0, c.height() / 2.0, c.width(), s.main, pal::white);
}

void paint_like(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  c.paint(circle(m, m, m - 5), inked(button_tone(pal::back_new, f), 4));
  glyph(c, Glyph::Heart, m, m + 2, m * 1.1, f == 2 ? pal::grey : pal::pink);
}

// The shop keeper: a green crocodile in an apron. variant: 0 normal,
// 1 eyes closed, 2 from behind, 3 happy; the two frames breathe.
void paint_trader(Canvas& c, const SpriteRecipe& s, int f) {
  // y is the ground line: on the 300-pixel canvas it is 292, the same as the recipe's vertical
  // origin, so the keeper stands on the point where the sprite is placed. The legs below ignore
  // lift, which keeps the feet still while the body rises 3 pixels in frame 1.
  double w = c.width(), y = c.height() - 8, m = w / 2, lift = f * 3;
  Rgba skin{96, 170, 90}, belly{200, 230, 160};
  Style body = inked(skin, 4);
  c.paint(round_rect(m - 60, y - 150 - lift, m + 60, y - 10, 40), body);
  c.paint(round_rect(m - 50, y - 20, m - 14, y, 10), inked(shade(skin, -0.25), 4));
  c.paint(round_rect(m + 14, y - 20, m + 50, y, 10), inked(shade(skin, -0.25), 4));
  // The back view adds its triangles over the body and returns early, before apron, snout and
  // face.
  if (s.variant == 2) {
    c.paint(polygon({{m - 30, y - 40}, {m - 10, y - 70}, {m + 10, y - 40}}), inked(shade(skin, -0.2), 3));
    c.paint(polygon({{m - 15, y - 90}, {m + 5, y - 120}, {m + 25, y - 90}}), inked(shade(skin, -0.2), 3));
    c.paint(ellipse(m, y - 190 - lift, 58, 46), body);
    c.paint(capsule(m - 40, y - 100, m - 64, y - 60, 20), body);
    c.paint(capsule(m + 40, y - 100, m + 64, y - 60, 20), body);
    return;
  }
  // Belly, apron, head and snout go on in this order, each over the one before. The snout reaches
  // 100 pixels right of the middle, so the face looks right.
  c.paint(round_rect(m - 46, y - 120 - lift, m + 46, y - 14, 24), inked(belly, 3));
  c.paint(round_rect(m - 40, y - 100 - lift, m + 40, y - 30, 12), inked(pal::back_new, 3));
  c.paint(ellipse(m, y - 190 - lift, 58, 46), body);
  c.paint(round_rect(m - 20, y - 210 - lift, m + 100, y - 168 - lift, 20), body);
  for (int i = 0; i < 4; ++i) c.fill(regular(m + 20 + i * 20, y - 168 - lift, 5, 3, kPi / 2), pal::white);
  c.fill(circle(m + 84, y - 198 - lift, 4), shade(skin, -0.4));
  for (int e = -1; e <= 1; e += 2) {
    double ex = m - 8 + e * 24, ey = y - 226 - lift;
    c.paint(circle(ex, ey, 16), inked(skin, 3));
    if (s.variant == 1) {
      c.fill(capsule(ex - 8, ey + 2, ex + 8, ey + 2, 4), pal::ink);
    } else if (s.variant == 3) {
      // Taking away an equal circle 5 pixels lower leaves a thin arc bowed upwards, a smiling
      // closed eye.
      c.fill(subtract(circle(ex, ey + 4, 8), circle(ex, ey + 9, 8)), pal::ink);
    } else {
      c.fill(circle(ex, ey, 10), pal::white);
      c.fill(circle(ex + 3, ey, 5), pal::ink);
    }
  }
  // The cut removes the part of the ellipse above y - 180, leaving the lower curve as an open
  // grin.
  if (s.variant == 3) c.fill(subtract(ellipse(m + 40, y - 178 - lift, 40, 14), round_rect(m - 10, y - 200 - lift, m + 90, y - 180 - lift, 0)), pal::back_red);
  // The happy keeper's arms end 70 pixels higher, at y - 130, above their shoulders at y - 110.
  for (int a = -1; a <= 1; a += 2) c.paint(capsule(m + a * 60, y - 110 - lift, m + a * 76, y - 60 - lift + (s.variant == 3 ? -70 : 0), 20), body);
}

void paint_spark(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  // The twinkle alternates between a small white star and a large yellow one turned by 45 degrees.
  c.fill(star(m, m, f ? m - 1 : m * 0.6, 2, 4, f * kPi / 4), f ? pal::yellow : pal::white);
}

void paint_row(Canvas& c, const SpriteRecipe&, int f) {
  double w = c.width(), h = c.height();
  Rgba col = f == 1 ? shade(pal::back_new, 0.2) : f == 2 ? pal::dark_grey : pal::back;
  c.paint(round_rect(6, 6, w - 6, h - 6, 20), inked(with_alpha(col, 235), 4));
  c.paint(circle(56, h / 2, 36), Style{shade(col, 0.15), pal::ink, 2});
  c.fill(round_rect(w - 260, h / 2 - 18, w - 24, h / 2 + 18, 18), with_alpha(pal::ink, 90));
}

SpriteRecipe panel_spec(const char* name, int frames, int w, int h, PanelLook look, Rgba col = pal::back,
                      Rgba accent = pal::orange) {
  return centred(name, frames, w, h, paint_panel, col, accent, look);
}

// The origin sits at the top left corner, so a fill cut to part of its width keeps its left end in
// place.
SpriteRecipe fill_spec(const char* name, int w, int h, Rgba col) {
  return anchored(name, 1, w, h, 0, 0, paint_fill, col);
}

}  // namespace

// Appends recipes without painting anything: the painters run later, when render calls them once
// per frame. Each name becomes both a manifest key and a PNG file name, so it must be unique.
void add_screen_sprites(std::vector<SpriteRecipe>& out) {
  // Creature screens. Bar fills are as long as their full bar in source pixels.
  out.push_back(panel_spec("spr_detail_panel", 1, 880, 600, Header));
  out.push_back(fill_spec("spr_detail_bar", 508, 16, pal::info_green));
  out.push_back(centred("spr_bar_glow", 1, 16, 16, paint_glint));
  out.push_back(panel_spec("spr_skills_panel", 1, 700, 500, Header));
  // A vertical origin equal to the height lies on the bottom edge, so the bar can be placed by the
  // line it stands on.
  out.push_back(anchored("spr_skills_bottom_bar", 1, 960, 120, 0, 120, paint_panel, pal::back, pal::orange, Plain));
  out.push_back(centred("spr_empty_slot_icon", 1, 96, 96, paint_marker, pal::dark_grey, {}, static_cast<int>(Glyph::Plus)));
  // Tile frames: 0 normal, 1 pressed, 2 an empty slot.
  out.push_back(panel_spec("spr_tile_frame", 3, 600, 112, Plain, pal::back, pal::dark_grey));
  out.push_back(panel_spec("spr_tile_slide", 1, 600, 112, Framed, with_alpha(pal::orange, 120)));
  out.push_back(fill_spec("spr_tile_bar_hp", 342, 8, {255, 62, 84}));
  out.push_back(fill_spec("spr_tile_bar_ap", 66, 8, {94, 255, 74}));
  out.push_back(fill_spec("spr_tile_bar_long", 425, 8, pal::yellow));
  out.push_back(anchored("spr_tile_bar_back", 1, 440, 14, 0, 0, paint_panel, shade(pal::back, -0.3), {}, Strip));
  out.push_back(anchored("spr_list_header", 1, 960, 100, 480, 0, paint_panel, pal::back, pal::orange, Header));
  // Info panel frames: 0 normal, 1 ordering, 2 release.
  out.push_back(panel_spec("spr_list_info_panel", 3, 560, 200, Plain, pal::back, pal::back_red));
  out.push_back(centred("spr_scroll_hint", 4, 64, 64, paint_hint));
  out.push_back(anchored("spr_status_panel", 2, 420, 110, 0, 0, paint_panel, pal::back, {}, Plain));
  // Bar frames: 0 HP and AP, 1 the egg bar.
  out.push_back(anchored("spr_status_bar_frame", 2, 380, 28, 0, 0, paint_panel, shade(pal::back, -0.3), pal::back_green, Strip));
  out.push_back(fill_spec("spr_status_bar_hp", 267, 8, {255, 62, 84}));
  out.push_back(fill_spec("spr_status_bar_ap", 66, 8, {94, 255, 74}));
  out.push_back(fill_spec("spr_status_bar_egg", 348, 8, pal::info_green));
  out.push_back(centred("spr_glint", 1, 16, 16, paint_glint));
  // The origin is on the right edge, the full 560 pixels in, because that is where the two
  // mirrored halves join.
  out.push_back(anchored("spr_hub_banner", 1, 560, 120, 560, 0, paint_panel, pal::back, pal::orange, Band));
  out.push_back(anchored("spr_zorldex_side_panel", 1, 480, 960, 0, 0, paint_panel, pal::back, {}, Plain));
  out.push_back(anchored("spr_zorldex_bottom_a", 1, 960, 120, 0, 120, paint_panel, pal::back, {}, Plain));
  out.push_back(anchored("spr_zorldex_bottom_b", 1, 960, 120, 0, 120, paint_panel, pal::back_new, {}, Plain));
  out.push_back(anchored("spr_zorldex_column", 1, 360, 960, 360, 0, paint_panel, pal::back, {}, Framed));
  // Stat bars, one frame per stat row, 18 pixels high; the caps fit in 390.
  SpriteRecipe stat = anchored("spr_zorldex_stat_bar", 6, 390, 18, 0, 9, paint_fill);
  out.push_back(stat);
  out.push_back(panel_spec("spr_zorldex_counter", 1, 200, 80, Strip, pal::back));
  out.push_back(panel_spec("spr_hatch_prompt", 1, 480, 160, Header, pal::back));
  out.push_back(centred("spr_rune", 4, 48, 48, paint_rune));
  // Wide backdrops have their origin in the middle of the top edge, 960 of 1920 pixels.
  out.push_back(anchored("spr_meadow_backdrop", 1, 1920, 960, 960, 0, paint_backdrop, {}, {}, 0));
  out.push_back(anchored("spr_zorldex_backdrop", 1, 1920, 960, 960, 0, paint_backdrop, {}, {}, 1));
  out.push_back(anchored("spr_magmagem_bar", 1, 300, 40, 0, 20, paint_panel, pal::back, {}, Strip));
  // Home, shop and inventory.
  out.push_back(panel_spec("spr_home_visit_plate", 1, 560, 100, Strip, pal::back));
  out.push_back(panel_spec("spr_home_menu_back", 1, 640, 480, Header));
  out.push_back(anchored("spr_decor_bar", 1, 960, 160, 0, 160, paint_panel, pal::back, {}, Plain));
  out.push_back(panel_spec("spr_items_panel", 1, 800, 560, Header));
  out.push_back(panel_spec("spr_items_element_frame", 1, 96, 96, Ring, pal::orange));
  out.push_back(centred("spr_items_row", 3, 560, 112, paint_row));
  out.push_back(panel_spec("spr_shop_info_panel", 1, 600, 400, Header));
  out.push_back(anchored("spr_side_shade", 1, 480, 960, 0, 0, paint_panel, {}, {}, Shade));
  out.push_back(panel_spec("spr_shop_window_panel", 1, 720, 480, Header));
  out.push_back(anchored("spr_shop_slider_bar", 1, 480, 32, 0, 16, paint_panel, shade(pal::back, -0.3), {}, Strip));
  // The fill is 16 pixels shorter and 12 lower in height than its bar, which leaves 8 at each end
  // and 6 above and below when centred. Both have their vertical origin at half height, so they
  // share one centre line.
  out.push_back(anchored("spr_shop_slider_fill", 1, 464, 20, 0, 10, paint_fill, pal::orange));
  out.push_back(centred("spr_shop_slider_mark", 1, 24, 40, paint_panel, pal::white, {}, Strip));
  // The index is passed on as the variant, so this order must match the poses paint_trader tells
  // apart: 0 normal, 1 eyes closed, 2 from behind, 3 happy.
  static constexpr const char* kTrader[4] = {"spr_trader_normal", "spr_trader_eyes", "spr_trader_back", "spr_trader_happy"};
  for (int i = 0; i < 4; ++i) out.push_back(anchored(kTrader[i], 2, 280, 300, 140, 292, paint_trader, {}, {}, i));
  out.push_back(centred("spr_spark", 2, 24, 24, paint_spark));
  out.push_back(anchored("spr_shop_backdrop", 1, 768, 240, 0, 0, paint_backdrop, {}, {}, 2));
  out.push_back(centred("spr_shop_row", 3, 560, 112, paint_row));
  // Online screens.
  out.push_back(panel_spec("spr_card_panel", 1, 760, 520, Header));
  out.push_back(centred("spr_like_button", 3, 128, 128, paint_like));
  out.push_back(panel_spec("spr_popup_panel", 2, 620, 120, Plain, pal::back));
  out.push_back(centred("spr_rematch_marker", 1, 48, 48, paint_marker, pal::pink, {}, static_cast<int>(Glyph::Cycle)));
  out.push_back(centred("spr_attachment_marker", 1, 48, 48, paint_marker, pal::orange, {}, static_cast<int>(Glyph::Clip)));
  // Variants 3 and 4 give the pink and the blue backdrop, in the same order as the main colours of
  // the two emblems below. Swapping one pair alone would mix up the teams.
  out.push_back(anchored("spr_festival_team_backdrop_0", 1, 1920, 960, 960, 0, paint_backdrop, {}, {}, 3));
  out.push_back(anchored("spr_festival_team_backdrop_1", 1, 1920, 960, 960, 0, paint_backdrop, {}, {}, 4));
  out.push_back(centred("spr_festival_emblem_0", 1, 160, 160, paint_emblem, pal::pink, {}, 0));
  out.push_back(centred("spr_festival_emblem_1", 1, 160, 160, paint_emblem, pal::back_new, {}, 1));
  out.push_back(anchored("spr_festival_bar", 1, 600, 40, 0, 20, paint_panel, shade(pal::back, -0.3), {}, Strip));
  // As with the shop slider, the fill is smaller than its bar: 584 by 24 inside 600 by 40 leaves 8
  // pixels on each side.
  out.push_back(anchored("spr_festival_bar_fill", 1, 584, 24, 0, 12, paint_fill, pal::pink));
  out.push_back(centred("spr_festival_bar_mark", 1, 24, 48, paint_panel, pal::yellow, {}, Strip));
  out.push_back(panel_spec("spr_festival_panel", 1, 720, 480, Header));
}

}  // namespace assetgen
