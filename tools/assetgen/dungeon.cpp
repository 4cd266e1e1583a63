// Dungeon floors: the walkers of the ten avatars, the floor objects, the
// minimap, the chip minigame, the graphics window, shrine pieces and the
// tile sets.
#include <cmath>
#include <string>

#include "tools/assetgen/creature.h"
#include "tools/assetgen/kit.h"
#include "tools/assetgen/people.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

// Paints the dungeon's sprites and tile sets, and lists the recipes that ask for them.
// add_dungeon_sprites appends recipes which tie a name, frame count, canvas size and origin to a
// paint function; that function receives the canvas, the recipe and a frame number. A painter that
// can draw several pictures chooses by the recipe's variant, so the number stored at registration
// and the painter's switch must agree. The painters keep no state of their own between frames:
// motion comes from the frame number, and scattered detail from random generators with seeds set
// in the code. Frame counts therefore belong to the formulas, many of which are tuned to loop or
// finish on the registered number.
constexpr double kPi = 3.14159265358979323846;
// kDirs and kFacings run in parallel: index d supplies both the name's suffix and the facing, so 2
// is "left" and Facing::Left. paint_monster_walker compares against the bare index, so a new order
// has to be carried there as well.
constexpr const char* kDirs[4] = {"down", "up", "left", "right"};
constexpr Facing kFacings[4] = {Facing::Down, Facing::Up, Facing::Left, Facing::Right};

// variant: avatar * 10 + direction; variant2: 0 standing, 1 walking.
void paint_walker(Canvas& c, const SpriteRecipe& s, int f) {
  PersonPose p;
  // The last digit is the direction and the rest is the avatar: 32 gives kFacings[2], facing left,
  // and avatar 3. The packing has room for ten directions, but the array holds four, so the digit
  // must stay in 0..3.
  p.facing = kFacings[s.variant % 10];
  if (s.variant2) {
    // The stride runs forward, neutral, back, neutral, and the bob of 2 falls on the odd frames,
    // where the step is 0. Frame 3 leads back into frame 0, so the four frames loop.
    static constexpr int steps[4] = {1, 0, -1, 0};
    p.step = steps[f % 4];
    p.bob = f % 2 ? 2 : 0;
  } else {
    // Standing has two frames, so the figure shifts by a single pixel, between 0 and 1.
    p.bob = f;
  }
  draw_person(c, avatar_look(s.variant / 10), p, s.xorigin, s.yorigin, c.height() - 8);
}

// Frame 0 is the plain face, frame 1 blinks and frame 2 opens the mouth. Here variant is the
// avatar alone, not packed with a direction as it is for paint_walker.
void paint_rescuer_xl(Canvas& c, const SpriteRecipe& s, int f) {
  PersonPose p;
  p.blink = f == 1;
  p.mouth_open = f == 2;
  draw_person(c, avatar_look(s.variant), p, s.xorigin, s.yorigin, c.height() - 16);
}

void paint_shadow(Canvas& c, const SpriteRecipe&, int) {
  // The ellipse is sized from the canvas with one pixel to spare, so the same painter serves the
  // 32 x 12 and the 120 x 30 shadows without a variant.
  ground_shadow(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1, c.height() / 2.0 - 1, 0.3);
}

void paint_move_arrow(Canvas& c, const SpriteRecipe&, int) {
  // The points are written for a 64 x 64 canvas and do not scale with it. The arrow points right,
  // its tip at (56, 32), and is symmetrical about the middle row.
  c.paint(polygon({{10, 22}, {34, 22}, {34, 10}, {56, 32}, {34, 54}, {34, 42}, {10, 42}}), inked(with_alpha(pal::orange, 230)));
}

// Draws one creature for four directions, numbered as in kDirs. Right is the drawing as it comes,
// left is its mirror image, and down and up move the shift to -4; up also closes the eyes.
void paint_monster_walker(Canvas& c, const SpriteRecipe& s, int f) {
  CreatureLook k;
  k.body = Body::Spiky, k.ears = Ears::Horns, k.size = 14;
  k.skin = {98, 70, 140}, k.belly = {150, 120, 190}, k.part = {60, 40, 90};
  CreaturePose p;
  p.bob = f * 2;
  p.fierce = true;
  p.eyes_open = s.variant == 1 ? 0 : 1;  // seen from behind: no face shows
  c.save();
  if (s.variant == 2) {
    // Together the two calls map x to 2 * xorigin - x, here 48 - x, so the origin column 24 stays
    // in place while the picture flips. Scaling without the translation would throw the drawing
    // off the left of the canvas.
    c.translate(2 * s.xorigin, 0);
    c.scale(-1, 1);
  }
  if (s.variant == 0 || s.variant == 1) p.shift = -4;
  draw_creature(c, k, p, s.xorigin, s.yorigin);
  c.restore();
}

