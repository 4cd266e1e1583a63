// The world map: the island plate with its routes, sea and clouds, area
// places and panels, and the map walkers of the ten avatars.
#include <cmath>
#include <string>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/paths.h"
#include "tools/assetgen/people.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

// The plate covers the map room; areas and routes sit where the map's
// walker and places are.
void paint_plate(Canvas& c, const SpriteRecipe&, int) {
  Rgba sand{236, 214, 160}, grass{122, 196, 104};
  c.paint(polygon({{110, 250}, {90, 150}, {140, 90}, {260, 60}, {420, 60}, {560, 80}, {690, 130}, {700, 210},
                   {600, 250}, {400, 262}}),
          inked(sand, 5));
  c.fill(polygon({{130, 236}, {116, 150}, {156, 104}, {262, 78}, {420, 76}, {556, 96}, {676, 138}, {684, 204},
                  {596, 236}, {400, 246}}),
         grass);
  // Trees keep clear of the routes and the area spots.
  std::vector<Pt> busy = map_area_positions();
  for (int n = 0; n <= 10; ++n) {
    auto pts = map_path_points(n);
    busy.insert(busy.end(), pts.begin(), pts.end());
  }
  Rand r(21);
  for (int i = 0; i < 60; ++i) {
    double x = r.range(150, 660), y = r.range(95, 230), size = r.range(6, 11);
    bool clear = true;
    for (const Pt& b : busy) clear = clear && std::hypot(b.x - x, b.y - y) > size + 14;
    if (clear) c.paint(circle(x, y, size), inked(shade(grass, -0.25), 2));
  }
  for (int n = 0; n <= 10; ++n) {
    auto pts = map_path_points(n);
    for (size_t i = 0; i < pts.size(); i += 1) c.fill(circle(pts[i].x, pts[i].y, 2.5), with_alpha(pal::ink, 150));
  }
  for (const Pt& p : map_area_positions()) c.paint(ellipse(p.x, p.y + 2, 13, 7), inked(shade(sand, -0.1), 2));
}

void paint_clouds(Canvas& c, const SpriteRecipe&, int) {
  Rand r(4);
  for (int i = 0; i < 7; ++i) {
    double x = 50 + i * 100 + r.range(-20, 20), y = r.range(20, 200);
    glyph(c, Glyph::Cloud, x, y, r.range(70, 120), with_alpha(pal::white, 150), 0);
  }
}

void paint_sea(Canvas& c, const SpriteRecipe& s, int) {
  c.gradient({86, 160, 210}, {60, 130, 190});
  Rand r(9);
  for (int i = 0; i < 50; ++i) {
    double x = r.range(0, c.width()) + s.variant * 12, y = r.range(0, c.height());
    c.fill(capsule(x, y, x + 14, y, 2.5), with_alpha(pal::white, 90));
  }
}

void paint_place(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  Rgba col = f == 0 ? pal::orange : f == 1 ? shade(pal::orange, 0.4) : pal::dark_grey;
  c.paint(circle(m, m, m - 6), inked(col, 4));
  c.fill(circle(m, m, m - 16), with_alpha(pal::back, 140));
}

void paint_area_bar(Canvas& c, const SpriteRecipe&, int f) {
  double w = c.width(), h = c.height();
  panel(c, 6, 6, w - 6, h - 6, button_tone(pal::back, f), 20, 4);
  c.paint(circle(h / 2 + 4, h / 2, h / 2 - 14), Style{pal::back_new, pal::ink, 3});
}

void paint_info(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  if (s.variant == 0) {
    c.paint(round_rect(6, -20, w - 6, h - 6, 24), inked(with_alpha(pal::back, 235), 4));
    c.fill(round_rect(30, h - 22, w - 30, h - 16, 3), pal::orange);
  } else {
    panel(c, 6, 6, w - 6, h - 6, pal::back, 26, 5);
  }
}

// A place on the map: a landmark on its ground spot, glowing a little
// brighter in its second frame. The recipe's variant is the landmark's
// symbol, its main colour the landmark's.
void paint_map_landmark(Canvas& c, const SpriteRecipe& s, int f) {
  const double w = c.width(), h = c.height();
  c.paint(ellipse(w / 2, h * 0.72, w * 0.42, h * 0.2), inked(shade(pal::back_new, f == 0 ? -0.2 : 0.1), 2));
  c.paint(circle(w / 2, h * 0.45, w * 0.3), inked(f == 0 ? s.main : shade(s.main, 0.3), 2));
  glyph(c, static_cast<Glyph>(s.variant), w / 2, h * 0.45, w * 0.36, s.accent, 1.5);
}

