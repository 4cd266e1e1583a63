// The shrine room's own tile set: temple floor slabs, a runner carpet, the
// dark rock around the hall, walls whose lit rim faces the floor, the
// sacred sculpture and a hanging lantern garland.
#include <cmath>
#include <vector>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Tiles are 32 pixels square, laid on a 40-pixel pitch from (4, 4).
constexpr int kCell = 32;
double slot(int i) { return 4 + 40.0 * i; }

const Rgba kSlab{176, 170, 196}, kStone{92, 84, 120}, kGold{232, 190, 92}, kCarpet{150, 52, 84};

void draw_slab(Canvas& c, double x, double y, Rgba stone, uint32_t seed) {
  c.fill(round_rect(x, y, x + kCell, y + kCell, 0), stone);
  c.fill(round_rect(x + 1, y + 1, x + kCell - 1, y + kCell - 1, 2), shade(stone, 0.08));
  Rand r(seed);
  for (int i = 0; i < 2; ++i) {
    const double sx = x + r.range(6, 26), sy = y + r.range(6, 26);
    c.fill(capsule(sx, sy, sx + r.range(-5, 5), sy + r.range(-5, 5), 1), shade(stone, -0.12));
  }
}

void draw_carpet(Canvas& c, double x, double y) {
  c.fill(round_rect(x, y, x + kCell, y + kCell, 0), kSlab);
  c.fill(round_rect(x + 3, y, x + kCell - 3, y + kCell, 0), kCarpet);
  c.fill(round_rect(x + 5, y, x + 7, y + kCell, 0), kGold);
  c.fill(round_rect(x + kCell - 7, y, x + kCell - 5, y + kCell, 0), kGold);
  c.fill(regular(x + 16, y + 16, 5, 4, 0), shade(kGold, -0.1));
}

// The dais before the sculpture: a slab inlaid with a golden ring.
void draw_dais(Canvas& c, double x, double y) {
  draw_slab(c, x, y, shade(kSlab, 0.12), 9);
  c.fill(outline_of(circle(x + 16, y + 16, 11), 2), kGold);
}

void draw_void(Canvas& c, double x, double y) {
  c.fill(round_rect(x, y, x + kCell, y + kCell, 0), {22, 18, 34});
  Rand r(static_cast<uint32_t>(x + y));
  c.fill(circle(x + r.range(6, 26), y + r.range(6, 26), 2), {44, 36, 66});
}

// A wall block; `rim` says which sides face the floor: below 1, above 2,
// right 4, left 8 (any mix).
void draw_wall(Canvas& c, double x, double y, int rim) {
  c.fill(round_rect(x, y, x + kCell, y + kCell, 0), kStone);
  for (int row = 0; row < 2; ++row) {
    const double by = y + row * 16, shift = row ? 8 : 0;
    for (double bx = x - shift; bx < x + kCell; bx += 16)
      c.fill(round_rect(std::max(bx + 1, x), by + 1, std::min(bx + 15, x + kCell), by + 15, 1), shade(kStone, 0.1));
  }
  const Rgba lit = shade(kStone, 0.45);
  if (rim & 1) c.fill(round_rect(x, y + 26, x + kCell, y + kCell, 0), lit);
  if (rim & 2) c.fill(round_rect(x, y, x + kCell, y + 6, 0), lit);
  if (rim & 4) c.fill(round_rect(x + 26, y, x + kCell, y + kCell, 0), lit);
  if (rim & 8) c.fill(round_rect(x, y, x + 6, y + kCell, 0), lit);
}