// These values travel as plain integers in a recipe's variant. The enumerators are unscoped and
// share the namespace with the other enums below, so a name can be used just once among them.
enum FloorObject { Coin, FestivalCoin, Chest, SpecialChest, Egg, Stairs, SpecialRock, Chroma, Shard, RockBit, Shine };

void paint_floor_object(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), m = w / 2;
  switch (s.variant) {
    case Coin:
    case FestivalCoin: {
      // The width follows |cos| in steps of 30 degrees: 1, 0.87, 0.5, 0.15, 0.5, 0.87. Six frames
      // make half a turn, after which the value is 1 again and the spin loops. At frame 3 the
      // cosine is practically 0, and the floor of 0.15 keeps a thin edge visible.
      double squeeze = std::max(0.15, std::abs(std::cos(f * kPi / 6)));
      c.save();
      c.translate(m, h / 2);
      c.scale(squeeze, 1);
      c.paint(circle(0, 0, 11), inked(s.variant == Coin ? pal::orange : pal::pink, 2.5));
      if (s.variant == Coin) c.fill(round_rect(-2, -6, 2, 6, 2), shade(pal::orange, -0.3));
      else c.fill(star(0, 0, 7, 3, 5, -kPi / 2), pal::yellow);
      c.restore();
      break;
    }
    case Chest:
    case SpecialChest: {
      Rgba wood = s.variant == Chest ? Rgba{190, 120, 70} : Rgba{124, 96, 214};
      // The plain chest has one frame and stays shut; the special chest opens on frame 1. Open,
      // the lid moves up to 4..12 and leaves a gap above the body, which starts at 14; shut, it
      // reaches down to 18 and overlaps the body.
      bool open = s.variant == SpecialChest && f == 1;
      c.paint(round_rect(4, 14, w - 4, h - 4, 3), inked(wood, 2.5));
      if (open) c.paint(round_rect(4, 4, w - 4, 12, 3), inked(shade(wood, 0.2), 2.5));
      else c.paint(round_rect(4, 8, w - 4, 18, 4), inked(shade(wood, 0.2), 2.5));
      c.paint(round_rect(m - 4, 13, m + 4, 21, 2), inked(pal::yellow, 2));
      break;
    }
    case Egg: glyph(c, Glyph::Egg, m, h / 2, 30, pal::info_green, 2.5); break;
    case Stairs:
      c.paint(round_rect(2, 2, w - 2, h - 2, 4), inked(pal::back, 2.5));
      // Each step is 6 pixels lower and 3 pixels narrower at both ends than the one before, and
      // darker. On a 32-pixel cell the widths are 20, 14, 8 and 2, so a fifth step would have a
      // negative width.
      for (int i = 0; i < 4; ++i) c.fill(round_rect(6 + i * 3, 6 + i * 6, w - 6 - i * 3, 10 + i * 6, 1), mix(pal::grey, pal::back, i / 4.0));
      break;
    case SpecialRock:
      // Frame 0 is the coloured rock with its star; frame 1 is the same outline in grey without
      // it.
      c.paint(polygon({{4, h - 3}, {6, 12}, {14, 4}, {24, 6}, {w - 3, 16}, {w - 4, h - 3}}), inked(f ? pal::dark_grey : Rgba{140, 120, 200}, 2.5));
      if (!f) c.fill(star(m, 17, 6, 2.5, 4, 0), pal::white);
      break;
    case Chroma: {
      // A full sine period over six frames: 0.5, 0.93, 0.93, 0.5, 0.07, 0.07, and back to 0.5. The
      // halo's alpha moves with it between about 43 and 86, while the crystal turns paler as the
      // glow rises.
      double glow = 0.5 + 0.5 * std::sin(f * kPi / 3);
      c.fill(circle(m, h / 2, 14), with_alpha(pal::crystal_pink, static_cast<uint8_t>(40 + 50 * glow)));
      glyph(c, Glyph::Crystal, m, h / 2, 28, mix(pal::crystal_pink, pal::white, 0.3 * glow), 2.5);
      break;
    }
    case Shard:
      // Frames differ by rotation alone, 0.8 radians apart; RockBit below does the same with five
      // sides and 0.7.
      c.paint(regular(m, h / 2, w / 2 - 2, 3, f * 0.8), inked(pal::crystal_pink, 1.5));
      break;
    case RockBit:
      c.paint(regular(m, h / 2, w / 2 - 2, 5, f * 0.7), inked(pal::grey, 1.5));
      break;
    case Shine: {
      // Half a sine period: 0.4, 0.7, 0.92, 1, 0.92, 0.7, so frame 6 would equal frame 0. On 32
      // pixels the points reach from 7.6 out to 16; the added 2 matches the inner radius, which
      // keeps the points from sinking below it.
      double k = 0.4 + 0.6 * std::sin(f * kPi / 6);
      c.fill(star(m, h / 2, (w / 2 - 2) * k + 2, 2, 4, 0), with_alpha(pal::white, 230));
      break;
    }
  }
}