// The area button: a round pin with its point down on the place; frame 1
// is the pressed look.
void paint_map_button(Canvas& c, const SpriteRecipe&, int f) {
  const double w = c.width(), h = c.height(), r = w * 0.36;
  const Rgba fill = f == 0 ? pal::back_new : shade(pal::back_new, 0.35);
  c.paint(polygon({{w / 2 - r * 0.7, h * 0.42 + r * 0.6}, {w / 2, h - 4}, {w / 2 + r * 0.7, h * 0.42 + r * 0.6}}),
          inked(fill, 3));
  c.paint(circle(w / 2, h * 0.42, r), inked(fill, 4));
  c.fill(circle(w / 2, h * 0.42, r * 0.55), with_alpha(pal::back, f == 0 ? 120 : 70));
}

void paint_dot(Canvas& c, const SpriteRecipe&, int) { c.paint(circle(4, 4, 2.5), inked(pal::white, 1.5)); }

void paint_map_walker(Canvas& c, const SpriteRecipe& s, int f) {
  PersonPose p;
  if (s.variant2) {
    static constexpr int steps[4] = {1, 0, -1, 0};
    p.facing = Facing::Right;
    p.step = steps[f % 4];
    p.bob = f % 2 ? 2 : 0;
  } else {
    p.bob = f;
  }
  draw_person(c, avatar_look(s.variant), p, s.xorigin, s.yorigin, c.height() - 6);
}

}  // namespace

void add_world_map_sprites(std::vector<SpriteRecipe>& out) {
  out.push_back(anchored("spr_map_plate", 1, 800, 300, 0, 0, paint_plate));
  // The cloud layer repeats every 700 units.
  out.push_back(anchored("spr_map_clouds", 1, 700, 240, 0, 0, paint_clouds));
  out.push_back(anchored("spr_map_sea_0", 1, 800, 300, 0, 0, paint_sea, {}, {}, 0));
  out.push_back(anchored("spr_map_sea_1", 1, 800, 300, 0, 0, paint_sea, {}, {}, 1));
  out.push_back(centred("spr_map_area_bar", 3, 520, 100, paint_area_bar));
  // Frame 0 normal, 1 pressed, 2 a locked area.
  out.push_back(centred("spr_map_place", 3, 64, 64, paint_place));
  out.push_back(anchored("spr_map_top_info", 1, 560, 100, 280, 0, paint_info, {}, {}, 0));
  out.push_back(centred("spr_map_panel", 1, 560, 380, paint_info, {}, {}, 1));
  out.push_back(centred("spr_map_route_dot", 1, 8, 8, paint_dot));
  // The six kinds of place, and the area button over them.
  struct Landmark {
    const char* name;
    Glyph symbol;
    Rgba colour;
  };
  const Landmark landmarks[] = {{"spr_map_place_plain", Glyph::Pin, pal::orange},
                                {"spr_map_place_explore", Glyph::Door, {150, 110, 80}},
                                {"spr_map_place_explore_star", Glyph::Star, pal::yellow},
                                {"spr_map_place_lair", Glyph::Skull, {120, 96, 84}},
                                {"spr_map_place_puzzle", Glyph::Question, {130, 100, 200}},
                                {"spr_map_place_boss", Glyph::Horn, pal::pink}};
  for (const Landmark& l : landmarks) {
    out.push_back(centred(l.name, 2, 32, 32, paint_map_landmark, l.colour, pal::white, static_cast<int>(l.symbol)));
  }
  out.push_back(centred("spr_map_button", 2, 96, 112, paint_map_button));
  for (int a = 0; a < 10; ++a) {
    for (int walk = 0; walk < 2; ++walk) {
      SpriteRecipe s = anchored("spr_map_walker_" + std::to_string(a) + (walk ? "_walk" : "_stand"), walk ? 4 : 2, 32,
                              44, 16, 41, paint_map_walker, {}, {}, a);
      s.variant2 = walk;
      out.push_back(s);
    }
  }
}

}  // namespace assetgen