// The sculpture, 3 cells wide and 4 high: a robed guardian holding a
// glowing crystal before a golden halo (the upper two cells, drawn over
// whoever walks behind it) on a stepped plinth (the lower two).
void draw_sculpture(Canvas& c, double x, double y) {
  const double m = x + 48;
  const Rgba marble{214, 210, 232};
  c.fill(circle(m, y + 34, 30), with_alpha(kGold, 70));
  c.fill(outline_of(circle(m, y + 34, 28), 4), kGold);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    c.fill(capsule(m + 31 * std::cos(a), y + 34 + 31 * std::sin(a), m + 38 * std::cos(a), y + 34 + 38 * std::sin(a), 2),
           shade(kGold, 0.2));
  }
  c.paint(round_rect(x + 4, y + 106, x + 92, y + 126, 3), inked(shade(kStone, 0.25), 2.5));
  c.paint(round_rect(x + 14, y + 92, x + 82, y + 110, 3), inked(shade(kStone, 0.4), 2.5));
  c.paint(polygon({{m - 26, y + 94}, {m - 16, y + 48}, {m + 16, y + 48}, {m + 26, y + 94}}), inked(marble, 2.5));
  c.fill(polygon({{m - 4, y + 52}, {m + 4, y + 52}, {m + 8, y + 92}, {m - 8, y + 92}}), shade(marble, -0.12));
  c.paint(circle(m, y + 36, 14), inked(marble, 2.5));
  c.paint(ellipse(m, y + 24, 16, 7), inked(shade(marble, -0.08), 2));
  c.fill(capsule(m - 6, y + 38, m - 2, y + 38, 1.2), shade(marble, -0.4));
  c.fill(capsule(m + 2, y + 38, m + 6, y + 38, 1.2), shade(marble, -0.4));
  c.fill(circle(m, y + 70, 13), with_alpha(pal::blue_border, 110));
  glyph(c, Glyph::Crystal, m, y + 70, 20, pal::blue_border, 2);
  c.paint(capsule(m - 18, y + 62, m - 8, y + 74, 6), inked(marble, 2));
  c.paint(capsule(m + 18, y + 62, m + 8, y + 74, 6), inked(marble, 2));
}

// Three cells of rope sagging between two hooks, with three lanterns.
void draw_garland(Canvas& c, double x, double y) {
  const double w = 3 * kCell;
  std::vector<Pt> rope;
  for (int i = 0; i <= 12; ++i) {
    const double t = i / 12.0;
    rope.push_back({x + 2 + t * (w - 4), y + 4 + 10 * std::sin(t * kPi)});
  }
  for (size_t i = 0; i + 1 < rope.size(); ++i) c.fill(capsule(rope[i].x, rope[i].y, rope[i + 1].x, rope[i + 1].y, 1.6), pal::ink);
  for (double t : {0.2, 0.5, 0.8}) {
    const double lx = x + 2 + t * (w - 4), ly = y + 6 + 10 * std::sin(t * kPi);
    c.fill(circle(lx, ly + 8, 9), with_alpha(pal::orange, 70));
    c.paint(round_rect(lx - 4, ly + 2, lx + 4, ly + 14, 3), inked(pal::orange, 1.5));
  }
}

// Row 0: slabs, carpet, dais, the dark rock. Rows 1 and 2: the walls by rim
// code (column = code % 8, row = 1 + code / 8). Row 3: the sculpture
// (96 x 128) and the garland (96 x 32).
void paint_shrine_tiles(Canvas& c, const SpriteRecipe&, int) {
  draw_slab(c, slot(0), 4, kSlab, 1);
  draw_slab(c, slot(1), 4, shade(kSlab, -0.06), 2);
  draw_carpet(c, slot(2), 4);
  draw_dais(c, slot(3), 4);
  draw_void(c, slot(4), 4);
  for (int code = 0; code < 16; ++code) draw_wall(c, slot(code % 8), slot(1 + code / 8), code);
  draw_sculpture(c, slot(0), slot(3));
  draw_garland(c, slot(3), slot(3));
}

}  // namespace

void add_shrine_tile_sprites(std::vector<SpriteRecipe>& out) {
  out.push_back(anchored("bg_tiles_shrine", 1, 324, 256, 0, 0, paint_shrine_tiles));
}

}  // namespace assetgen