// The M prefix keeps the last three apart from Chest, Egg and Stairs in FloorObject, since
// unscoped names in one namespace may not repeat.
enum MapMark { Visited, Unvisited, Link, MChest, MEgg, MStairs };

// A mark's ground: an ink edge with a white ring inside, which stands out
// on lit and dark screens alike; `inset(d)` is the mark's shape d pixels in.
template <class Inset>
void ringed(Canvas& c, Inset inset) {
  // Each fill covers the middle of the one before, so the order must run from the outside in. What
  // remains is one pixel of ink, one of white, then an ink ground from inset 2 inwards for the
  // symbol.
  c.fill(inset(0), pal::ink);
  c.fill(inset(1), pal::white);
  c.fill(inset(2), pal::ink);
}

// The minimap's screens are drawn at half scale; its marks at full scale
// and without smoothing, so they are kept to whole pixels and flat colours.
void paint_minimap(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  switch (s.variant) {
    case Visited:
      c.paint(round_rect(2, 2, w - 2, h - 2, 10), Style{mix(pal::back_new, pal::white, 0.55), pal::ink, 4});
      // The dots sit on a 24-pixel grid and stop 12 pixels short of the far edges. On 144 x 112
      // that gives columns 24 to 120 and rows 24 to 96, 20 dots.
      for (double x = 24; x < w - 12; x += 24)
        for (double y = 24; y < h - 12; y += 24) c.fill(circle(x, y, 2), with_alpha(pal::back_new, 150));
      break;
    case Unvisited: c.paint(round_rect(2, 2, w - 2, h - 2, 10), Style{pal::back, pal::dark_grey, 4}); break;
    // The shape runs the full height of the canvas with no margin at top or bottom, unlike the two
    // screens above.
    case Link: c.paint(round_rect(2, 0, w - 2, h, 3), Style{mix(pal::back_new, pal::white, 0.55), pal::ink, 3}); break;
    case MChest:
      ringed(c, [&](double d) { return round_rect(d, 2 + d, w - d, h - d, 3 - d / 2); });
      // The ink ground starts at x 2 and y 4, so a body from (3, 5) leaves one pixel of ink
      // between it and the white ring. The dark line at y 8 to 9 marks the lid.
      c.fill(round_rect(3, 5, w - 3, h - 3, 1), pal::orange);
      c.fill(round_rect(3, 8, w - 3, 9, 0), pal::ink);
      break;
    case MEgg:
      ringed(c, [&](double d) { return ellipse(w / 2, h / 2, w / 2 - 1 - d, h / 2 - d); });
      c.fill(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 3), pal::info_green);
      break;
    case MStairs:
      ringed(c, [&](double d) { return round_rect(d, d, w - d, h - d, 3 - d / 2); });
      // Treads share the right edge at 13 and begin 3 pixels further in each time: on 16 pixels
      // they are 10, 7 and 4 wide, at y 3, 6 and 9, with no gaps between them.
      for (int k = 0; k < 3; ++k) c.fill(round_rect(3 + 3 * k, 3 + 3 * k, w - 3, 6 + 3 * k, 0), pal::white);
      break;
  }
}

enum ChipPiece { BoxClosed, BoxOpen, BigCrystal0, BigCrystal1, Area, Particle, PickIcon, PickBar };

void paint_chip(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), m = w / 2;
  switch (s.variant) {
    // A block of rock with a crystal showing in one corner; the minigame
    // turns it by quarters so the grid does not repeat.
    case BoxClosed:
      // The outer box and colour are the same as in BoxOpen, so the two sprites can replace each
      // other without the outline moving.
      panel(c, 8, 8, w - 8, h - 8, {128, 104, 138}, 10);
      c.fill(round_rect(m - 4, 8, m + 4, h - 8, 1), shade({128, 104, 138}, -0.3));
      glyph(c, Glyph::Crystal, w * 0.7, h * 0.32, w * 0.3, pal::crystal_pink, 2);
      break;
    // Opened: a hollow, dark inside, so a prize or a hint count reads on it.
    case BoxOpen:
      panel(c, 8, 8, w - 8, h - 8, {128, 104, 138}, 10);
      c.fill(round_rect(16, 16, w - 16, h - 16, 6), pal::back);
      break;
    case BigCrystal0:
    case BigCrystal1:
      // Both large crystals share size and outline and differ in colour alone.
      glyph(c, Glyph::Crystal, m, h / 2, w * 0.9, s.variant == BigCrystal0 ? pal::crystal_pink : pal::crystal_orange, 5);
      break;
    case Area:  // drawn at half scale over a 3 x 3 block of boxes, 67 units apart
      // At half scale the 400-pixel canvas spans 200 units, against 3 x 67 = 201 for the block.
      // The fill's alpha of 60 lets the boxes beneath show through.
      c.paint(round_rect(6, 6, w - 6, h - 6, 28), Style{with_alpha(pal::crystal_pink, 60), pal::crystal_pink, 5});
      break;
    case Particle: c.fill(star(m, h / 2, m - 1, 2, 4, f * kPi / 4), f ? pal::crystal_pink : pal::white); break;
    case PickIcon: badge_icon(c, Glyph::Pick, m, h / 2, w, pal::back, pal::orange); break;
    case PickBar:
      // The radius is half the drawn height, (44 - 8) / 2 = 18, which makes the ends full half
      // circles.
      c.paint(round_rect(4, 4, w - 4, h - 4, (h - 8) / 2), inked(pal::back));
      c.fill(round_rect(12, h / 2 - 3, w - 12, h / 2 + 3, 3), with_alpha(pal::blue_border, 120));
      break;
  }
}

enum GfxPiece { Window, Bar, Fill, End };

// The graphics window's pieces are drawn at half scale. The bar sprite is
// centred on the window; its track lies where the fill is laid, from 30 to
// 732 pixels across and 84 to 128 pixels below the centre, with a tick over
// each level's end.
constexpr double kGfxTrackLeft = 30, kGfxTrackTop = 84, kGfxTrackBottom = 128;
// Distances from the track's left edge, not from the sprite's. The last one, 702, equals 732 - 30,
// the full track and the width of the fill sprite; the middle levels are 122 apart and the first
// and last take 168.
constexpr double kGfxLevelEnds[5] = {168, 290, 412, 534, 702};

// Coordinates are for the 1200 x 600 window. With the bar centred at y 300, its track falls at 384
// to 428, inside the slider row painted from 330 to 470.
void paint_gfx_window(Canvas& c) {
  double w = c.width(), h = c.height();
  panel(c, 6, 6, w - 6, h - 6, pal::back, 36, 6);
  c.fill(round_rect(40, 110, w - 40, 114, 2), with_alpha(pal::blue_border, 150));
  // The slider row: the bar and its two steppers.
  c.fill(round_rect(24, 330, w - 24, 470, 28), with_alpha(pal::back_new, 90));
}

void paint_gfx_bar(Canvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // The 380 is half of the 760-pixel bar sprite, so left comes out at 30, and with a height of 280
  // the track runs from y 224 to 268. Changing the sprite's width means changing this number too.
  double left = cx - 380 + kGfxTrackLeft, top = cy + kGfxTrackTop, bottom = cy + kGfxTrackBottom;
  c.paint(round_rect(left - 8, top - 8, left + 710, bottom + 8, 26), inked(shade(pal::back, -0.35), 4));
  c.fill(round_rect(left, top, left + 702, bottom, 20), shade(pal::back_new, -0.45));
  c.fill(round_rect(left + 6, bottom - 10, left + 696, bottom - 4, 3), with_alpha(pal::white, 40));
  // Ticks are triangles pointing down, their tips 14 pixels above the track and so 6 above the
  // tray that surrounds it. The last stands at x 732, the very end of the track.
  for (double end : kGfxLevelEnds) {
    double x = left + end;
    c.paint(polygon({{x - 9, top - 30}, {x + 9, top - 30}, {x, top - 14}}), inked(pal::blue_border, 2.5));
  }
}

// The canvas of 702 x 44 and the corner radius of 20 match the track in paint_gfx_bar, so a full
// fill covers it exactly.
void paint_gfx_fill(Canvas& c) {
  double w = c.width(), h = c.height();
  c.fill(round_rect(0, 0, w, h, 20), pal::orange);
  c.fill(round_rect(0, h - 12, w, h, 6), shade(pal::orange, -0.25));
  c.fill(round_rect(8, 6, w - 8, 14, 4), with_alpha(pal::white, 120));
  // Slanted stripes 18 pixels wide, repeated every 48 and leaning 16 pixels to the left towards
  // the bottom.
  for (double x = 24; x < w; x += 48) c.fill(polygon({{x, 0}, {x + 18, 0}, {x + 2, h}, {x - 16, h}}), with_alpha(pal::yellow, 70));
}

void paint_gfx_end(Canvas& c) {
  double w = c.width(), h = c.height();
  // A radius of half the width turns the halo into a capsule; the solid grip, 14 pixels wide, is
  // painted over its middle.
  c.fill(round_rect(0, 0, w, h, w / 2), with_alpha(pal::white, 70));
  c.paint(round_rect(w / 2 - 7, 6, w / 2 + 7, h - 6, 7), inked(pal::white, 3));
}

void paint_gfx(Canvas& c, const SpriteRecipe& s, int) {
  switch (s.variant) {
    case Window: paint_gfx_window(c); break;
    case Bar: paint_gfx_bar(c); break;
    case Fill: paint_gfx_fill(c); break;
    case End: paint_gfx_end(c); break;
  }
}

enum ShrinePiece { TearFx, MannequinRun, MannequinStand, Fog, SparkleA, SparkleB, Dust, Pillar, Bell };

void paint_shrine(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), m = w / 2;
  // A pale look shared by the running and standing mannequins. Both are drawn on the same 40 x 56
  // canvas and origin as the walkers, so their proportions line up.
  PersonLook ghost{{236, 240, 248}, {200, 210, 230}, {210, 220, 240}, pal::blue_border, 0};
  switch (s.variant) {
    case TearFx: glyph(c, Glyph::Tear, m, h / 2, w * 0.8, pal::blue_border); break;
    case MannequinRun: {
      PersonPose p;
      // The same four-frame stride as in paint_walker; a change to the gait has to be made in both
      // places.
      static constexpr int steps[4] = {1, 0, -1, 0};
      p.step = steps[f % 4];
      p.bob = f % 2 ? 2 : 0;
      draw_person(c, ghost, p, s.xorigin, s.yorigin, h - 8);
      break;
    }
    case MannequinStand: draw_person(c, ghost, PersonPose{}, s.xorigin, s.yorigin, h - 8); break;
    case Fog: {
      // The seed is fixed, so repeated runs scatter the fog alike. The circles are very faint,
      // alpha 22, and the cloud gains body where they overlap, below the top 30 per cent of the
      // canvas.
      Rand r(11);
      for (int i = 0; i < 24; ++i) c.fill(circle(r.range(0, w), r.range(h * 0.3, h), r.range(30, 70)), with_alpha(pal::white, 22));
      break;
    }
    case SparkleA:
    case SparkleB: {
      // The f + 1 skips the zero at the start of the sine, so the four frames give 0.71, 0.97,
      // 0.97, 0.71 and the star is visible in each.
      double k = 0.3 + 0.7 * std::sin((f + 1) * kPi / 5);
      c.fill(star(m, h / 2, (m - 1) * k + 1, 1.5, 4, 0), s.variant == SparkleA ? pal::yellow : pal::blue_border);
      break;
    }
    case Dust: {
      // The puff grows while it fades: factors 0.5, 0.65, 0.8, 0.95 with alpha 200, 155, 110, 65.
      // The alpha formula holds up to frame 4; at frame 5 it would be -25, which does not fit a
      // uint8_t.
      double k = 0.5 + f * 0.15;
      c.fill(circle(m, h / 2, (m - 2) * k), with_alpha(pal::white, static_cast<uint8_t>(200 - f * 45)));
      break;
    }
    case Pillar: {
      bool lit = f == 3;
      c.paint(round_rect(m - 20, 20, m + 20, h - 6, 6), inked(lit ? Rgba{230, 230, 250} : pal::grey));
      c.paint(round_rect(m - 28, 8, m + 28, 24, 4), inked(shade(pal::grey, 0.2)));
      c.paint(round_rect(m - 28, h - 18, m + 28, h - 4, 4), inked(shade(pal::grey, -0.2)));
      // Dividing by 3.0 keeps the fraction: the stone's colour moves through 0, 1/3, 2/3 and 1.
      // The pale shaft and the halo do not build up; they appear at frame 3 at once.
      double glow = f / 3.0;
      c.paint(regular(m, 56, 10, 4, 0), inked(mix(pal::dark_grey, pal::blue_border, glow), 2));
      if (lit) c.fill(circle(m, 56, 22), with_alpha(pal::blue_border, 90));
      break;
    }
    case Bell: glyph(c, Glyph::Bell, m, h / 2, w * 0.8, pal::orange); break;
  }
}

// Tiles are 32 pixels square, laid on a 40-pixel pitch from (4, 4).
double tile_x(int col) { return 4 + 40.0 * col; }

// lit_sides is a set of bits, one for each side that meets floor: 1 below, 2 above, 4 right, 8
// left. A corner adds two, so 5 is lit below and to the right. The rims come last and cover the
// speckles under them.
void draw_rock_tile(Canvas& c, double x, double y, Rgba rock, int lit_sides) {
  c.fill(round_rect(x, y, x + 32, y + 32, 0), rock);
  // Seeding from the position gives tiles in one set different speckles without another parameter:
  // (44, 84) yields 308 + 1092 = 1400. Coordinates must not be negative, because the sum is
  // converted to an unsigned number.
  Rand r(static_cast<uint32_t>(x * 7 + y * 13));
  for (int i = 0; i < 4; ++i) c.fill(circle(x + r.range(4, 28), y + r.range(4, 28), r.range(2, 5)), shade(rock, -0.18));
  Rgba rim = shade(rock, 0.35);
  if (lit_sides & 1) c.fill(round_rect(x, y + 26, x + 32, y + 32, 0), rim);  // floor below
  if (lit_sides & 2) c.fill(round_rect(x, y, x + 32, y + 6, 0), rim);        // floor above
  if (lit_sides & 4) c.fill(round_rect(x + 26, y, x + 32, y + 32, 0), rim);  // floor to the right
  if (lit_sides & 8) c.fill(round_rect(x, y, x + 6, y + 32, 0), rim);        // floor to the left
}

// Unlike the rock, the caller passes the seed, so two grounds with different seeds get different
// specks wherever they lie.
void draw_floor_tile(Canvas& c, double x, double y, Rgba ground, uint32_t seed) {
  c.fill(round_rect(x, y, x + 32, y + 32, 0), ground);
  Rand r(seed);
  for (int i = 0; i < 3; ++i) c.fill(circle(x + r.range(4, 28), y + r.range(4, 28), 1.5), shade(ground, -0.15));
}

void draw_plug_tile(Canvas& c, double x, double y) {
  c.fill(round_rect(x, y, x + 32, y + 32, 0), {96, 80, 70});
  c.paint(round_rect(x + 3, y + 3, x + 29, y + 29, 4), inked({150, 120, 90}, 2));
  c.fill(capsule(x + 8, y + 8, x + 24, y + 24, 3), shade({150, 120, 90}, -0.3));
}

// Shared by the three tile sets below, so a change here recolours them together and keeps them
// matching.
const Rgba kRock{84, 78, 96}, kGround{150, 170, 140};

// Master set: (4,4) ground, (44,4) the separator rock, (84,4) the plug.
void paint_master_tiles(Canvas& c, const SpriteRecipe&, int) {
  draw_floor_tile(c, tile_x(0), 4, kGround, 1);
  draw_rock_tile(c, tile_x(1), 4, shade(kRock, -0.2), 0);
  draw_plug_tile(c, tile_x(2), 4);
}

// Wall set: a 3 x 3 frame around (44, 84) whose lit rims face the floor,
// and four outer-corner pieces at (124..164, 84..124).
void paint_wall_tiles(Canvas& c, const SpriteRecipe&, int) {
  struct T {
    int x, y, lit;
  };
  // The first nine entries form the frame: the centre with no rim, four edges with one bit and
  // four corners with two, for example 9 = 8 + 1 at the lower left. The rims lie on the outer
  // sides of the block. The last four have no rim at all.
  for (const T& t : {T{44, 84, 0}, {44, 124, 1}, {44, 44, 2}, {84, 84, 4}, {4, 84, 8}, {84, 124, 5}, {4, 124, 9},
                     {84, 44, 6}, {4, 44, 10}, {124, 84, 0}, {164, 84, 0}, {124, 124, 0}, {164, 124, 0}}) {
    draw_rock_tile(c, t.x, t.y, kRock, t.lit);
  }
}

// Template set, row 0: three grounds, a path; row 1: wall, rock, plug, pit.
void paint_dungeon_tiles(Canvas& c, const SpriteRecipe&, int) {
  draw_floor_tile(c, tile_x(0), 4, kGround, 2);
  draw_floor_tile(c, tile_x(1), 4, shade(kGround, -0.08), 3);
  draw_floor_tile(c, tile_x(2), 4, mix(kGround, {196, 180, 140}, 0.4), 4);
  draw_floor_tile(c, tile_x(3), 4, {196, 180, 140}, 5);
  draw_rock_tile(c, tile_x(0), 44, kRock, 1);
  draw_rock_tile(c, tile_x(1), 44, shade(kRock, 0.1), 0);
  draw_plug_tile(c, tile_x(2), 44);
  // The pit is a plain ink square with no texture, laid out like the other tiles: x 124 to 156, y
  // 44 to 76.
  c.fill(round_rect(tile_x(3), 44, tile_x(3) + 32, 76, 0), pal::ink);
}

void paint_backdrop(Canvas& c, const SpriteRecipe&, int) {
  // The gradient covers the canvas, so it has to come before the faint circles, which a fixed seed
  // places alike on repeated runs.
  c.gradient({40, 44, 60}, {24, 26, 40});
  Rand r(5);
  for (int i = 0; i < 40; ++i) c.fill(circle(r.range(0, c.width()), r.range(0, c.height()), r.range(6, 30)), with_alpha(pal::back_new, 20));
}

void paint_header(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  if (s.variant == 0) {  // a half, mirrored by the game to meet at the centre
    // The shape runs 10 pixels past the right edge, so its ink outline is cut off there and leaves
    // no seam where the halves meet. The other variant does the same.
    c.paint(polygon({{20, 0}, {w + 10, 0}, {w + 10, h - 8}, {70, h - 8}}), inked(with_alpha(pal::back, 235), 4));
    c.fill(polygon({{60, h - 22}, {w + 10, h - 22}, {w + 10, h - 16}, {66, h - 16}}), pal::orange);
  } else {
    c.paint(polygon({{0, 0}, {w + 10, 0}, {w + 10, h}, {40, h}}), inked(with_alpha(pal::back, 235), 4));
    c.fill(polygon({{34, h - 14}, {w + 10, h - 14}, {w + 10, h - 8}, {38, h - 8}}), pal::orange);
  }
}

}  // namespace

void add_dungeon_sprites(std::vector<SpriteRecipe>& out) {
  // Ten avatars, four directions and two gaits make 80 walker sprites, plus one large figure for
  // each avatar.
  for (int a = 0; a < 10; ++a) {
    for (int d = 0; d < 4; ++d) {
      for (int walk = 0; walk < 2; ++walk) {
        std::string name = "spr_walker_" + std::to_string(a) + "_" + kDirs[d] + (walk ? "_walk" : "_stand");
        // The trailing arguments leave both colours at their defaults and pack avatar and
        // direction into variant. The gait is set afterwards in variant2, which must happen before
        // the copy goes into the list.
        SpriteRecipe s = anchored(name, walk ? 4 : 2, 40, 56, 20, 52, paint_walker, {}, {}, a * 10 + d);
        s.variant2 = walk;
        out.push_back(s);
      }
    }
    out.push_back(anchored("spr_rescuer_xl_" + std::to_string(a), 3, 200, 260, 100, 252, paint_rescuer_xl, {}, {}, a));
  }
  out.push_back(centred("spr_walker_shadow", 1, 32, 12, paint_shadow));
  out.push_back(centred("spr_rescuer_xl_shadow", 1, 120, 30, paint_shadow));
  out.push_back(centred("spr_move_arrow", 1, 64, 64, paint_move_arrow));
  for (int d = 0; d < 4; ++d) {
    // The explicit std::string is needed: a literal and a const char* cannot be added to each
    // other.
    out.push_back(anchored(std::string("spr_monster_walk_") + kDirs[d], 2, 48, 48, 24, 44, paint_monster_walker, {}, {}, d));
  }
  // Floor objects fill one 32-pixel cell from its top-left corner.
  struct Obj {
    const char* name;
    int frames, size;
    FloorObject kind;
  };
  // Naming the type in the first entry lets the loop deduce the list's element type; the following
  // entries can then be bare braces. The frame counts suit the cycles in paint_floor_object, six
  // for the coins, the crystal and the shine.
  for (const Obj& o : {Obj{"spr_do_coin", 6, 32, Coin}, {"spr_do_festival_coin", 6, 32, FestivalCoin},
                       {"spr_do_chest", 1, 32, Chest}, {"spr_do_special_chest", 2, 32, SpecialChest},
                       {"spr_do_egg", 1, 32, Egg}, {"spr_do_stairs", 1, 32, Stairs},
                       {"spr_do_special_rock", 2, 32, SpecialRock}, {"spr_do_chromacrystal", 6, 32, Chroma},
                       {"spr_do_shine", 6, 32, Shine}}) {
    out.push_back(anchored(o.name, o.frames, o.size, o.size, 0, 0, paint_floor_object, {}, {}, o.kind));
  }
  // The two fragments use the floor painter but stay out of the table, because their origin is the
  // centre, about which their polygons turn, and not the cell's corner.
  out.push_back(centred("spr_crystal_shard", 3, 12, 12, paint_floor_object, {}, {}, Shard));
  out.push_back(centred("spr_rock_particle", 3, 12, 12, paint_floor_object, {}, {}, RockBit));
  out.push_back(anchored("spr_dungeon_backdrop", 1, 512, 256, 0, 0, paint_backdrop));
  // Drawn at half scale, the two halves make the menu's header box.
  out.push_back(anchored("spr_dungeon_menu_header", 1, 640, 320, 640, 0, paint_header, {}, {}, 0));
  // The origin is the right edge, x 560, the side where the shape runs off the canvas.
  out.push_back(anchored("spr_dungeon_banner", 1, 560, 100, 560, 0, paint_header, {}, {}, 1));
  struct Mark {
    const char* name;
    int w, h;
    MapMark kind;
  };
  for (const Mark& m : {Mark{"spr_minimap_visited", 144, 112, Visited}, {"spr_minimap_unvisited", 144, 112, Unvisited},
                        {"spr_minimap_link", 16, 56, Link}, {"spr_minimap_chest", 16, 16, MChest},
                        {"spr_minimap_egg", 16, 16, MEgg}, {"spr_minimap_stairs", 16, 16, MStairs}}) {
    out.push_back(centred(m.name, 1, m.w, m.h, paint_minimap, {}, {}, m.kind));
  }
  out.push_back(centred("spr_chip_box_closed", 1, 96, 96, paint_chip, {}, {}, BoxClosed));
  out.push_back(centred("spr_chip_box_open", 1, 96, 96, paint_chip, {}, {}, BoxOpen));
  out.push_back(centred("spr_chip_crystal_large_0", 1, 256, 256, paint_chip, {}, {}, BigCrystal0));
  out.push_back(centred("spr_chip_crystal_large_1", 1, 256, 256, paint_chip, {}, {}, BigCrystal1));
  out.push_back(centred("spr_chip_area", 1, 400, 400, paint_chip, {}, {}, Area));
  out.push_back(centred("spr_chip_particle", 2, 16, 16, paint_chip, {}, {}, Particle));
  out.push_back(centred("spr_chip_pick_icon", 1, 64, 64, paint_chip, {}, {}, PickIcon));
  out.push_back(anchored("spr_chip_pick_bar", 1, 200, 44, 0, 22, paint_chip, {}, {}, PickBar));
  out.push_back(centred("spr_gfx_window", 1, 1200, 600, paint_gfx, {}, {}, Window));
  out.push_back(centred("spr_gfx_bar", 1, 760, 280, paint_gfx, {}, {}, Bar));
  // The fill is 702 source pixels at full quality: 351 units at half scale.
  out.push_back(anchored("spr_gfx_fill", 1, 702, 44, 0, 0, paint_gfx, {}, {}, Fill));
  out.push_back(centred("spr_gfx_end", 1, 28, 76, paint_gfx, {}, {}, End));
  out.push_back(centred("spr_shrine_tear", 1, 48, 48, paint_shrine, {}, {}, TearFx));
  out.push_back(anchored("spr_mannequin_run", 4, 40, 56, 20, 52, paint_shrine, {}, {}, MannequinRun));
  out.push_back(anchored("spr_mannequin_stand", 1, 40, 56, 20, 52, paint_shrine, {}, {}, MannequinStand));
  out.push_back(centred("spr_mannequin_shadow", 1, 32, 12, paint_shadow));
  out.push_back(anchored("spr_fog", 1, 512, 256, 0, 0, paint_shrine, {}, {}, Fog));
  out.push_back(centred("spr_sparkle_a", 4, 24, 24, paint_shrine, {}, {}, SparkleA));
  out.push_back(centred("spr_sparkle_b", 4, 16, 16, paint_shrine, {}, {}, SparkleB));
  out.push_back(centred("spr_dust_puff", 4, 32, 32, paint_shrine, {}, {}, Dust));
  // Pillar frames 0-2 waken by degrees; frame 3 is the lit pillar.
  out.push_back(anchored("spr_sacred_pillar", 4, 64, 128, 32, 124, paint_shrine, {}, {}, Pillar));
  out.push_back(centred("spr_bell", 1, 64, 64, paint_shrine, {}, {}, Bell));
  // Tile sheets measure 4 + 40 pixels for each column or row: three columns give 124, four give
  // 164, and two rows give 84 less the last 4 of the pitch, 80.
  out.push_back(anchored("bg_tiles_master", 1, 124, 40, 0, 0, paint_master_tiles));
  out.push_back(anchored("bg_tiles_wall", 1, 200, 160, 0, 0, paint_wall_tiles));
  out.push_back(anchored("bg_tiles_dungeon", 1, 164, 80, 0, 0, paint_dungeon_tiles));
}

}  // namespace assetgen
